#pragma once

#include <string>

#include "platform/ads/VideoAdViews.h"

namespace platform {

// The reward popup from its template on popup layer 1; the lobby's ad button and free-chips video
// popup through the lobby's hooks.
class PopupVideoAdViews : public VideoAdViews {
  public:
    void showRewardPopup(const std::string& chipsText, bool offerAnotherAd) override;
    void hideLobbyAdButton() override;
    void hideFreeChipsVideoPopup() override;
};

}  // namespace platform
