#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "messages/Frame.h"
#include "transport/PeriodicTimer.h"
#include "transport/SignalStrengthLogic.h"
#include "transport/SocketData.h"

namespace CommonLibrary {

// The heartbeat: every interval it records whether anything arrived, reports the signal level
// and sends the heartbeat request, or declares the connection lost once the history is silent.
class ConnectionChecker {
  public:
    // What a tick reports to and sends through (the socket connection).
    class Link {
      public:
        virtual ~Link() = default;
        virtual void sendSocketConnectionStatus(SocketData::SocketStatus status) = 0;
        virtual void setSignalStrength(SignalStrengthLogic::SignalStrengthStates state) = 0;
        virtual void sendMessage(const Frame& frame) = 0;
        virtual void connectionLost() = 0;
    };

    ConnectionChecker(Link& link, PeriodicTimer& timer);
    // Leaves the timer alone: its owner stops it and waits for a running tick first.
    ~ConnectionChecker() = default;
    ConnectionChecker(const ConnectionChecker&) = delete;
    ConnectionChecker& operator=(const ConnectionChecker&) = delete;

    // Ignored while running.
    void initialize(std::int16_t intervalInMiliSeconds, std::int16_t responseCount, Frame heartBeatData);
    // Ignored while running.
    void startInternetChecker();
    void stopInternetChecker();
    void resetHeartbeat();
    // Any frame received (receiving thread).
    void gotResponse() { gotResponseFromServer_.store(true); }
    // While the receiving thread holds the connection back (its queue is full), every tick
    // counts as answered: the server is not silent, we are not reading.
    void setHeldBack(bool held) { heldBack_.store(held); }

    // One timer tick (timer thread).
    void tick();

    bool running() const;
    // Oldest first.
    std::vector<bool> history() const;
    std::int64_t intervalMillis() const;

  private:
    Link& link_;
    PeriodicTimer& timer_;
    mutable std::mutex mutex_;
    std::int16_t responseCount_ = 5;
    bool runningDisconnectionCheker_ = false;
    Frame heartbeatRequest_;
    std::atomic<bool> gotResponseFromServer_{false};
    std::atomic<bool> heldBack_{false};
    std::int64_t intervalMillis_ = 1500;
    std::vector<bool> pingList_;
};

}  // namespace CommonLibrary
