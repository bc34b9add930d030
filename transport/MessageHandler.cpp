/*
 * Carries server frames from the receiving thread to the current scene's handlers on the main
 * thread, and keeps the connection up with timeouts and redials. messageReceiver queues frames
 * under listsMutex_, in the received list or, while paused, in the pause list. update() runs
 * posted work, dials when a redial is due, dispatches at most one frame through parseTheMessage
 * and then acts on the queued socket statuses. A frame goes to the login flow or, by class id and
 * scene, to the common, lobby or table handling. Connection ids tell what a dead connection left
 * from what belongs to the new one.
 */
#include "transport/MessageHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/AmountMath.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/AdvVideoCompleteResponse.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/CommonAccountUxResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessage/ForceTokenDetails.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/HeartBeatRequest.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/InviteFriendBonusPopup.h"
#include "messages/common/CommonMessage/JackpotWinnerDetails.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/RummyHSCondList.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "messages/common/CommonMessage/VideoToShowResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "messages/common/CommonMessage/ZaprDetails.h"
#include "transport/ClockTimer.h"
#include "transport/PayloadMask.h"
#include "transport/SocketUtil.h"

namespace CommonLibrary {

namespace {

// Atomic, so Instance() can be read without a lock while a handler is being built or destroyed on
// another thread.
std::atomic<MessageHandler*> liveInstance{nullptr};

// Class ids compared directly, before a frame is decoded. DISCONNECT_PLAYER and ERROR_DET matter
// beyond dispatch: isLogoutOrder looks for them among the frames of closed connections.
constexpr std::int32_t DISCONNECT_PLAYER = 0x100006;
constexpr std::int32_t HEARTBEAT_REQUEST = 0x100007;
constexpr std::int32_t HEARTBEAT_RESPONSE = 0x100008;
constexpr std::int32_t FORCE_TOKEN_DETAILS = 0x20009D;
constexpr std::int32_t CURRENT_TABLE_INFO = 0x200007;
constexpr std::int32_t MAIN_LOBBY_RESPONSE = 0x2000E5;
constexpr std::int32_t TEENPATTI_TABLE_INFO = 0x40000D;
constexpr std::int32_t RUMMY_TABLE_INFO = 0x60000D;
constexpr std::int32_t POKER_TABLE_INFO = 0x800009;
constexpr std::int32_t ERROR_DET = 0x2000E3;
constexpr std::int32_t DOWN_TIME_PAGE = 0x100009;
constexpr std::int32_t VERSION_UPDATE_RESPONSE = 0x20001D;

// Expects 0 to 99: 7 gives "07" and 12 gives "12". Larger numbers come out unpadded and uncut,
// which logTime relies on for its milliseconds.
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// "h:mm:ss:fff tt"
std::string logTime(const engine::DateTime& t) {
    // Hours 0 and 12 both print as 12; 13 prints as 1, and the suffix tells morning from
    // afternoon.
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    // The second modulo brings a negative remainder back into 0 to 999: -5 becomes 995.
    const int m = ((t.millisecond % 1000) + 1000) % 1000;
    // Three digits in two steps: 7 becomes "07" and then "007", 45 becomes "045", and 123 stays as
    // it is.
    const std::string ms = (m < 100 ? "0" : "") + twoDigits(m);
    return std::to_string(h12) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second) + ":" + ms +
           (t.hour < 12 ? " AM" : " PM");
}

// Days since 1970-01-01 of a civil date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no other month.
    y -= m <= 2;
    // Rounds down for negative years too, which plain division would not: -1 gives era -1 rather
    // than 0, and so yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
    // The -3 wraps as an unsigned number, and the sum wraps back to the right month.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. Check with 1970-01-01: year 1969 is era 4 and yoe 369,
    // doe is 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Seconds of a "yyyy-MM-dd HH:mm:ss" text on a count that only differences are taken of.
std::optional<std::int64_t> parseDateTime(std::string_view text) {
    int y, mo, d, h, mi, s;
    char tail;
    // sscanf needs a terminated text, which a string_view does not promise.
    const std::string copy(text);
    // Exactly six fields must match. The extra %c catches anything behind the seconds, even a
    // blank, and makes the count 7; a shorter text gives fewer than 6. Both are refused.
    if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // Checked before the casts to unsigned below, since a negative month or day would turn into a
    // huge number there. Second 60 is let through for a leap second.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
           mi * 60 + s;
}

// The whole text must be one number: "8080" gives 8080, while "80a", " 80", an empty text or a
// number too large for 32 bits gives 0.
std::int32_t parsePort(const std::string& text) {
    std::int32_t port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size() ? port : 0;
}

}  // namespace

// The constructing thread counts as the main thread from here on; socketConnectionCallback
// compares against it. The last bit of the jitter seed is forced to 1 because an xorshift
// generator started at 0 would yield 0 forever.
MessageHandler::MessageHandler(const engine::Clock& clock, TransportLog& log, Ports ports, Options options)
    : clock_(clock),
      log_(log),
      ports_(ports),
      mainThread_(std::this_thread::get_id()),
      options_(options),
      jitter_((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}() | 1u),
      socket_(std::make_unique<SocketConnection>(log,
                                                 std::make_unique<ClockTimer>(clock, options.timerPollMillis),
                                                 SocketConnection::Options{options.frameLimit})) {
    // The callbacks are in place before the handler is published, so whoever reaches it through
    // Instance() finds its socket already wired.
    registerCallbacks();
    liveInstance.store(this);
}

// The order matters: unpublish, release a receiving thread that may be waiting for room, stop the
// socket's threads, and then let the members go.
MessageHandler::~MessageHandler() {
    MessageHandler* self = this;
    // Clears the pointer just when it still names this handler. If a newer handler has been built
    // meanwhile, that one stays published.
    liveInstance.compare_exchange_strong(self, nullptr);
    {
        std::lock_guard lock(listsMutex_);
        // Set under the lock so that the receiving thread cannot test it, miss the change and then
        // fall asleep past the notification. Without the flag, stopping the threads could wait on
        // a receiver that is itself waiting for room.
        stopping_ = true;
    }
    room_.notify_all();
    // The socket's threads stop before the lists they write into go away, and while socket_
    // still points at the socket they reach it through.
    if (socket_)
        socket_->stopThreads();
    socket_.reset();
}

// Null before a handler is built and after it is destroyed; with two alive, the one built last is
// returned.
MessageHandler* MessageHandler::Instance() {
    return liveInstance.load();
}

void MessageHandler::showLog(const std::string& text) {
    // A text of nothing but blanks writes no line, not even the time stamp.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return;
    ports_.services.showLog(logTime(clock_.localDateTime()) + " : " + CLASSNAME + " : " + text);
}

// The log lines below take a payload through this mask instead of printing frame.message() as it
// came.
std::string MessageHandler::maskedText(const Frame& frame) const {
    return PayloadMask::mask(frame.message());
}

// ---------------------------------------------------------------- connection

void MessageHandler::connectSocket() {
    // A dial is under way now, so startAutoReconnect must not take the earlier loss as a reason to
    // dial again.
    noConnection_ = false;
    TrackSocketConnectCount(false, false);
    socket_->connect();
    // The id and start time of this dial. timeConnectAndLogin gives it up by them, and
    // handleSocketCallback uses the id to tell a loss of this dial from a late report about an
    // older connection.
    connecting_ = socket_->currentConnection();
    connectStarted_ = clock_.monotonicSeconds();
}

// Exponential back-off with jitter. With a first delay of 1 s and a cap of 30 s, no earlier
// failure gives exactly 1 s, three failures give a nominal 8 s shortened to between 6 and 8 s, and
// ten failures give 30 s before the shortening.
double MessageHandler::redialDelay(int failures) {
    // Odd options are straightened out: a negative first delay counts as 0, and a cap below the
    // first delay is raised to it, so waiting longer can't turn into waiting less.
    const double first = std::max(0.0, options_.redialFirstSeconds);
    const double cap = std::max(first, options_.redialCapSeconds);
    if (failures <= 0)
        return first;
    // The exponent stops at 30, which keeps the power finite however long the losses go on.
    const double nominal = std::min(cap, first * std::pow(2.0, std::min(failures, 30)));
    // xorshift64: a number in [0, 1) without a heavy generator in the header.
    jitter_ ^= jitter_ << 13;
    jitter_ ^= jitter_ >> 7;
    jitter_ ^= jitter_ << 17;
    // The top 53 bits, as many as a double holds exactly, divided by 2 to the 53rd. The result
    // stays below 1, so at least three quarters of the nominal delay remain.
    const double u = static_cast<double>(jitter_ >> 11) / 9007199254740992.0;
    return nominal * (1.0 - 0.25 * u);
}

// The status and signal callbacks run on the reporting thread and just store what they are given.
// The three tracking callbacks go through postToMain, because ClientServices may be called on the
// main thread only; they capture their texts by value since they run after the callback has
// returned.
void MessageHandler::registerCallbacks() {
    socket_->setCallbacks(
        [this](Status s) { socketConnectionCallback(s); }, [this](State s) { signalStrengthCallback(s); },
        [this](int socketError, bool isMessage, const std::string& ip) {
            postToMain([this, socketError, isMessage, ip] {
                const TrackingEvent e{ip, isMessage ? "MessageRelated" : "SocketConnRelated",
                                      socketErrorName(socketError), "SocketErrorCode", ""};
                ports_.services.trackAction(e);
                showLog("HandleSocketConnectionStatusForTracking : " + e.st1 + " : " + e.st2 + " : " + e.st3);
            });
        },
        [this](const std::string& msg, bool isSocketException, bool isMessage, const std::string& ip) {
            postToMain([this, msg, isSocketException, isMessage, ip] {
                // Cut to the first 25 bytes of the message; a shorter one is taken whole.
                const TrackingEvent e{ip, isMessage ? "MessageRelated" : "SocketConnRelated",
                                      msg.substr(0, 25),
                                      isSocketException ? "SocketException" : "ResponseException", ""};
                ports_.services.trackAction(e);
                showLog("HandleSocketExceptionForTracking : " + e.st1 + " : " + e.st2 + " : " + e.st3 +
                        " : " + e.name);
            });
        },
        [this](bool isTry) {
            postToMain([this, isTry] {
                ports_.services.trackAction(
                    {ports_.state.deviceId(),
                     isTry ? "SettingSocketOptionLevelIPv6" : "FailedSettingSocketOptionLevelIPv6", "",
                     "SocketOptionLevel", ""});
            });
        });
}

// Replaces whatever connection there is. The old socket is closed and its ids and timers are reset
// before the new dial, so that connectSocket starts from a clean state and a redial still due
// cannot open a second connection.
void MessageHandler::disconnectAndReconnectSocket() {
    // The heartbeat of the old connection must not judge the new one.
    stopHeartBeat();
    reconnectDue_ = -1;
    liveConnection_ = 0;
    timingLogin_ = false;
    socket_->closeSocket();
    // Read again from the configuration at this point, so a changed server or port takes effect
    // with this dial. Redials through connectSocket alone keep the address set last. A port that
    // is no number becomes 0.
    socketData().Host = ports_.state.getCurrentConfig("server");
    socketData().Port = parsePort(ports_.state.getCurrentConfig("port"));
    connectSocket();
}

void MessageHandler::closeSocket() {
    // A close of our own: nothing redials, and nothing is timed any more.
    stopHeartBeat();
    // With no redial due, startAutoReconnect does nothing after this close, unless noConnection_
    // is still set from an earlier loss.
    reconnectDue_ = -1;
    connecting_ = 0;
    liveConnection_ = 0;
    timingLogin_ = false;
    socket_->closeSocket();
}

// An error while building the request is logged and swallowed: the connection then goes on without
// a new heartbeat rather than failing the connect step.
void MessageHandler::startHeartBeat() {
    try {
        CommonMessage::HeartBeatRequest request;
        request.msgId = 0;
        Frame frame(request.classID, -1, "HeartBeatRequest", SocketUtil::stringToByteArray(request.toJSON()));
        // Both calls are ignored while the checker runs, so the old heartbeat has to be stopped
        // before a new connection gets here. The interval is 1500 ms and the history holds 5
        // answers.
        socket_->checker().initialize(1500, 5, std::move(frame));
        socket_->checker().startInternetChecker();
    } catch (const std::exception& e) {
        showLog(std::string("startHeartBeat Error : ") + e.what() + "\n");
    }
}

void MessageHandler::stopHeartBeat() {
    socket_->checker().stopInternetChecker();
}

void MessageHandler::onGameReopenFromLock() {
    socket_->connectionLost();
}

// Empties the received list and its byte count and ends the login flow. The pause list and
// pausedBytes_ stay as they are.
void MessageHandler::clearData() {
    {
        std::lock_guard lock(listsMutex_);
        receivedMessageList_.clear();
        receivedBytes_ = 0;
        isLoginFlow_ = false;
    }
    // The emptied list may have made room, so a receiver that is holding the connection back looks
    // again.
    room_.notify_all();
}

void MessageHandler::shutdown() {
    socket_->shutdown();
}

void MessageHandler::socketConnectionCallback(Status status) {
    // The close of our own lost-connection handling is no news; the lost connection reported
    // while handling (no reachability) is, and waits for the next step.
    if (std::this_thread::get_id() == mainThread_ && handlingStatus_ && status != Status::CONNECTION_LOST)
        return;
    {
        // The connection id is stored along with the status because the main thread handles it
        // later, when another connection may already be the current one.
        std::lock_guard lock(statusMutex_);
        socketStatus_.push_back({status, socket_->reportedConnection()});
    }
    {
        // The flag is tested and the status stored under one lock, so a pause or resume cannot
        // slip in between. The latest status wins; setQueueMessagesOnPause looks at it on return.
        std::lock_guard lock(listsMutex_);
        if (paused_)
            statusWhilePaused_.store(status);
    }
}

void MessageHandler::signalStrengthCallback(State state) {
    // Just the latest level is kept. update() compares it with the previous one, so changes
    // between two steps merge into one.
    currentSignalState_.store(state);
}

// May be called from any thread. The work runs in the next update(), in the order it was posted.
void MessageHandler::postToMain(std::function<void()> work) {
    std::lock_guard lock(mainWorkMutex_);
    mainWork_.push_back(std::move(work));
}

// ---------------------------------------------------------------- receiving

void MessageHandler::messageReceiver(Frame frame) {
    // Comes before any filtering or waiting: whatever the frame holds, its arrival proves that the
    // server is alive.
    socket_->checker().gotResponse();
    // Heartbeats have done their work by arriving and take up no place in the queue.
    if (frame.classID == HEARTBEAT_REQUEST || frame.classID == HEARTBEAT_RESPONSE)
        return;
    if (frame.classID == FORCE_TOKEN_DETAILS) {
        // Stored at once, paused or not; a bad one is dropped here, on this thread.
        try {
            ports_.state.storeMessage(std::make_shared<CommonMessage::ForceTokenDetails>(
                getMessage<CommonMessage::ForceTokenDetails>(frame)));
        } catch (const std::exception& e) {
            log_.errorLog(std::string("ERROR IN PARSING MESSAGE ") + std::to_string(frame.classID) + " :\n" +
                          e.what());
        }
        return;
    }
    // A unique_lock because wait_for below has to release the mutex; otherwise the main thread
    // could not take frames out and no room would ever appear.
    std::unique_lock lock(listsMutex_);
    // Past the bound this thread stops reading: TCP flow control holds the server back, and
    // nothing already queued is dropped. A frame of a pause frozen by a logout order is dropped
    // anyway, so it waits for nothing; nor does one that came on no connection.
    if (frame.connection != 0 && !hasRoom() && !(paused_ && stopQueuingMessages_)) {
        // One warning per connection, not one per frame: the flag is reset when the next
        // connection comes up.
        if (!heldBackLogged_)
            log_.warningLog(std::string(CLASSNAME) + " : holding the connection back : " +
                            std::to_string(receivedMessageList_.size() + pauseMessageList_.size()) +
                            " frames, " + std::to_string(receivedBytes_ + pausedBytes_) + " bytes queued");
        heldBackLogged_ = true;
        // A healthy connection we do not read is not a silent one.
        socket_->checker().setHeldBack(true);
        bool dead = false;
        // Ends on room, on shutdown or when the server has closed this connection. The last has no
        // notification of its own, so the wait wakes at least every 50 ms to ask. On shutdown the
        // frame is still queued below, past the bound.
        while (!hasRoom() && !stopping_ && !(dead = socket_->peerClosed(frame.connection)))
            room_.wait_for(lock, std::chrono::milliseconds(50));
        socket_->checker().setHeldBack(false);
        // Marks the connection as heard from once more, so the first heartbeat tick after the hold
        // does not find it silent.
        socket_->checker().gotResponse();
        // The server has gone while we held it back: what it sent past the bound is read and
        // dropped, so that its close is seen now. A new login would drop it anyway; only a
        // logout order is kept.
        if (dead && !hasRoom() && !isLogoutOrder(frame))
            return;
    }
    // Looked at after the wait, not before: the app may have been paused or resumed while this
    // thread was waiting, and the frame must go to the list that counts now.
    if (paused_) {
        // Paused frames may be handled much later, so the time of their arrival is written into
        // them.
        frame.setReceivedTime(clock_);
        messageQueueHandling(std::move(frame));
        recountPaused();
    } else {
        // Must come before the move in the next line, which takes the contents away from the
        // frame.
        receivedBytes_ += weight(frame);
        receivedMessageList_.push_back(std::move(frame));
    }
}

// Both lists share one budget; call it with listsMutex_ held. The test comes before the frame is
// added, so the last one admitted may pass the byte limit: with a limit of 1000 and 990 queued, a
// frame of 100 still goes in and the next one waits.
bool MessageHandler::hasRoom() const {
    return receivedMessageList_.size() + pauseMessageList_.size() < options_.queueFrameLimit &&
           receivedBytes_ + pausedBytes_ < options_.queueByteLimit;
}

void MessageHandler::recountPaused() {
    // The games' trimming changes the pause list in place.
    pausedBytes_ = 0;
    for (const Frame& f : pauseMessageList_)
        pausedBytes_ += weight(f);
}

// Null for a game without a handler. The callers hold listsMutex_, because setGameHandler changes
// the map on another thread than the receiving one.
GameMessageHandler* MessageHandler::handlerForGame(int gameId) const {
    const auto it = gameHandlers_.find(gameId);
    return it == gameHandlers_.end() ? nullptr : it->second;
}

void MessageHandler::messageQueueHandling(Frame frame) {
    // A logout order makes the queued frames pointless: it replaces them all and freezes the queue
    // until the next pause begins, so it is the one frame found on return.
    if (frame.classID == DISCONNECT_PLAYER) {
        stopQueuingMessages_ = true;
        pauseMessageList_.clear();
        pauseMessageList_.push_back(std::move(frame));
        return;
    }
    if (stopQueuingMessages_)
        return;
    // Trimming applies on a table alone; in a lobby frames are simply appended. The scene comes
    // from the copy made by publishScene, since the router belongs to the main thread.
    GameMessageHandler* handler = scene_.kind == Kind::Table ? handlerForGame(scene_.gameId) : nullptr;
    if (!handler) {
        pauseMessageList_.push_back(std::move(frame));
        return;
    }
    // Copied first, because the call below moves the frame away and the catch block still needs
    // it.
    const Frame keep = frame;
    try {
        handler->handleGamePause(std::move(frame), pauseMessageList_);
    } catch (const std::exception& e) {
        // A trimming that fails keeps the frame rather than losing it.
        log_.errorLog(std::string("MessageHandler : handleGamePause : ") + e.what());
        pauseMessageList_.push_back(keep);
    }
}

// ---------------------------------------------------------------- per-frame step

void MessageHandler::update() {
    // Refreshes the scene copy before anything else, so the receiving thread picks the right game
    // handler if a pause follows.
    publishScene();

    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mainWorkMutex_);
        // Swapped out under the lock and run without it: work that posts more work neither
        // deadlocks nor extends this step, as the new entry waits for the next one.
        work.swap(mainWork_);
    }
    for (auto& w : work)
        w();

    // A negative due time means that no redial is planned. It is cleared before dialling, so one
    // loss leads to one dial.
    if (reconnectDue_ >= 0 && clock_.monotonicSeconds() >= reconnectDue_) {
        reconnectDue_ = -1;
        connectSocket();
    }
    timeConnectAndLogin();

    // 1. At most one frame. While a login waits for its connection, frames of the connection
    // that died stay where they are: the new connection's start sorts them out.
    std::optional<Frame> next;
    {
        std::lock_guard lock(listsMutex_);
        if (!paused_ && !isSceneChangeQueue_) {
            // Where the scene does not ask for paused frames first, they stay in their list until
            // processPauseMessage takes them, and newer frames are handled in the meantime.
            const bool pauseFirst = !pauseMessageList_.empty() && scene_.pausedFramesFirst;
            std::deque<Frame>& list = pauseFirst ? pauseMessageList_ : receivedMessageList_;
            // Frames with connection 0 came from no connection and pass even while the login
            // waits.
            const bool waitForConnection =
                isLoginFlow_ && liveConnection_ == 0 && !list.empty() && list.front().connection != 0;
            if (!list.empty() && !waitForConnection) {
                // Taken out under the lock but dispatched after it is released. The handlers may
                // call back into methods that lock listsMutex_, which cannot be locked twice by
                // one thread, and the receiving thread can go on queuing.
                next = std::move(list.front());
                list.pop_front();
                std::size_t& bytes = pauseFirst ? pausedBytes_ : receivedBytes_;
                // The sizes are unsigned, so at most what is counted is subtracted; a mismatch
                // then ends at 0 instead of wrapping to a huge number that would leave hasRoom
                // false.
                bytes -= std::min(bytes, weight(*next));
            }
        }
    }
    if (next) {
        room_.notify_all();
        // Connection ids grow, so a smaller one is older: with connection 5 live, a frame of 4 is
        // stale. While none is live, liveConnection_ is 0 and the test lets the frame through.
        if (next->connection != 0 && next->connection < liveConnection_) {
            // Left by a dead connection and arrived after the new one started: only a logout
            // order still counts.
            if (isLogoutOrder(*next))
                dispatchLogoutOrder(*next);
        } else {
            // A maintenance or update notice is the server's answer: the login waits on purpose.
            if (isLoginFlow_ && (next->classID == DOWN_TIME_PAGE || next->classID == VERSION_UPDATE_RESPONSE))
                timingLogin_ = false;
            parseTheMessage(*next);
        }
    }

    // 2. The statuses reported since the last step, in order.
    std::deque<ReportedStatus> statuses;
    {
        std::lock_guard lock(statusMutex_);
        // A status reported while these are handled lands in the emptied queue and is dealt with
        // in the next step.
        statuses.swap(socketStatus_);
    }
    for (const ReportedStatus& s : statuses)
        handleSocketCallback(s.status, s.connection);

    // 3. The signal level.
    const State signal = currentSignalState_.load();
    if (signal != prevSignalState_) {
        prevSignalState_ = signal;
        if (TableMessageSink* t = ports_.router.currentTable())
            t->setSignalStrength(signal);
    }
}

// handlingStatus_ makes socketConnectionCallback ignore the close that handling a loss causes on
// this thread. Late reports are sorted out by id: while connection 4 is being dialled, a loss
// reported for 3 changes nothing, whereas a loss with id 0 counts as one of the current
// connection.
void MessageHandler::handleSocketCallback(Status status, std::uint64_t connection) {
    handlingStatus_ = true;
    switch (status) {
        case Status::CONNECTED:
            onSocketConnect();
            break;
        case Status::CONNECTION_LOST:
            // A send on a connection already given up reports the loss handled before: a redial
            // is due, or none is wanted, and it must not be put off.
            if (liveConnection_ == 0 && connecting_ == 0 && (reconnectDue_ >= 0 || noConnection_))
                break;
            // Reported while an older connection was current, and handled after the redial
            // started a newer one: that loss was handled already and the new dial is left alone.
            if (connection != 0 && (connecting_ != 0 || liveConnection_ != 0) && connection != connecting_ &&
                connection != liveConnection_)
                break;
            connecting_ = 0;
            onSocketDisconnect();
            break;
        case Status::CHECK_CONNECTION:
            if (!ports_.state.hasInternetReachability())
                socket_->connectionLost();
            break;
        case Status::CLOSED_BY_SERVER: {
            // Lost at once; in the background the socket is reopened when the app returns.
            bool paused;
            {
                // Read under the lock and acted on after it, because onSocketDisconnect runs
                // outside code. A close skipped here is not forgotten: statusWhilePaused_ holds it
                // for the resume.
                std::lock_guard lock(listsMutex_);
                paused = paused_;
            }
            if (!paused)
                onSocketDisconnect();
            break;
        }
        case Status::CLOSED_MANUALLY:
        case Status::NONE:
            break;
    }
    handlingStatus_ = false;
}

void MessageHandler::timeConnectAndLogin() {
    const double now = clock_.monotonicSeconds();
    // Time since the last update, 0 on the first. The login limit is counted down in these steps,
    // so steps made while the app is paused can be left out, whereas the dial is measured from its
    // start time.
    const double step = lastUpdate_ < 0 ? 0 : now - lastUpdate_;
    lastUpdate_ = now;
    if (connecting_ != 0 && now - connectStarted_ >= options_.connectTimeoutSeconds) {
        // Cleared before the dial is abandoned, so one dial times out once and its id no longer
        // passes for the current one.
        const std::uint64_t id = std::exchange(connecting_, 0);
        socket_->abandonConnect(id, "no connection within " +
                                        std::to_string(static_cast<int>(options_.connectTimeoutSeconds)) +
                                        " s");
    }
    if (!timingLogin_)
        return;
    // The flag going down is the sign of a finished login. The failure count is reset here and not
    // on connecting, so a server that accepts connections but answers no login still meets growing
    // delays.
    if (!isLoginFlow_) {
        // The login went through: the next loss redials after the first delay again.
        timingLogin_ = false;
        redialFailures_ = 0;
        return;
    }
    bool paused;
    {
        std::lock_guard lock(listsMutex_);
        paused = paused_;
    }
    if (paused)
        return;
    loginTimeLeft_ -= step;
    if (loginTimeLeft_ <= 0) {
        timingLogin_ = false;
        log_.warningLog(std::string(CLASSNAME) + " : the login was not answered in time");
        showLog("login timed out");
        // Treated like a lost connection: the socket is closed and a redial planned or the player
        // asked, depending on autoReconnect.
        onSocketDisconnect();
    }
}

void MessageHandler::onSocketConnect() {
    showLog("onSocketConnect");
    connecting_ = 0;
    // From here on frames with a smaller id count as left over, and the login frames held back in
    // update() may flow again.
    liveConnection_ = socket_->currentConnection();
    socket_->setMessageReceiverDelegate([this](Frame f) { messageReceiver(std::move(f)); });
    startHeartBeat();
    // Asks for an existing popup; a connection that comes up without trouble has no reason to
    // create one.
    if (DisconnectionFlow* p = existingDisconnectionPopup())
        p->dismiss();
    // The new login hears only its own connection. What a dead one left is dropped, except a
    // logout order (the same account signed in elsewhere, or refused): it is carried out first,
    // and no login follows, so that two devices of one account do not log each other out.
    std::vector<Frame> orders;
    {
        std::lock_guard lock(listsMutex_);
        heldBackLogged_ = false;
        const std::size_t before = receivedMessageList_.size() + pauseMessageList_.size();
        // The pause list goes first, so logout orders are collected from it before those of the
        // received list.
        for (std::deque<Frame>* list : {&pauseMessageList_, &receivedMessageList_}) {
            std::deque<Frame> kept;
            for (Frame& f : *list) {
                // With connection 5 live, frames of 0 and 5 stay in their list, while those of 4
                // are dropped or, if they are logout orders, set aside.
                if (f.connection == 0 || f.connection >= liveConnection_)
                    kept.push_back(std::move(f));
                else if (isLogoutOrder(f))
                    orders.push_back(std::move(f));
            }
            list->swap(kept);
        }
        // Both byte counts are rebuilt from what was kept; counts that still included the dropped
        // frames would hold the connection back too early.
        receivedBytes_ = 0;
        for (const Frame& f : receivedMessageList_)
            receivedBytes_ += weight(f);
        recountPaused();
        // What is neither kept nor set aside: of 10 frames with 6 kept and 1 order, 3 were
        // dropped.
        const std::size_t dropped =
            before - receivedMessageList_.size() - pauseMessageList_.size() - orders.size();
        if (dropped > 0)
            showLog("onSocketConnect : dropped " + std::to_string(dropped) +
                    " frames of a closed connection");
    }
    room_.notify_all();
    if (!orders.empty()) {
        for (Frame& f : orders)
            dispatchLogoutOrder(f);
        // dispatchLogoutOrder has closed the new connection, so starting a login on it would be
        // pointless.
        return;
    }
    if (ports_.state.isFBLogin() && ports_.state.appScopedFbUserID() == 10000)
        ports_.login.fbLogin();
    else
        ports_.login.onSocketConnect();
    // Read after the login was started, so a flag changed by that call counts. Without a login
    // flow no time limit runs.
    timingLogin_ = isLoginFlow_;
    loginTimeLeft_ = options_.loginTimeoutSeconds;
}

// Works on a const frame and leaves it intact for a later dispatch; both the receiving and the
// main thread call it. An ERROR_DET has to be decoded to tell, as error code 1 alone logs out, and
// one that cannot be decoded counts as no order.
bool MessageHandler::isLogoutOrder(const Frame& frame) const {
    if (frame.classID == DISCONNECT_PLAYER)
        return true;
    if (frame.classID != ERROR_DET)
        return false;
    try {
        return MessageReader::getMessage<CommonMessage::ErrorDet>(frame.message()).errorCode == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void MessageHandler::dispatchLogoutOrder(Frame& frame) {
    // Carried out as in a lobby, whatever the login was doing; the socket closes with it.
    showLog("logout order of a closed connection : " + std::to_string(frame.classID));
    // The flag goes down before the frame is parsed; otherwise parseTheMessage would hand the
    // order to the login flow instead of the logout handling. The old value is kept to stop a
    // login that was really running.
    const bool wasLogin = isLoginFlow_;
    isLoginFlow_ = false;
    parseTheMessage(frame);
    if (wasLogin)
        ports_.login.stopRunningLoginFlow();
    closeSocket();
}

// ---------------------------------------------------------------- dispatch

void MessageHandler::parseTheMessage(Frame& frame) {
    try {
        ports_.platform.setSocketMessage(frame.classID, frame.message());
    } catch (...) {
        // The automation hook never stops a frame.
    }
    // Whatever decoding or a handler throws as a std::exception ends here: the frame is logged and
    // given up, and the next one is handled as usual. The lookups and decoders below can therefore
    // throw instead of returning errors.
    try {
        if (isLoginFlow_)
            ports_.login.receivedMessage(frame);
        else
            processSceneMessage(frame);
    } catch (const std::exception& e) {
        ports_.services.showLog(std::string("ERROR IN PARSING MESSAGE ") + std::to_string(frame.classID) +
                                " :\n" + e.what() + "\n");
    }
}

// Throws instead of returning null, so the dispatch code can call straight through it and a frame
// without a controller ends up as a log line in parseTheMessage.
CommonMessageSink& MessageHandler::controller() {
    if (CommonMessageSink* c = ports_.router.currentController())
        return *c;
    throw std::logic_error("no current scene controller");
}

// For messages that make sense in a lobby only. Where a missing lobby is no error, the code asks
// currentLobby() and tests the pointer.
LobbyMessageSink& MessageHandler::lobby() {
    if (LobbyMessageSink* l = ports_.router.currentLobby())
        return *l;
    throw std::logic_error("the current scene controller is not a lobby controller");
}

TableMessageSink& MessageHandler::table() {
    if (TableMessageSink* t = ports_.router.currentTable())
        return *t;
    throw std::logic_error("the current scene controller is not a table controller");
}

// The message is shared because client state may keep it after the dispatch is over. A payload
// that cannot be decoded throws out of here.
template <class T>
std::shared_ptr<T> MessageHandler::decode(Frame& frame) {
    return std::make_shared<T>(getMessage<T>(frame));
}

// Stores the message before the caller passes it on, so a handler that looks into the client state
// finds it there. It also stays stored when no controller is present and the call after it throws.
template <class T>
std::shared_ptr<T> MessageHandler::decodeAndStore(Frame& frame) {
    auto message = decode<T>(frame);
    ports_.state.storeMessage(message);
    return message;
}

void MessageHandler::processSceneMessage(Frame& frame) {
    const std::int32_t id = frame.classID;
    // These five ids leave the busy cursor on, as does a running scene change; any other frame
    // turns it off before it is handled.
    const bool keepsBusyCursor = id == CURRENT_TABLE_INFO || id == MAIN_LOBBY_RESPONSE ||
                                 id == TEENPATTI_TABLE_INFO || id == RUMMY_TABLE_INFO ||
                                 id == POKER_TABLE_INFO;
    if (!keepsBusyCursor && !isSceneChangeQueue_)
        ports_.services.setBusyCursor(false);
    // True means the frame was dealt with and just needs its log line; false passes it on to the
    // lobby or table.
    if (processCommonMessage(frame))
        showLog("processedSceneMessage : " + frame.messageName + " : " + maskedText(frame));
    else
        processSceneSpecificMessages(frame);
}

// Handles the messages that are treated alike in whatever scene is up. True means the frame is
// used up, even where nothing was done with it; an exception leaves through parseTheMessage.
bool MessageHandler::processCommonMessage(Frame& frame) {
    namespace CM = CommonMessage;
    switch (frame.classID) {
        case DISCONNECT_PLAYER:
            ports_.login.logoutUser({{"ISMULTIPLELOGIN", true}}, false);
            return true;
        case CM::AccountDetailResponse::CLASS_ID: {
            auto m = decodeAndStore<CM::AccountDetailResponse>(frame);
            // Throws when no controller is present, and the returning player is then not tracked.
            controller().handleAccDetResponce(*m);
            ports_.platform.trackReturningPlayer(m->dayReturnCount);
            return true;
        }
        case CM::PaymentCompleteResponse::CLASS_ID:
            controller().onPaymentCompleteResponse(*decode<CM::PaymentCompleteResponse>(frame));
            return true;
        case CM::PredefinedMsgResponse::CLASS_ID:
            decodeAndStore<CM::PredefinedMsgResponse>(frame);
            return true;
        case CM::PaymentInitResponse::CLASS_ID:
            controller().onPaymentInitResponse(*decode<CM::PaymentInitResponse>(frame));
            return true;
        case CM::PaymentShopResponse::CLASS_ID:
            controller().onPaymentShopResponse(*decode<CM::PaymentShopResponse>(frame));
            return true;
        case CM::ClaimNoLimitBonusResponse::CLASS_ID:
            decodeAndStore<CM::ClaimNoLimitBonusResponse>(frame);
            // The handler is given no argument, so the message has to be in the client state
            // before this call.
            controller().handleClaimNoLimitBonusResponse();
            return true;
        case CM::ABFeatures::CLASS_ID:
            controller().onABFeatures(*decodeAndStore<CM::ABFeatures>(frame));
            return true;
        case CM::AdhocMessageResponse::CLASS_ID:
            decodeAndStore<CM::AdhocMessageResponse>(frame);
            controller().handleAdhocRes();
            return true;
        case CM::RummyHSCondList::CLASS_ID:
            decodeAndStore<CM::RummyHSCondList>(frame);
            return true;
        case CM::TargetDealConfigResponse::CLASS_ID: {
            auto m = decode<CM::TargetDealConfigResponse>(frame);
            // The server sends the time left; adding the current clock turns it into a fixed point
            // in time. 60000 becomes the moment one minute from now. This has to happen before
            // storing, hence decode and not decodeAndStore.
            m->dealExpiryTime = engine::AmountMath::add(m->dealExpiryTime, clock_.localMillisSince0001());
            ports_.state.storeMessage(m);
            controller().handleTargetDeal();
            return true;
        }
        case CM::PromotionalStoreMessage::CLASS_ID:
            controller().onPromoStrMsg(*decode<CM::PromotionalStoreMessage>(frame));
            return true;
        case CM::LobbyItemList::CLASS_ID: {
            auto m = decodeAndStore<CM::LobbyItemList>(frame);
            showLog("processSceneMessage : LobbyItemList");
            controller().onLobbyList(*m);
            return true;
        }
        case CM::InviteBounsResponse::CLASS_ID:
            ports_.promotions.showToastOfSuccessfulInvite(*decode<CM::InviteBounsResponse>(frame));
            return true;
        case CM::AdvVideoCompleteResponse::CLASS_ID:
            ports_.platform.showVideoCompleteResponse(*decode<CM::AdvVideoCompleteResponse>(frame));
            return true;
        case CM::VideoToShowResponse::CLASS_ID: {
            auto m = decode<CM::VideoToShowResponse>(frame);
            showLog(std::string("VideoToShowResponse : showVideo = ") + (m->showVideo ? "True" : "False"));
            // Outside a lobby the message is logged and used up without an error, which lobby()
            // would raise.
            if (LobbyMessageSink* l = ports_.router.currentLobby())
                l->ShowVideoResponse(*m);
            return true;
        }
        case CM::ErrorDet::CLASS_ID: {
            auto m = decode<CM::ErrorDet>(frame);
            // Other error codes are used up here without any action.
            if (m->errorCode == 1)
                ports_.login.logoutUser({{"2097379", std::shared_ptr<const CM::ErrorDet>(m)},
                                         {"NFBID", ports_.state.appScopedFbUserID()},
                                         {"NFBNAME", ports_.state.firstName()}},
                                        true);
            return true;
        }
        case CM::ZaprDetails::CLASS_ID:
            decodeAndStore<CM::ZaprDetails>(frame);
            return true;
        case CM::MegaBonusDetails::CLASS_ID:
            handleMegaBonusDetails(frame);
            return true;
        case CM::JackpotWinnerDetails::CLASS_ID:
            decodeAndStore<CM::JackpotWinnerDetails>(frame);
            return true;
        case CM::MegaBonusNotifDetails::CLASS_ID:
            ports_.promotions.setMegaBonusNotifications(*decodeAndStore<CM::MegaBonusNotifDetails>(frame));
            return true;
        case CM::MegaBonusClaimResponse::CLASS_ID:
            controller().megaBonusClaimResponseHandler(*decode<CM::MegaBonusClaimResponse>(frame));
            // The bonus is claimed, so its collect reminder is reported as cancelled and then
            // cancelled.
            trackNotificationCancelled("C_ReminderCollectMB");
            ports_.promotions.cancelMegaBonusCollectNotif();
            return true;
        case CM::MobileVerificationPopup::CLASS_ID:
            controller().showNumberChangePopUp(*decodeAndStore<CM::MobileVerificationPopup>(frame));
            return true;
        case CM::MobileVerificationResponse::CLASS_ID:
            controller().showMobileVerificationBonusPopup(
                *decodeAndStore<CM::MobileVerificationResponse>(frame));
            return true;
        case CM::MobileVerificationOTPConfig::CLASS_ID:
            controller().showOtpPopup(*decodeAndStore<CM::MobileVerificationOTPConfig>(frame));
            return true;
        case CM::GetAllTemplateResponse::CLASS_ID: {
            auto m = decodeAndStore<CM::GetAllTemplateResponse>(frame);
            if (LobbyMessageSink* l = ports_.router.currentLobby())
                l->onGetAllTemplateResponse(*m);
            return true;
        }
        case CM::NLBootResponse::CLASS_ID:
            controller().handleNLBootRes(*decode<CM::NLBootResponse>(frame));
            return true;
        case CM::TournamentResponse::CLASS_ID:
            controller().onTournamentResponse(*decode<CM::TournamentResponse>(frame));
            return true;
        case CM::DealContextConfig::CLASS_ID:
            controller().handleContextualdeal(*decode<CM::DealContextConfig>(frame));
            return true;
        case CM::DealList::CLASS_ID:
            ports_.promotions.onContextualDealList(*decode<CM::DealList>(frame));
            return true;
        case CM::EarnChipsResponse::CLASS_ID:
            controller().onEarnChipsResponse(*decode<CM::EarnChipsResponse>(frame));
            return true;
        case CM::VerifyCodeResponse::CLASS_ID:
            controller().onVerifyCodeResponse(*decode<CM::VerifyCodeResponse>(frame));
            return true;
        default:
            return false;
    }
}

void MessageHandler::handleMegaBonusDetails(Frame& frame) {
    auto m = decode<CommonMessage::MegaBonusDetails>(frame);
    // Must be saved before the next line replaces the remaining time with a point in time;
    // afterwards the original is gone from the message.
    ports_.state.setMegaBonusOriginalTimeLeft(m->timeLeft);
    m->timeLeft = engine::AmountMath::add(m->timeLeft, clock_.localMillisSince0001());
    ports_.state.storeMessage(m);
    controller().megaBonusDetailsHandler(*m);
    auto& s = ports_.services;
    // A new bonus starts with its notes about games and notifications reset. This runs before the
    // test for the first game below, so a new bonus that already counts one game sets its flag
    // again and cancels the reminder.
    if (m->isNew) {
        for (const char* key : {"isMegaFirstGamePlayed", "isMegaBonusStartNotifScheduled",
                                "isMegaBonus1HrLeftNotifScheduled", "isMegaBonusCollectNotifScheduled"})
            s.storeLocally(key, false);
    } else {
        s.storeLocally("isMegaBonusNewInfoShown", false);
    }
    // The stored flag makes this happen once per bonus, though the server may send the same count
    // again.
    if (m->currentGCount == 1 && !s.getBooleanValue("isMegaFirstGamePlayed")) {
        s.storeLocally("isMegaFirstGamePlayed", true);
        trackNotificationCancelled("C_ReminderNoPlayMB");
        ports_.promotions.cancelMegaBonusStartNotif();
    }
}

void MessageHandler::trackNotificationCancelled(const std::string& reminder) {
    ports_.services.trackAction(
        {"ClientNotifications", reminder, clock_.localNoticeText(), "NotificationCancelled", ""});
}

void MessageHandler::processSceneSpecificMessages(Frame& frame) {
    // Asked from the router directly, as this runs on the main thread. A frame that arrives in any
    // other kind of scene is dropped without a log line.
    const Kind kind = ports_.router.currentScene().kind;
    if (kind == Kind::MainLobby || kind == Kind::GameLobby)
        processLobbyMessages(frame);
    else if (kind == Kind::Table)
        processGameMessages(frame);
}

void MessageHandler::processLobbyMessages(Frame& frame) {
    namespace CM = CommonMessage;
    switch (frame.classID) {
        case CM::ClaimDetailResponse::CLASS_ID:
            lobby().onClaimDetailResponse(*decode<CM::ClaimDetailResponse>(frame));
            break;
        case CM::PopupList::CLASS_ID: {
            auto m = decode<CM::PopupList>(frame);
            showLog("AutoRateUs processLobbyMessages : popupList");
            lobby().VideoAdsAutoPopup(*m);
            showLog("AutoRateUs processLobbyMessages : popupList = " + frame.messageName);
            // During a game switch the two automatic popups are left out, while the video popup
            // above is offered either way.
            if (!ports_.state.isSwitchGame()) {
                lobby().showAutoRateUsPopup(*m);
                lobby().showAutoInviteFriendPopup(*m);
            }
            break;
        }
        case CM::InviteFriendBonusPopup::CLASS_ID:
            lobby().showInviteFriendBonusPopup(*decode<CM::InviteFriendBonusPopup>(frame));
            break;
        case CM::XJMainLobbyResponse::CLASS_ID: {
            auto m = decode<CM::XJMainLobbyResponse>(frame);
            // Turned into a point in time and stored, along with the store flags, before the lobby
            // is shown, so that the lobby finds current values when it opens.
            m->lastbonustime = engine::AmountMath::add(m->lastbonustime, clock_.localMillisSince0001());
            ports_.state.storeMessage(m);
            ports_.state.setStoreFlags(m->storedropdown, m->storeSkin, m->megaBonusEnabled);
            ports_.router.showMainLobby();
            break;
        }
        case CM::CommonAccountUxResponse::CLASS_ID:
            lobby().showConversionPopup(*decode<CM::CommonAccountUxResponse>(frame));
            break;
        case CM::ReturningBonusResponse::CLASS_ID: {
            auto m = decode<CM::ReturningBonusResponse>(frame);
            showLog("processLobbyMessages : ReturningBonusResponse");
            ports_.state.setReturningBonusResponse(m);
            ports_.services.storeLocally("returningBonusPopupShown", false);
            break;
        }
        default: {
            const CurrentScene scene = ports_.router.currentScene();
            if (scene.kind == Kind::MainLobby) {
                showLog("Unprocessed Message in Main Lobby : " + std::to_string(frame.classID) + " : " +
                        maskedText(frame));
            } else if (GameMessageHandler* h = [&] {
                           // The lock lives just as long as this lookup. The handler runs without
                           // it, so it may call dispatcher methods that take the lock themselves.
                           std::lock_guard lock(listsMutex_);
                           return handlerForGame(scene.gameId);
                       }()) {
                h->processLobbyMessages(frame);
            }
            // Skips the closing log line, which is meant for messages handled in this switch.
            return;
        }
    }
    showLog("processedLobbyMessages : " + frame.messageName + " : " + maskedText(frame));
}

void MessageHandler::processGameMessages(Frame& frame) {
    // Chat is shown by the table in the same way whatever the game is, so it does not reach the
    // game's own handler.
    if (frame.classID == CommonMessage::ChatResponse::CLASS_ID) {
        table().showChatMessage(*decode<CommonMessage::ChatResponse>(frame));
        showLog("processedGameMessages : " + frame.messageName + " : " + maskedText(frame));
        return;
    }
    GameMessageHandler* h;
    {
        std::lock_guard lock(listsMutex_);
        // Looked up under the lock and called after it is released, as in the lobby. Without a
        // handler for the game the frame is dropped.
        h = handlerForGame(ports_.router.currentScene().gameId);
    }
    if (h)
        h->processGameMessages(frame);
}

// ---------------------------------------------------------------- sending

void MessageHandler::sendMessage(AbstractMessage& message) {
    // Ids of 0 or less count as not set and are filled in from the client state. This changes the
    // caller's message, and it has to happen before the frame is built from it.
    if (message.receiverID <= 0)
        message.receiverID = ports_.state.currTableID();
    if (message.playerID <= 0)
        message.playerID = ports_.state.playerID();
    Frame frame(message.classID, message.receiverID, std::string(message.messageClass().name),
                SocketUtil::stringToByteArray(message.toJSON()));
    socket_->sendMessage(frame);
}

// ---------------------------------------------------------------- pause queue and reconnection

bool MessageHandler::isFlushingOutMessages() const {
    std::lock_guard lock(listsMutex_);
    return !pauseMessageList_.empty();
}

bool MessageHandler::stopQueuingMessages() const {
    std::lock_guard lock(listsMutex_);
    return stopQueuingMessages_;
}

// Null removes the game's entry. The map keeps the bare pointer, so a handler must be unregistered
// before it is destroyed.
void MessageHandler::setGameHandler(int gameId, GameMessageHandler* handler) {
    std::lock_guard lock(listsMutex_);
    if (handler)
        gameHandlers_[gameId] = handler;
    else
        gameHandlers_.erase(gameId);
}

void MessageHandler::setQueueMessagesOnPause(bool paused) {
    // Published before the flag is set: a frame that arrives right after the pause is trimmed by
    // the handler of the scene the player is really in.
    publishScene();
    std::vector<GameMessageHandler*> handlers;
    {
        std::lock_guard lock(listsMutex_);
        paused_ = paused;
        if (paused) {
            // One step with the flag: a frame is either in the moved list or arrives paused.
            stopQueuingMessages_ = false;
            statusWhilePaused_.store(Status::NONE);
            // Appended behind frames left from an earlier pause, so the order of arrival is kept.
            // They do not pass through the game's trimming.
            for (auto& f : receivedMessageList_)
                pauseMessageList_.push_back(std::move(f));
            receivedMessageList_.clear();
            // The bytes move with the frames; the total that hasRoom tests stays the same.
            pausedBytes_ += std::exchange(receivedBytes_, 0);
        }
        for (const auto& [game, handler] : gameHandlers_)
            handlers.push_back(handler);
    }
    if (!paused) {
        // Read and reset in one step. Closes seen while away are acted on here, because
        // handleSocketCallback leaves them alone during a pause; a lost connection takes its
        // normal way through update().
        const Status away = statusWhilePaused_.exchange(Status::NONE);
        if (away == Status::CLOSED_MANUALLY || away == Status::CLOSED_BY_SERVER)
            onSocketDisconnect();
    }
    // Called on a copy of the handler list and without the lock, at pause and at resume alike.
    for (GameMessageHandler* handler : handlers)
        handler->clearQueue(true);
}

void MessageHandler::publishScene() {
    // The router is asked before the lock is taken, which keeps outside code out of the locked
    // part.
    const CurrentScene scene = ports_.router.currentScene();
    std::lock_guard lock(listsMutex_);
    scene_ = scene;
}

void MessageHandler::processPauseMessage() {
    std::optional<Frame> next;
    {
        std::lock_guard lock(listsMutex_);
        if (pauseMessageList_.empty())
            return;
        // Takes the oldest paused frame, whether or not the scene wants paused frames first, and
        // dispatches it after the lock is released.
        next = std::move(pauseMessageList_.front());
        pauseMessageList_.pop_front();
        pausedBytes_ -= std::min(pausedBytes_, weight(*next));
    }
    room_.notify_all();
    parseTheMessage(*next);
}

void MessageHandler::processAllPauseMessage() {
    // The list is tested again after each frame, so frames added or removed by a handler on the
    // way are taken into account.
    while (isFlushingOutMessages())
        processPauseMessage();
}

// The one place where a loss is worked through, whether reported by the socket, found on resume or
// caused by a login timeout. Timers and ids are reset first, so nothing goes on judging the dead
// connection.
void MessageHandler::onSocketDisconnect() {
    showLog("onSocketDisconnect");
    TrackSocketDisconnect(false);
    ports_.state.setViewNetConnected(false);
    stopHeartBeat();
    connecting_ = 0;
    liveConnection_ = 0;
    timingLogin_ = false;
    const bool autoReconnect = socketData().autoReconnect.load();
    if (autoReconnect) {
        // Each loss without a finished login in between waits longer.
        const double delay = redialDelay(redialFailures_++);
        reconnectDue_ = clock_.monotonicSeconds() + delay;
        showLog("onSocketDisconnect : redial in " + std::to_string(static_cast<int>(delay * 1000)) + " ms");
    } else {
        // Notes that no redial is planned; startAutoReconnect needs it to know that it may dial.
        noConnection_ = true;
    }
    ports_.login.stopRunningLoginFlow();
    // Saved and restored rather than just cleared, because this also runs inside
    // handleSocketCallback, which still needs the flag after the call.
    const bool wasHandling = handlingStatus_;
    handlingStatus_ = true;  // our own close reports nothing new
    socket_->closeSocket();
    handlingStatus_ = wasHandling;
    if (DisconnectionFlow* p = getDisconnectionPopup())
        p->setState(autoReconnect ? DisconnectionFlow::DisconnectionStates::RECONNECTING
                                  : DisconnectionFlow::DisconnectionStates::TRY_AGAIN);
}

void MessageHandler::startAutoReconnect() {
    showLog(std::string("startAutoReconnect : noConnection = ") + (noConnection_ ? "True" : "False"));
    // The player asked, or the network is back: dial now, and start the back-off afresh.
    redialFailures_ = 0;
    // Nothing was lost, or a dial is already under way: a second one would disturb it.
    if (!noConnection_ && reconnectDue_ < 0)
        return;
    // Drops the planned redial, which update() would otherwise carry out on top of this one.
    reconnectDue_ = -1;
    socketData().autoReconnect = true;
    connectSocket();
}

void MessageHandler::setDisconnectionPopupFactory(DisconnectionPopupSource source) {
    popupSource_ = std::move(source);
}

// Null as long as no source is set, which is why the callers test the pointer.
DisconnectionFlow* MessageHandler::getDisconnectionPopup() {
    return popupSource_ ? popupSource_(true) : nullptr;
}

DisconnectionFlow* MessageHandler::existingDisconnectionPopup() const {
    return popupSource_ ? popupSource_(false) : nullptr;
}

// ---------------------------------------------------------------- tracking

std::int64_t MessageHandler::secondsSinceStored(std::string_view key) {
    // Stored and current time are parsed the same way and subtracted: 23:59:50 stored and 00:00:10
    // on the next day give 20. If either text cannot be read, the result is -1.
    const auto then = parseDateTime(ports_.services.getStringValue(key));
    const auto now = parseDateTime(clock_.localDateTimeText());
    return then && now ? *now - *then : -1;
}

void MessageHandler::TrackSocketConnectCount(bool SocketStatus, bool ShouldClear) {
    auto& s = ports_.services;
    // Counts attempts across calls in local storage: a stored 2 becomes 3 when SocketStatus is
    // false, and is reported unchanged when it is true.
    std::int32_t n = s.getIntValue("SocketConnectCount");
    if (!SocketStatus)
        s.storeLocally("SocketConnectCount", ++n);
    // Must be read before the next line overwrites the stored time, or the result would be about
    // 0.
    const std::int64_t elapsed = secondsSinceStored("SocketConnectTimeStamp");
    s.storeLocally("SocketConnectTimeStamp", std::string_view(clock_.localDateTimeText()));
    TrackSocket(SocketStatus, n, elapsed);
    if (ShouldClear) {
        s.storeLocally("SocketConnectCount", std::int32_t{0});
        s.storeLocally("SocketConnectTimeStamp", std::string_view());
        s.storeLocally("SocketDisConnectTimeStamp", std::string_view());
    }
}

// TimeStamp carries the seconds since the previous attempt, not a time of day, and -1 when they
// are unknown.
void MessageHandler::TrackSocket(bool SocketStatus, std::int32_t NoOfAttempts, std::int64_t TimeStamp) {
    ports_.services.trackAction({ports_.state.deviceId(), SocketStatus ? "Connected" : "Disconnected",
                                 std::to_string(TimeStamp), "SocketConnectAttempt",
                                 std::to_string(NoOfAttempts)});
}

void MessageHandler::TrackSocketDisconnect(bool SocketStatus) {
    // Uses a key of its own, so the time between losses is measured apart from the time between
    // attempts. Here too the old value is read before it is replaced.
    const std::int64_t elapsed = secondsSinceStored("SocketDisConnectTimeStamp");
    ports_.services.storeLocally("SocketDisConnectTimeStamp", std::string_view(clock_.localDateTimeText()));
    ports_.services.trackAction({ports_.state.deviceId(), SocketStatus ? "Connected" : "Disconnected",
                                 std::to_string(elapsed), "OnSocketDisconnect", ""});
}

std::size_t MessageHandler::receivedCount() const {
    std::lock_guard lock(listsMutex_);
    return receivedMessageList_.size();
}

std::size_t MessageHandler::pausedCount() const {
    std::lock_guard lock(listsMutex_);
    return pauseMessageList_.size();
}

}  // namespace CommonLibrary
