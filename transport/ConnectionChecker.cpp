/*
 * Keeps a sliding history of answered and unanswered timer ticks and turns it into a signal level.
 * Each tick consumes the flag set by gotResponse, shifts the history and then reports through
 * Link: the heartbeat goes out unless the level is DISCONNECTED, in which case the connection is
 * declared lost. initialize belongs before startInternetChecker, since it does nothing once the
 * checker runs. mutex_ guards the history and the settings, while two atomics let the receiving
 * thread report without taking it.
 */
#include "transport/ConnectionChecker.h"

#include <algorithm>

namespace CommonLibrary {

ConnectionChecker::ConnectionChecker(Link& link, PeriodicTimer& timer)
    : link_(link), timer_(timer), pingList_(static_cast<std::size_t>(responseCount_), true) {}

void ConnectionChecker::initialize(std::int16_t intervalInMiliSeconds, std::int16_t responseCount,
                                   Frame heartBeatData) {
    std::lock_guard lock(mutex_);
    if (runningDisconnectionCheker_)
        return;
    // At least one slot must exist, because tick rotates from begin() + 1 and writes back(). A
    // count of 0 therefore becomes 1.
    responseCount_ = std::max<std::int16_t>(1, responseCount);
    pingList_.assign(static_cast<std::size_t>(responseCount_), true);
    intervalMillis_ = std::max<std::int16_t>(1, intervalInMiliSeconds);
    heartbeatRequest_ = std::move(heartBeatData);
}

void ConnectionChecker::startInternetChecker() {
    std::lock_guard lock(mutex_);
    if (runningDisconnectionCheker_)
        return;
    runningDisconnectionCheker_ = true;
    timer_.start(intervalMillis_, [this] { tick(); });
}

void ConnectionChecker::stopInternetChecker() {
    std::lock_guard lock(mutex_);
    std::fill(pingList_.begin(), pingList_.end(), true);
    runningDisconnectionCheker_ = false;
    timer_.stop();
}

void ConnectionChecker::resetHeartbeat() {
    std::lock_guard lock(mutex_);
    gotResponseFromServer_.store(false);
    std::fill(pingList_.begin(), pingList_.end(), true);
}

void ConnectionChecker::tick() {
    bool answered = false;
    SignalStrengthLogic::SignalStrengthStates state;
    Frame heartbeat;
    {
        std::lock_guard lock(mutex_);
        if (!runningDisconnectionCheker_)
            return;
        // One exchange: a frame arriving during this tick counts for the next one.
        answered = gotResponseFromServer_.exchange(false) || heldBack_.load();
        // The oldest slot is dropped: history 1,1,0,1,1 followed by a silent tick becomes
        // 1,0,1,1,0.
        std::rotate(pingList_.begin(), pingList_.begin() + 1, pingList_.end());
        pingList_.back() = answered;
        state = SignalStrengthLogic::getSignalStrength(pingList_);
        // Copied so that the Link calls below run without mutex_; a Link that stops the checker
        // from inside a call would otherwise lock it twice.
        heartbeat = heartbeatRequest_;
    }
    if (!answered)
        link_.sendSocketConnectionStatus(SocketData::SocketStatus::CHECK_CONNECTION);
    link_.setSignalStrength(state);
    if (state != SignalStrengthLogic::SignalStrengthStates::DISCONNECTED)
        link_.sendMessage(heartbeat);
    else
        link_.connectionLost();
}

bool ConnectionChecker::running() const {
    std::lock_guard lock(mutex_);
    return runningDisconnectionCheker_;
}

std::vector<bool> ConnectionChecker::history() const {
    std::lock_guard lock(mutex_);
    return pingList_;
}

std::int64_t ConnectionChecker::intervalMillis() const {
    std::lock_guard lock(mutex_);
    return intervalMillis_;
}

}  // namespace CommonLibrary
