/*
 * Writes each request for a view as a short text, the method's name followed by its main
 * arguments, so a test can compare strings instead of looking at popups. All of them pass through
 * record, which logs the text and appends it to calls. Methods that must answer whether a view
 * exists return a public flag that the test sets beforehand.
 */
#include "tests/support/StandInSceneViews.h"

#include <algorithm>

#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "shell/util/CommonUtility.h"

namespace testing_support {

namespace {
std::string flag(bool on) {
    return on ? "1" : "0";
}
}  // namespace

// The log line is built first because the move leaves the text unspecified.
void StandInSceneViews::record(std::string call) {
    shell::CommonUtility::setDebugLog("StandInSceneViews : " + call);
    calls.push_back(std::move(call));
}

// Compares whole texts, arguments included: "showStore" does not match a recorded "showStore 3 1".
bool StandInSceneViews::called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// From here on hasStore() answers true; clear() empties only the calls and does not reset this. A
// shop without a pack list counts as 0 packs, so an animated opening gives "showStore 0 1".
void StandInSceneViews::showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) {
    storeExists = true;
    const std::size_t packs = shop.shopDetails ? shop.shopDetails->size() : 0;
    record("showStore " + std::to_string(packs) + " " + flag(openAnimated));
}

void StandInSceneViews::setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) {
    record("setStorePromoData " + std::to_string(promo.enablePopup));
}

// The request is recorded whichever answer the test has chosen, so a refused promo still appears
// in calls.
bool StandInSceneViews::prepareStorePromo() {
    record("prepareStorePromo");
    return storePromoExists;
}

void StandInSceneViews::fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) {
    record("fillStorePromo " + std::to_string(promo.enablePopup));
}

bool StandInSceneViews::showStorePromo() {
    record("showStorePromo");
    return storePromoExists;
}

bool StandInSceneViews::showPaymentSuccess(int64_t chips, int64_t offerChips) {
    record("showPaymentSuccess " + std::to_string(chips) + " " + std::to_string(offerChips));
    return successPopupExists;
}

void StandInSceneViews::showPaymentFailure() {
    record("showPaymentFailure");
}

void StandInSceneViews::showNotEnoughChips(int64_t minBuyIn) {
    record("showNotEnoughChips " + std::to_string(minBuyIn));
}

void StandInSceneViews::showInviteFriends(const InviteFriends& data) {
    record("showInviteFriends " + data.referralCode + " social " + flag(data.socialLoggedIn) + " claimed " +
           flag(data.referralClaimed));
}

void StandInSceneViews::showChipsAdded(const std::string& chipsText) {
    record("showChipsAdded " + chipsText);
}

void StandInSceneViews::clearClaimRefBonus() {
    record("clearClaimRefBonus");
}

void StandInSceneViews::setDealButtonVisible(bool visible) {
    record("setDealButtonVisible " + flag(visible));
}

// The cast drops the fraction of the seconds: 2.9 is recorded as 2.
void StandInSceneViews::showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) {
    record("showMegaBonusPopup " + location + " " + flag(isAuto) + " " +
           std::to_string(static_cast<int>(autoCloseSeconds)));
}

void StandInSceneViews::scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) {
    record("scheduleMegaBonusReminder " + std::to_string(kind) + " " + std::to_string(millisFromNow));
}

void StandInSceneViews::cancelMegaBonusReminder(int32_t kind) {
    record("cancelMegaBonusReminder " + std::to_string(kind));
}

void StandInSceneViews::showSettings() {
    record("showSettings");
}

void StandInSceneViews::showAbout(bool show) {
    record("showAbout " + flag(show));
}

// The callback is kept, not run: a test presses the button by calling informationButton, and a
// later popup replaces it. The body text is left out of the record.
void StandInSceneViews::showInformation(const std::string& header, const std::string& /*text*/,
                                        const std::string& button, std::function<void()> onButton) {
    informationButton = std::move(onButton);
    record("showInformation " + header + " / " + button);
}

bool StandInSceneViews::showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& /*update*/) {
    record("showMandatoryUpdate");
    return mandatoryUpdateExists;
}

void StandInSceneViews::showMaintenance(const CommonMessage::DownTimePage& downtime) {
    record("showMaintenance " + std::to_string(downtime.duration));
}

// A missing text becomes an empty one, which leaves two spaces in a row before the id.
void StandInSceneViews::showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                                         const std::string& name) {
    record("showLimitedLogin " + details.text.value_or("") + " " + std::to_string(fbid) + " " + name);
}

void StandInSceneViews::showExitGamePopup() {
    record("showExitGamePopup");
}

}  // namespace testing_support
