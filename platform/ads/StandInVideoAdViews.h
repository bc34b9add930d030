#pragma once

#include <string>

#include "platform/ads/VideoAdViews.h"

namespace platform {

// Until the lobbies bring the reward popup and the ad button: what would be shown is logged.
class StandInVideoAdViews : public VideoAdViews {
  public:
    void showRewardPopup(const std::string& chipsText, bool offerAnotherAd) override;
    void hideLobbyAdButton() override;
    void hideFreeChipsVideoPopup() override;
};

}  // namespace platform
