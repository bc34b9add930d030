#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "messages/AbstractMessage.h"

namespace CommonMessage {
class ReturningBonusResponse;
}

namespace CommonLibrary {

// The pieces of the shared state (game data, player record, device facts) the dispatcher reads
// and writes. Main thread, except storeMessage.
class SessionState {
  public:
    virtual ~SessionState() = default;

    // The message store: the latest message of each class. Any thread (the store has its lock).
    virtual void storeMessage(std::shared_ptr<AbstractMessage> message) = 0;

    virtual std::int64_t currTableID() const = 0;
    virtual std::int64_t playerID() const = 0;
    virtual bool isFBLogin() const = 0;
    virtual std::int64_t appScopedFbUserID() const = 0;
    virtual std::string firstName() const = 0;
    virtual std::string deviceId() const = 0;
    // The configuration value in use ("server", "port"), "" when absent.
    virtual std::string getCurrentConfig(std::string_view name) const = 0;
    virtual bool isSwitchGame() const = 0;
    virtual bool hasInternetReachability() const = 0;

    virtual void setStoreFlags(bool isDropDownEnabled, bool isNewStoreSkin, bool isMegaBonusEnabled) = 0;
    virtual void setMegaBonusOriginalTimeLeft(std::int64_t timeLeft) = 0;
    virtual void setReturningBonusResponse(
        std::shared_ptr<CommonMessage::ReturningBonusResponse> response) = 0;
    // The shared widgets' network flag, cleared when the connection is lost.
    virtual void setViewNetConnected(bool connected) = 0;
};

}  // namespace CommonLibrary
