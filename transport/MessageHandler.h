#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "messages/AbstractMessage.h"
#include "messages/Frame.h"
#include "messages/MessageReader.h"
#include "transport/ClientServices.h"
#include "transport/DisconnectionFlow.h"
#include "transport/GameMessageHandler.h"
#include "transport/LoginFlowSink.h"
#include "transport/PlatformReports.h"
#include "transport/PromotionNotices.h"
#include "transport/SceneRouter.h"
#include "transport/SessionState.h"
#include "transport/SocketConnection.h"
#include "transport/TransportLog.h"

namespace CommonLibrary {

// The one owner of the game-server connection as the rest of the client sees it. Frames are
// received and queued on the receiving thread; the main thread's late step hands one frame per
// frame to the login flow, the current scene controller's common handlers or a game's handler.
// It is also the way to send (sendMessage) and to decode (getMessage), and it runs the pause
// queue, the reconnection and the disconnection popup.
class MessageHandler {
  public:
    using Status = SocketData::SocketStatus;
    using State = SignalStrengthLogic::SignalStrengthStates;
    using Kind = CurrentScene::Kind;

    static constexpr const char* CLASSNAME = "MessageHandler";
    static constexpr std::int64_t RECONNECT_DELAY_MILLIS = 1000;

    struct Ports {
        SessionState& state;
        ClientServices& services;
        SceneRouter& router;
        LoginFlowSink& login;
        PlatformReports& platform;
        PromotionNotices& promotions;
    };
    struct Options {
        // Bound on a received frame.
        std::size_t frameLimit = FrameFormat::MAX_FRAME_BYTES;
        // How often the heartbeat's timer thread looks at the clock.
        int timerPollMillis = 20;
        // Bound on the frames waiting in both lists, by count and by bytes (payload and record).
        // Past it the receiving thread stops reading, so TCP holds the server back, until the
        // lists drain.
        std::size_t queueFrameLimit = 16384;
        std::size_t queueByteLimit = 8u * 1024u * 1024u;
        // A connect (name lookup included) that has not completed by then is a lost connection.
        double connectTimeoutSeconds = 10;
        // A login exchange not finished by then (time away not counted) is a lost connection.
        double loginTimeoutSeconds = 15;
        // Redial delays after consecutive failures: the first, doubling up to the cap, later
        // ones shortened by up to a quarter at random so that many clients do not redial at once.
        double redialFirstSeconds = RECONNECT_DELAY_MILLIS / 1000.0;
        double redialCapSeconds = 30;
    };

    // Constructed on the main thread; that thread is the main thread from then on.
    MessageHandler(const engine::Clock& clock, TransportLog& log, Ports ports, Options options);
    MessageHandler(const engine::Clock& clock, TransportLog& log, Ports ports)
        : MessageHandler(clock, log, ports, Options{}) {}
    ~MessageHandler();
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    // The live dispatcher, or null.
    static MessageHandler* Instance();

    SocketConnection& connection() { return *socket_; }
    SocketData& socketData() { return socket_->data(); }

    // --- connection (main thread) ---
    void connectSocket();
    // Closes, reads the server and port from the configuration, and connects.
    void disconnectAndReconnectSocket();
    void closeSocket();
    void startHeartBeat();
    void stopHeartBeat();
    void onGameReopenFromLock();
    void clearData();
    // The application is going away: the socket closes and the heartbeat stops for good.
    void shutdown();

    // --- callbacks (any thread) ---
    void socketConnectionCallback(Status status);
    void signalStrengthCallback(State state);
    // Receiving thread: one frame as read.
    void messageReceiver(Frame frame);

    // The per-frame step, late in each frame (main thread).
    void update();

    // --- sending and decoding ---
    // Fills in a receiverID and a playerID of 0 or less, then queues the message.
    void sendMessage(AbstractMessage& message);
    template <class T>
    T getMessage(Frame& frame) const {
        return MessageReader::getMessage<T>(frame, clock_);
    }
    template <class T>
    static T getMessage(std::string_view json) {
        return MessageReader::getMessage<T>(json);
    }

    // --- flags ---
    bool isLoginFlow() const { return isLoginFlow_; }
    void setLoginFlow(bool on) { isLoginFlow_ = on; }
    bool isSceneChangeQueue() const { return isSceneChangeQueue_; }
    void setSceneChangeQueue(bool on) { isSceneChangeQueue_ = on; }
    bool noConnection() const { return noConnection_; }
    // True while frames received in the background wait.
    bool isFlushingOutMessages() const;

    // --- pause queue and reconnection ---
    // Set when the app goes to the background (true) and comes back (false).
    void setQueueMessagesOnPause(bool paused);
    void processPauseMessage();
    void processAllPauseMessage();
    bool stopQueuingMessages() const;
    void onSocketDisconnect();
    void startAutoReconnect();
    bool reconnectTimerRunning() const { return reconnectDue_ >= 0; }
    // Seconds until the pending redial, or < 0 when none is pending (tests).
    double reconnectDelay() const {
        return reconnectDue_ < 0 ? -1 : reconnectDue_ - clock_.monotonicSeconds();
    }
    // The delay before the redial after `failures` consecutive failed connections.
    double redialDelay(int failures);

    // --- neighbours ---
    // The handler of the game the router names by that id; null removes it.
    void setGameHandler(int gameId, GameMessageHandler* handler);
    // The disconnection popup's flow, or null when there is no popup; with make, the popup is
    // made first when there is none.
    using DisconnectionPopupSource = std::function<DisconnectionFlow*(bool make)>;
    void setDisconnectionPopupFactory(DisconnectionPopupSource source);
    DisconnectionFlow* getDisconnectionPopup();
    DisconnectionFlow* existingDisconnectionPopup() const;

    // --- tracking ---
    void TrackSocketConnectCount(bool SocketStatus, bool ShouldClear);
    void TrackSocket(bool SocketStatus, std::int32_t NoOfAttempts, std::int64_t TimeStamp);
    void TrackSocketDisconnect(bool SocketStatus);

    // Frames waiting in each list (tests).
    std::size_t receivedCount() const;
    std::size_t pausedCount() const;

  private:
    void registerCallbacks();
    void showLog(const std::string& text);
    void handleSocketCallback(Status status, std::uint64_t connection);
    void onSocketConnect();
    void parseTheMessage(Frame& frame);
    void processSceneMessage(Frame& frame);
    bool processCommonMessage(Frame& frame);
    void processSceneSpecificMessages(Frame& frame);
    void processLobbyMessages(Frame& frame);
    void processGameMessages(Frame& frame);
    void handleMegaBonusDetails(Frame& frame);
    void messageQueueHandling(Frame frame);  // under listsMutex_
    bool hasRoom() const;                    // under listsMutex_
    void recountPaused();                    // under listsMutex_
    static std::size_t weight(const Frame& frame) { return frame.payload.size() + sizeof(Frame); }
    // A frame of a connection older than the one connected now: logout orders are carried out
    // (true), everything else is dropped.
    bool isLogoutOrder(const Frame& frame) const;
    void dropStaleFrames(std::uint64_t current);
    void dispatchLogoutOrder(Frame& frame);
    void timeConnectAndLogin();
    GameMessageHandler* handlerForGame(int gameId) const;  // under listsMutex_
    // The router's scene, for the receiving thread (main thread).
    void publishScene();
    void trackNotificationCancelled(const std::string& reminder);
    std::int64_t secondsSinceStored(std::string_view key);
    void postToMain(std::function<void()> work);
    template <class T>
    std::shared_ptr<T> decode(Frame& frame);
    template <class T>
    std::shared_ptr<T> decodeAndStore(Frame& frame);
    CommonMessageSink& controller();
    LobbyMessageSink& lobby();
    TableMessageSink& table();
    std::string maskedText(const Frame& frame) const;

    const engine::Clock& clock_;
    TransportLog& log_;
    Ports ports_;
    const std::thread::id mainThread_;

    // Both frame lists, the pause flag and stopQueuingMessages change together under this lock.
    mutable std::mutex listsMutex_;
    std::deque<Frame> receivedMessageList_;
    std::deque<Frame> pauseMessageList_;
    std::size_t receivedBytes_ = 0;
    std::size_t pausedBytes_ = 0;
    std::condition_variable room_;  // the lists have drained below their bound
    bool stopping_ = false;
    bool heldBackLogged_ = false;
    bool stopQueuingMessages_ = false;
    bool paused_ = false;
    CurrentScene scene_;  // published by the main thread for the receiving thread
    std::map<int, GameMessageHandler*> gameHandlers_;

    // Statuses in the order reported, each with the connection it is about: none is ever lost.
    struct ReportedStatus {
        Status status;
        std::uint64_t connection;
    };
    std::mutex statusMutex_;
    std::deque<ReportedStatus> socketStatus_;
    bool handlingStatus_ = false;  // main thread
    std::atomic<Status> statusWhilePaused_{Status::NONE};
    std::atomic<State> currentSignalState_{State::GOOD};
    State prevSignalState_ = State::GOOD;

    // Work handed over from socket threads (tracking notices).
    std::mutex mainWorkMutex_;
    std::vector<std::function<void()>> mainWork_;

    bool isLoginFlow_ = false;
    bool isSceneChangeQueue_ = false;
    bool noConnection_ = false;
    double reconnectDue_ = -1;  // monotonic seconds; < 0 while stopped
    const Options options_;
    int redialFailures_ = 0;            // consecutive connections lost without a finished login
    std::uint64_t jitter_;              // state of the redial jitter's generator
    std::uint64_t liveConnection_ = 0;  // the connection whose login has started; 0 when none
    std::uint64_t connecting_ = 0;      // the connection being opened, 0 when none
    double connectStarted_ = 0;
    bool timingLogin_ = false;
    double loginTimeLeft_ = 0;
    double lastUpdate_ = -1;

    DisconnectionPopupSource popupSource_;

    // Last: it goes first, so no socket thread outlives what it calls back into.
    std::unique_ptr<SocketConnection> socket_;
};

}  // namespace CommonLibrary
