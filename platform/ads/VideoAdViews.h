#pragma once

#include <string>

namespace platform {

// The popups and lobby pieces the rewarded-ad flow drives.
class VideoAdViews {
  public:
    virtual ~VideoAdViews() = default;
    // The reward popup on popup layer 1 in front, showing the chips; the another-ad button
    // instead of the okay button when another ad is offered.
    virtual void showRewardPopup(const std::string& chipsText, bool offerAnotherAd) = 0;
    // The current lobby's ad button, when it has one.
    virtual void hideLobbyAdButton() = 0;
    // The lobby's free-chips video popup, when it is open.
    virtual void hideFreeChipsVideoPopup() = 0;
};

}  // namespace platform
