/*
 * Finds or creates the deal button and popup of the current scene and forwards the role's calls to
 * the button's script. Each call of ContextualDealRole goes through placed(), so even hiding or
 * handing over data can create the widget first. placed() returns a live, active script as it is;
 * otherwise it loads one into the scene's layer and links it with the popup that fits the scene.
 */
#include "store/promotions/ContextualDealRole.h"

#include "engine/Node.h"
#include "lobby/LobbyParentController.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "store/promotions/ContextualDealPopup.h"
#include "store/promotions/ContextualDealScript.h"
#include "store/promotions/RummyLobbyContextualDealPopup.h"
#include "table/flow/GameParentController.h"

namespace store {

namespace {

bool inRummyLobby() {
    // The scene lookup is a callable that may be unset, which counts as not being in the rummy
    // lobby.
    const auto& scene = shell::GamePlayUtils::instance().currentSceneIndex;
    return scene && scene() == shell::GameConstants::QZ_LOBBY_SCENE;
}

engine::Node* dealLayer() {
    // The table is asked first, so its layer wins if both controllers exist. With neither there is
    // nowhere to place the button, and placed() gives null.
    if (table::GameParentController* table = table::GameParentController::Instance())
        return table->layers().layer2.get();
    if (lobby::LobbyParentController* lobby = lobby::LobbyParentController::Instance())
        return lobby->layers().layer1.get();
    return nullptr;
}

}  // namespace

store::ContextualDealPopup* ContextualDealRole::popupOfScene(bool isActive) {
    auto& prefabs = shell::PrefabInstantiator::Instance();
    if (inRummyLobby())
        return prefabs.getLoadedPopup<RummyLobbyContextualDealPopup>(3, isActive);
    return prefabs.getLoadedPopup<store::ContextualDealPopup>(1, isActive);
}

store::ContextualDealScript* ContextualDealRole::placed() {
    auto& prefabs = shell::PrefabInstantiator::Instance();
    auto* existing = dynamic_cast<store::ContextualDealScript*>(
        prefabs.liveInstance(store::ContextualDealScript::CLASSNAME));
    // A script whose node is inactive, as after hide(), is not returned here; it goes on to the
    // loading and linking below.
    if (existing && existing->node().activeInHierarchy())
        return existing;
    engine::Node* layer = dealLayer();
    if (!layer)
        return nullptr;
    store::ContextualDealScript* script = prefabs.getLoadedPrefab<store::ContextualDealScript>(layer, true);
    if (!script)
        return nullptr;
    // The popup is made hidden; a shown one is left as it is.
    store::ContextualDealPopup* popup = dynamic_cast<store::ContextualDealPopup*>(prefabs.liveInstance(
        inRummyLobby() ? RummyLobbyContextualDealPopup::CLASSNAME : store::ContextualDealPopup::CLASSNAME));
    if (!popup)
        popup = popupOfScene(false);
    // Linked both ways: the script fills and shows the popup, and the popup reports buys and
    // closes to the script. The popup may be null, and the script checks for that before using it.
    script->popup = popup;
    if (popup)
        popup->contextualDealScript = script;
    return script;
}

void ContextualDealRole::show() {
    placed();
}

void ContextualDealRole::hide() {
    if (store::ContextualDealScript* script = placed())
        script->node().setActive(false);
}

void ContextualDealRole::setData(const CommonMessage::DealContextConfig& config) {
    if (store::ContextualDealScript* script = placed())
        script->setData(config);
}

void ContextualDealRole::setHidePopup(bool isHide) {
    if (store::ContextualDealScript* script = placed())
        script->setHidePopup(isHide);
}

void ContextualDealRole::setDealButtonVisible(bool visible) {
    if (store::ContextualDealScript* script = placed())
        script->showDealButton(visible);
}

void ContextualDealPopupRole::hide() {
    store::ContextualDealPopup* popup = ContextualDealRole::popupOfScene(false);
    if (popup && popup->isShown())
        popup->HidePopupWithoutAnim();
}

void PromotionSceneViews::setDealButtonVisible(bool visible) {
    // The call is not part of the shell's role interface, so the registered role is cast down; an
    // unset role or one of another type leaves the button unchanged.
    if (auto* role = dynamic_cast<ContextualDealRole*>(shell::WidgetRoles::instance().contextualDeal.get()))
        role->setDealButtonVisible(visible);
}

}  // namespace store
