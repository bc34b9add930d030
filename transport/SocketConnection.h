#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "messages/Frame.h"
#include "transport/ConnectionChecker.h"
#include "transport/FrameFormat.h"
#include "transport/PeriodicTimer.h"
#include "transport/SignalStrengthLogic.h"
#include "transport/SocketData.h"
#include "transport/TransportLog.h"

namespace CommonLibrary {

// The one TCP connection to the game server: resolve and connect, one receiving thread per
// connection, an ordered send queue with one frame in flight, and the heartbeat. It reports
// what happens through callbacks and takes no decisions about reconnecting.
//
// Threads: callers (main and heartbeat timer), one I/O thread that resolves, connects and
// writes, and the receiving threads. Callbacks run on the thread that saw the event, outside
// every lock of this class.
class SocketConnection : public ConnectionChecker::Link {
  public:
    using MessageReceiver = std::function<void(Frame frame)>;
    using SocketConnectionReceiver = std::function<void(SocketData::SocketStatus status)>;
    using SignalStrength = std::function<void(SignalStrengthLogic::SignalStrengthStates state)>;
    using SocketConnectionStatusForTracking =
        std::function<void(int socketError, bool IsMessage, const std::string& ipAddress)>;
    using SocketExceptionForTracking = std::function<void(const std::string& msg, bool IsSocketException,
                                                          bool IsMessage, const std::string& ipAddress)>;
    using SocketOptionsForTracking = std::function<void(bool IsTry)>;

    static constexpr std::int32_t HEARTBEAT_REQUEST_ID = 0x100007;

    struct Options {
        // Bound on a received frame's declared, compressed and inflated length.
        std::size_t frameLimit = FrameFormat::MAX_FRAME_BYTES;
    };

    SocketConnection(TransportLog& log, std::unique_ptr<PeriodicTimer> heartbeatTimer, Options options);
    SocketConnection(TransportLog& log, std::unique_ptr<PeriodicTimer> heartbeatTimer)
        : SocketConnection(log, std::move(heartbeatTimer), Options{}) {}
    ~SocketConnection() override;
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    SocketData& data() { return data_; }
    ConnectionChecker& checker() { return checker_; }

    // Registers the five callbacks and opens a new connection to data().Host:Port. Never
    // blocks: resolving and connecting happen on the I/O thread.
    void connectSocket(SocketConnectionReceiver connReceiver, SignalStrength strength,
                       SocketConnectionStatusForTracking connectionStatusForTracking,
                       SocketExceptionForTracking socketExceptionForTracking,
                       SocketOptionsForTracking socketOptions);
    void setMessageReceiverDelegate(MessageReceiver receiver);
    // Opens a new connection with the callbacks registered before.
    void connect();
    // Registers the five callbacks without connecting.
    void setCallbacks(SocketConnectionReceiver connReceiver, SignalStrength strength,
                      SocketConnectionStatusForTracking connectionStatusForTracking,
                      SocketExceptionForTracking socketExceptionForTracking,
                      SocketOptionsForTracking socketOptions);

    // Logs (except the heartbeat), encodes and queues one frame.
    void sendMessage(const Frame& frame) override;
    // Shuts the current connection down and reports CLOSED_MANUALLY. A connection the server
    // closes or resets is shut down by its receiving thread, which reports CLOSED_BY_SERVER.
    void closeSocket();
    // Stops the heartbeat, reports DISCONNECTED, then CONNECTION_LOST. Leaves the socket open.
    void connectionLost() override;
    void setSignalStrength(SignalStrengthLogic::SignalStrengthStates state) override;
    void sendSocketConnectionStatus(SocketData::SocketStatus status) override;
    void SendSocketOptionsForTracking(bool IsTry);
    void SendSocketErrorForTracking(int socketError, bool IsMessage, const std::string& ipaddress);
    void SendSocketExceptionForTracking(const std::string& Msg, bool IsSocketException, bool IsMessage,
                                        const std::string& ipAddress);
    // Application shutdown: closeSocket, then the heartbeat stops for good.
    void shutdown();
    // Stops the heartbeat, the sockets and every thread that calls back; the owner calls it
    // while it can still take those calls. Safe to call more than once.
    void stopThreads();

    // The number of the newest connection (opened or being opened), 0 before the first. Received
    // frames carry the number of the connection they came on.
    std::uint64_t currentConnection() const;
    // The connection a status being reported is about: the one whose end is reported on this
    // thread, else the newest. A loss found on an old connection names that one, even once a
    // newer connection has started.
    std::uint64_t reportedConnection() const;
    // Whether that connection is the newest and not shut down.
    bool isOpen(std::uint64_t connection) const;
    // Whether that connection is gone, or its server has closed or reset it, even while
    // received data still waits unread. Cheap: one poll that does not wait.
    bool peerClosed(std::uint64_t connection) const;
    // Gives up a connect or name lookup of that connection still under way: logged, tracked and
    // reported as a lost connection. False when it has connected, ended or been replaced.
    bool abandonConnect(std::uint64_t connection, const std::string& why);

    std::string ipaddress() const;
    // Frames queued and not yet written (tests and benchmarks).
    std::size_t pendingSends() const;

  private:
    struct Impl;
    SocketData data_;
    std::unique_ptr<PeriodicTimer> timer_;
    ConnectionChecker checker_;
    std::unique_ptr<Impl> impl_;
};

// A platform socket error code in words ("ConnectionRefused", "TimedOut", ...).
std::string socketErrorName(int socketError);

}  // namespace CommonLibrary
