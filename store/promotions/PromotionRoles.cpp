/*
 * Answers the shell's requests for promotion popups and lobby buttons by finding or creating their
 * prefabs through PrefabInstantiator. The class has no fields: widgets are looked up by class name
 * when a call needs them, so nothing here can hold a pointer to one that has gone. The calls that
 * set the bonus time, resume the lobby or hide something act only on widgets already live. The
 * target deal differs, since setting it also places its button when a layer is given.
 */
#include "store/promotions/PromotionRoles.h"

#include <algorithm>

#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/util/ConversionUtility.h"
#include "store/invites/ChipsAwardPopup.h"
#include "store/invites/FreeChipsLobbyBtn.h"
#include "store/invites/InviteFriendsScript.h"
#include "store/megabonus/MegaBonusGotBonus.h"
#include "store/news/AdhocBasePopup.h"
#include "store/news/AdhocIconScript.h"
#include "store/promotions/BonusWindow.h"
#include "store/promotions/ContextualDealRole.h"
#include "store/promotions/LobbyBonusScript.h"
#include "store/promotions/RateUsScript.h"
#include "store/promotions/ReturningBonusPopup.h"
#include "store/promotions/TargetDealPopupScript.h"
#include "store/promotions/TargetDealScript.h"
#include "store/views/BuyNowChipsScript.h"

namespace store {

namespace {

// Looks the widget up under its CLASSNAME, for example "lobbyBonusScript" for LobbyBonusScript.
// The cast gives null both when nothing is found and when the instance has another type, so
// callers need a single null test.
template <class T>
T* live() {
    return dynamic_cast<T*>(shell::PrefabInstantiator::Instance().liveInstance(T::CLASSNAME));
}

}  // namespace

void PromotionRoles::installAll() {
    shell::LobbyPopupRoles::install(std::make_unique<PromotionRoles>());
    shell::WidgetRoles& widgets = shell::WidgetRoles::instance();
    widgets.contextualDeal = std::make_unique<ContextualDealRole>();
    // Each slot owns its role through a unique_ptr, so the popup role is made once for each of the
    // two slots.
    widgets.contextualDealPopup = std::make_unique<ContextualDealPopupRole>();
    // The popup role picks the rummy lobby's own popup there.
    widgets.rummyLobbyContextualDealPopup = std::make_unique<ContextualDealPopupRole>();
}

bool PromotionRoles::bonusWindowShowing() const {
    const BonusWindow* window = BonusWindow::Instance();
    return window && window->isShown();
}

void PromotionRoles::showBonusWindow(int64_t bonusType, const std::string& message, int64_t chips,
                                     int64_t hammers, engine::Node* layer, float autoCloseSeconds,
                                     std::function<void()> closed) {
    // The single message becomes the first line and the other two stay empty, so both entry points
    // share the same fallback and callback handling.
    showBonusWindowWithLines(bonusType, {message, "", ""}, chips, hammers, layer, autoCloseSeconds,
                             std::move(closed));
}

void PromotionRoles::showBonusWindowWithLines(int64_t bonusType, const BonusLines& lines, int64_t chips,
                                              int64_t hammers, engine::Node* layer, float autoCloseSeconds,
                                              std::function<void()> closed) {
    shell::PopupLayer* popups = shell::PopupLayer::Instance();
    // The caller's layer wins, then popup layer 1. With neither there is no parent, and the
    // request ends in the same branch as a missing template.
    engine::Node* parent = layer ? layer : (popups ? popups->layer(1) : nullptr);
    BonusWindow* window =
        parent ? shell::PrefabInstantiator::Instance().getLoadedPrefab<BonusWindow>(parent, false) : nullptr;
    if (!window) {
        // Without its template the window cannot show; the queue goes on as if it had closed.
        shell::ControllerServices::instance().log("BonusWindow : no window for bonus type " +
                                                  std::to_string(bonusType));
        // The callback may be empty, so it is tested before the call. It runs at once here, before
        // this method returns, and not after autoCloseSeconds.
        if (closed)
            closed();
        return;
    }
    // The texts and the close callback are set before showPopup, so the window opens complete and
    // a close finds its callback already in place.
    window->setData(static_cast<int32_t>(bonusType), lines.h1, lines.h2, lines.h3, chips, hammers);
    window->setPopupCloseCallback(std::move(closed));
    window->showPopup(autoCloseSeconds);
}

void PromotionRoles::showRateUs() {
    RateUsScript* popup = live<RateUsScript>();
    // A popup already on screen is left as it is. A live but hidden one is shown again, and only
    // when there is none is a new one made on popup layer 1.
    if (popup && popup->isShown())
        return;
    if (!popup)
        popup = shell::PrefabInstantiator::Instance().getLoadedPopup<RateUsScript>(1, false);
    if (popup)
        popup->showPopup(0);
}

void PromotionRoles::hideRateUs() {
    if (RateUsScript* popup = live<RateUsScript>(); popup && popup->isShown())
        popup->hidePopup();
}

void PromotionRoles::placeLobbyBonus(engine::Node* layer) {
    if (layer)
        shell::PrefabInstantiator::Instance().getLoadedPrefab<LobbyBonusScript>(layer, true);
}

void PromotionRoles::setLobbyBonusTime(int64_t millis) {
    if (LobbyBonusScript* button = live<LobbyBonusScript>())
        button->setBonusTime(millis);
}

void PromotionRoles::onLobbyResume(int64_t pauseTime) {
    // The two widgets are looked up separately, so the pause reaches either one even when the
    // other is not in the lobby.
    if (LobbyBonusScript* button = live<LobbyBonusScript>())
        button->onAppResume(pauseTime);
    if (TargetDealScript* deal = live<TargetDealScript>())
        deal->onAppResume(pauseTime);
}

namespace {
// The deal's button under the layer and its popup on popup layer 2, each linked to the other.
// A button made here stays hidden until a deal fills it.
TargetDealScript* placedTargetDeal(engine::Node* layer) {
    auto& prefabs = shell::PrefabInstantiator::Instance();
    TargetDealScript* script = live<TargetDealScript>();
    // A live button is kept and the layer ignored, so repeated calls do not add a second one. With
    // no button and no layer the result is null.
    if (!script && layer) {
        script = prefabs.getLoadedPrefab<TargetDealScript>(layer, true);
        // Only a button made by this call is hidden; doing it for a live one would take a running
        // deal off the lobby.
        if (engine::Node* button = script ? script->parts().dealBtn.get() : nullptr)
            button->setActive(false);
    }
    if (!script)
        return nullptr;
    // The link is tested on each call, not just when the button is made, so a popup that could not
    // be had earlier is tried again. A live popup is reused before a new one is made.
    if (!script->popupScript) {
        TargetDealPopupScript* popup = live<TargetDealPopupScript>();
        if (!popup)
            popup = prefabs.getLoadedPopup<TargetDealPopupScript>(2, false);
        script->popupScript = popup;
        if (popup)
            popup->targetDealScript = script;
    }
    return script;
}
}  // namespace

// The result tells whether the button can be seen, not whether it exists. A button just made gives
// false because it starts hidden, and so does one below an inactive parent.
bool PromotionRoles::placeTargetDeal(engine::Node* layer) {
    const TargetDealScript* script = placedTargetDeal(layer);
    const engine::Node* button = script ? script->parts().dealBtn.get() : nullptr;
    return button && button->activeInHierarchy();
}

void PromotionRoles::setTargetDeal(const CommonMessage::TargetDealConfigResponse& deal, engine::Node* layer) {
    if (TargetDealScript* script = placedTargetDeal(layer))
        script->setData(deal);
}

void PromotionRoles::hideTargetDealButton() {
    // The button goes through onDealEnded instead of having its node switched off here, so the
    // script handles the end of the deal itself.
    if (TargetDealScript* script = live<TargetDealScript>())
        script->onDealEnded();
}

bool PromotionRoles::targetDealShowing() const {
    const TargetDealScript* script = live<TargetDealScript>();
    return script && script->popupOpen();
}

void PromotionRoles::openTargetDeal() {
    if (TargetDealScript* script = live<TargetDealScript>())
        script->openAnimation();
}

void PromotionRoles::showReturningBonus(const CommonMessage::ReturningBonusResponse& response, int popupLayer,
                                        int siblingIndex) {
    ReturningBonusPopup* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<ReturningBonusPopup>(popupLayer, false);
    if (!popup)
        return;
    // The index is clamped before the cast, because -1 turned into size_t would be a huge
    // position; here it becomes 0, the first place.
    popup->node().setSiblingIndex(static_cast<std::size_t>(std::max(siblingIndex, 0)));
    popup->setData(response);
    popup->showPopup(0);
}

void PromotionRoles::showMegaBonusGotBonus(int32_t gid, int64_t rewardAmt) {
    MegaBonusGotBonus::showFor(gid, rewardAmt);
}

void PromotionRoles::showInviteFriendBonus(int64_t bonusAmt) {
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<BonusPopUpIFScript>(3, false);
    if (!popup)
        return;
    popup->node().setAsLastSibling();
    // The formatter is given a double, which holds whole amounts exactly up to 9007199254740992 (2
    // to the power 53).
    popup->setAmount(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(bonusAmt)));
    popup->showPopup(0);
}

void PromotionRoles::placeFreeChipsButton(engine::Node* layer) {
    if (layer)
        shell::PrefabInstantiator::Instance().getLoadedPrefab<FreeChipsLobbyBtn>(layer, true);
}

void PromotionRoles::placeBuyNowButton(engine::Node* layer) {
    if (layer)
        shell::PrefabInstantiator::Instance().getLoadedPrefab<BuyNowChipsScript>(layer, true);
}

void PromotionRoles::placeInviteFriends() {
    // The popup is only requested here; this method does not go on to call showPopup as the bonus
    // popups above do.
    shell::PrefabInstantiator::Instance().getLoadedPopup<InviteFriendsScript>(1, false);
}

void PromotionRoles::placeAdhocIcon(engine::Node* layer) {
    auto& prefabs = shell::PrefabInstantiator::Instance();
    AdhocIconScript* icon = live<AdhocIconScript>();
    if (!icon && layer)
        icon = prefabs.getLoadedPrefab<AdhocIconScript>(layer, true);
    // Asked only with a message stored: an icon that hid itself for want of one comes back.
    if (icon)
        icon->node().setActive(true);
    // The popup is prepared even when there is no icon. The open and close point is set on each
    // call, so a newly made icon replaces the earlier one as the point.
    AdhocBasePopup* popup = live<AdhocBasePopup>();
    if (!popup)
        popup = prefabs.getLoadedPopup<AdhocBasePopup>(2, false);
    // The popup grows out of the icon and shrinks back into it.
    if (popup && icon)
        popup->setOpenClosePoint(&icon->node());
}

void PromotionRoles::openAdhocPopup() {
    // This also works when placeAdhocIcon has not run: the popup is made on demand, but no icon is
    // set as its open and close point here. One already showing is not opened again.
    AdhocBasePopup* popup = live<AdhocBasePopup>();
    if (!popup)
        popup = shell::PrefabInstantiator::Instance().getLoadedPopup<AdhocBasePopup>(2, false);
    if (popup && !popup->isShown())
        popup->showPopup(0);
}

}  // namespace store
