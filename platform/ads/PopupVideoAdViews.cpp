/*
 * Shows the reward popup and passes the two lobby requests on to hooks. The popup is loaded under
 * layer 1, filled, shown and then moved behind its siblings in the order.
 */
#include "platform/ads/PopupVideoAdViews.h"

#include "engine/Node.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/AwesomeVideoAdsPopup.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/PopupLayer.h"
#include "shell/util/CommonUtility.h"

namespace platform {

void PopupVideoAdViews::showRewardPopup(const std::string& chipsText, bool offerAnotherAd) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    // Without a popup layer there is no parent to load under; that ends in the same null, and the
    // same log line, as a failed load.
    AwesomeVideoAdsPopup* popup =
        layers ? shell::PrefabInstantiator::Instance().getLoadedPrefab<AwesomeVideoAdsPopup>(layers->layer1(),
                                                                                             false)
               : nullptr;
    if (!popup) {
        shell::CommonUtility::setErrorLog("VideoAdHandler : the reward popup cannot be made");
        return;
    }
    // Set before showing, so the popup does not open with an earlier reward.
    popup->setReward(chipsText, offerAnotherAd);
    popup->showPopup(0);
    popup->node().setAsLastSibling();
}

void PopupVideoAdViews::hideLobbyAdButton() {
    // Tested first because calling an empty std::function throws.
    if (const auto& hide = PlatformHooks::instance().hideLobbyAdButton)
        hide();
}

void PopupVideoAdViews::hideFreeChipsVideoPopup() {
    if (const auto& hide = PlatformHooks::instance().hideFreeChipsVideoPopup)
        hide();
}

}  // namespace platform
