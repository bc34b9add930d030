/*
 * Opens and fills the store's popups through the shared PrefabInstantiator, keeping no popup
 * pointers of its own. Calls that open something ask for the popup by layer and give up when none
 * comes back; calls that only pass data look for a live one and do nothing without it. The sale
 * popup therefore needs its steps in order: prepareStorePromo obtains it, fillStorePromo gives it
 * data and showStorePromo opens it.
 */
#include "store/StoreSceneViews.h"

#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/PopupLayer.h"
#include "store/views/NotEnoughChipsPopup.h"
#include "store/views/PaymentFailurePopupScript.h"
#include "store/views/PaymentSuccessPopupScript.h"
#include "store/views/StoreDropdown.h"
#include "store/views/StorePromoScript.h"
#include "store/views/StoreScript.h"

namespace store {

namespace {

// The one made already, without making it.
template <class T>
T* existing() {
    // Null both when nothing is live under the name and when the live object is of another type,
    // so callers need a single check.
    return dynamic_cast<T*>(shell::PrefabInstantiator::Instance().liveInstance(T::CLASSNAME));
}

}  // namespace

void StoreSceneViews::showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) {
    StoreScript* store = shell::PrefabInstantiator::Instance().getLoadedPopup<StoreScript>(1, true);
    if (!store)
        return;
    // The popup may have been made earlier and have newer siblings by now, so it is moved behind
    // them in the order each time.
    store->node().setAsLastSibling();
    if (openAnimated)
        store->showPopup(0);
    store->setData(shop);
    if (!openAnimated)
        store->fadeIn();
    // The currency choice shows with the store; it hides itself when the choice is off.
    if (StoreDropdown* dropdown = StoreDropdown::instance())
        dropdown->showDropDown(true);
}

bool StoreSceneViews::hasStore() const {
    return existing<StoreScript>() != nullptr;
}

// Data that arrives while no store is live is dropped, not kept for the next one.
void StoreSceneViews::setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) {
    if (StoreScript* store = existing<StoreScript>())
        store->setPromoData(promo);
}

bool StoreSceneViews::prepareStorePromo() {
    StorePromoScript* promo = shell::PrefabInstantiator::Instance().getLoadedPopup<StorePromoScript>(2, true);
    if (!promo)
        return false;
    // A live not-enough-chips popup is placed right after the sale popup, so with the sale at
    // index 4 it is given 5. Indexes count within one parent, hence the check that both share it.
    if (NotEnoughChipsPopup* notEnough = existing<NotEnoughChipsPopup>())
        if (notEnough->node().parent() == promo->node().parent())
            notEnough->node().setSiblingIndex(promo->node().siblingIndex() + 1);
    return true;
}

void StoreSceneViews::fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) {
    if (StorePromoScript* popup = existing<StorePromoScript>())
        popup->setPromoData(promo);
}

// False tells the caller that no sale popup has been prepared, so nothing was opened.
bool StoreSceneViews::showStorePromo() {
    StorePromoScript* popup = existing<StorePromoScript>();
    if (!popup)
        return false;
    popup->showPopup(0);
    return true;
}

bool StoreSceneViews::showPaymentSuccess(int64_t chips, int64_t offerChips) {
    PaymentSuccessPopupScript* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<PaymentSuccessPopupScript>(3, true);
    if (!popup)
        return false;
    popup->node().setSiblingIndex(3);
    // The amounts are set before the popup opens, so it does not open with old ones.
    popup->setChipValue(chips, offerChips);
    popup->showPopup(0);
    return true;
}

void StoreSceneViews::showPaymentFailure() {
    if (PaymentFailurePopupScript* popup =
            shell::PrefabInstantiator::Instance().getLoadedPopup<PaymentFailurePopupScript>(3, true))
        popup->showPopup(0);
}

void StoreSceneViews::showNotEnoughChips(int64_t minBuyIn) {
    NotEnoughChipsPopup* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<NotEnoughChipsPopup>(2, true);
    if (!popup)
        return;
    popup->setData(minBuyIn);
    popup->showPopup(0);
}

}  // namespace store
