/*
 * Routes requests from the scene controllers to whichever role object can carry them out. A method
 * picks one pointer from roles_, tests it and forwards its arguments; no result or other state is
 * kept between calls. The test is repeated on each call because roles() gives out a mutable
 * reference, so a role may be set or cleared after construction. The pointers are borrowed:
 * nothing here deletes them, and a role object must stay alive as long as it is set.
 */
#include "shell/controller/SceneViews.h"

#include <utility>

namespace shell {

void SceneViews::showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) {
    if (roles_.store)
        roles_.store->showStore(shop, openAnimated);
}

// The pointer test must stay on the left: && stops there when the role is null, so the call on the
// right is not reached.
bool SceneViews::hasStore() const {
    return roles_.store && roles_.store->hasStore();
}

void SceneViews::setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) {
    if (roles_.store)
        roles_.store->setStorePromoData(promo);
}

bool SceneViews::prepareStorePromo() {
    return roles_.store && roles_.store->prepareStorePromo();
}

void SceneViews::fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) {
    if (roles_.store)
        roles_.store->fillStorePromo(promo);
}

bool SceneViews::showStorePromo() {
    return roles_.store && roles_.store->showStorePromo();
}

// False has two sources, a null role or the store's own answer, and the caller can't tell them
// apart.
bool SceneViews::showPaymentSuccess(int64_t chips, int64_t offerChips) {
    return roles_.store && roles_.store->showPaymentSuccess(chips, offerChips);
}

void SceneViews::showPaymentFailure() {
    if (roles_.store)
        roles_.store->showPaymentFailure();
}

void SceneViews::showNotEnoughChips(int64_t minBuyIn) {
    if (roles_.store)
        roles_.store->showNotEnoughChips(minBuyIn);
}

void SceneViews::showInviteFriends(const InviteFriends& data) {
    if (roles_.invites)
        roles_.invites->showInviteFriends(data);
}

void SceneViews::showChipsAdded(const std::string& chipsText) {
    if (roles_.invites)
        roles_.invites->showChipsAdded(chipsText);
}

void SceneViews::clearClaimRefBonus() {
    if (roles_.invites)
        roles_.invites->clearClaimRefBonus();
}

void SceneViews::setDealButtonVisible(bool visible) {
    if (roles_.promotions)
        roles_.promotions->setDealButtonVisible(visible);
}

void SceneViews::showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) {
    if (roles_.promotions)
        roles_.promotions->showMegaBonusPopup(location, isAuto, autoCloseSeconds);
}

// The delay and kind are passed on unchecked, so a zero or negative delay reaches the role as it
// is.
void SceneViews::scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) {
    if (roles_.promotions)
        roles_.promotions->scheduleMegaBonusReminder(kind, millisFromNow);
}

void SceneViews::cancelMegaBonusReminder(int32_t kind) {
    if (roles_.promotions)
        roles_.promotions->cancelMegaBonusReminder(kind);
}

void SceneViews::showSettings() {
    if (roles_.popups)
        roles_.popups->showSettings();
}

void SceneViews::showAbout(bool show) {
    if (roles_.popups)
        roles_.popups->showAbout(show);
}

// The callback is moved on only when a popup role is set. With none, onButton is destroyed without
// being called, so a caller must not depend on it to continue.
void SceneViews::showInformation(const std::string& header, const std::string& text,
                                 const std::string& button, std::function<void()> onButton) {
    if (roles_.popups)
        roles_.popups->showInformation(header, text, button, std::move(onButton));
}

void SceneViews::showExitGamePopup() {
    if (roles_.popups)
        roles_.popups->showExitGamePopup();
}

bool SceneViews::showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) {
    return roles_.notices && roles_.notices->showMandatoryUpdate(update);
}

void SceneViews::showMaintenance(const CommonMessage::DownTimePage& downtime) {
    if (roles_.notices)
        roles_.notices->showMaintenance(downtime);
}

void SceneViews::showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                                  const std::string& name) {
    if (roles_.notices)
        roles_.notices->showLimitedLogin(details, fbid, name);
}

}  // namespace shell
