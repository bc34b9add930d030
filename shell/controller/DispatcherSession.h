#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "transport/SessionState.h"

namespace shell {

// The dispatcher's view of the shared state: the message store and flags of GameData, the
// player of UserData, the device of DeviceData and the platform's reachability.
class DispatcherSession : public CommonLibrary::SessionState {
  public:
    void storeMessage(std::shared_ptr<CommonLibrary::AbstractMessage> message) override;
    std::int64_t currTableID() const override;
    std::int64_t playerID() const override;
    bool isFBLogin() const override;
    std::int64_t appScopedFbUserID() const override;
    std::string firstName() const override;
    std::string deviceId() const override;
    std::string getCurrentConfig(std::string_view name) const override;
    bool isSwitchGame() const override;
    bool hasInternetReachability() const override;
    void setStoreFlags(bool isDropDownEnabled, bool isNewStoreSkin, bool isMegaBonusEnabled) override;
    void setMegaBonusOriginalTimeLeft(std::int64_t timeLeft) override;
    void setReturningBonusResponse(std::shared_ptr<CommonMessage::ReturningBonusResponse> response) override;
    // Kept for the table widgets, which read it once they exist.
    void setViewNetConnected(bool connected) override { viewNetConnected_ = connected; }
    bool viewNetConnected() const { return viewNetConnected_; }

  private:
    bool viewNetConnected_ = true;
};

}  // namespace shell
