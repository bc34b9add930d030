/*
 * Answers each call of the rewarded-ad flow with one debug-log line and changes no view; no state
 * is kept, so hiding a button or popup that was never shown just logs as well.
 */
#include "platform/ads/StandInVideoAdViews.h"

#include "shell/util/CommonUtility.h"

namespace platform {

void StandInVideoAdViews::showRewardPopup(const std::string& chipsText, bool offerAnotherAd) {
    shell::CommonUtility::setDebugLog("VideoAdViews : reward popup : " + chipsText +
                                      (offerAnotherAd ? " with another ad" : " with okay"));
}

void StandInVideoAdViews::hideLobbyAdButton() {
    shell::CommonUtility::setDebugLog("VideoAdViews : ad button hidden");
}

void StandInVideoAdViews::hideFreeChipsVideoPopup() {
    shell::CommonUtility::setDebugLog("VideoAdViews : free-chips video popup hidden");
}

}  // namespace platform
