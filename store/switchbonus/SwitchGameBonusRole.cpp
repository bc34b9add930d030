/*
 * Forwards the calls on the tables' switch-bonus widget to the popup on layer 1, which is looked
 * up for each call rather than kept. When the lookup gives null, the call does nothing. Installing
 * assigns this role and the credit role to WidgetRoles, replacing whatever was set there.
 */
#include "store/switchbonus/SwitchGameBonusRole.h"

#include <memory>

#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/roles/WidgetRoles.h"
#include "store/switchbonus/SwitchGameBonusPopup.h"
#include "store/switchbonus/SwitchGameGotBonusRole.h"

namespace store {

namespace {
store::SwitchGameBonusPopup* popupOnLayer1() {
    return shell::PrefabInstantiator::Instance().getLoadedPopup<store::SwitchGameBonusPopup>(1, false);
}
}  // namespace

void SwitchGameBonusRole::SetData(const shell::SwitchTableDetailCommon& offer) {
    if (store::SwitchGameBonusPopup* popup = popupOnLayer1()) {
        popup->node().setAsLastSibling();
        popup->SetData(offer);
    }
}

void SwitchGameBonusRole::showPopup(float autoCloseSeconds) {
    if (store::SwitchGameBonusPopup* popup = popupOnLayer1())
        popup->showPopup(autoCloseSeconds);
}

// The store:: prefix matters in these methods: the bare name would find the shell base class. A
// null or differently typed instance fails the cast and nothing is hidden.
void SwitchGameBonusRole::hide() {
    if (auto* popup = dynamic_cast<store::SwitchGameBonusPopup*>(
            shell::PrefabInstantiator::Instance().liveInstance(store::SwitchGameBonusPopup::CLASSNAME)))
        popup->hidePopup();
}

void SwitchGameBonusRole::install() {
    shell::WidgetRoles::instance().switchGameBonusPopup = std::make_unique<SwitchGameBonusRole>();
    shell::WidgetRoles::instance().switchGameGotBonusPopup = std::make_unique<SwitchGameGotBonusRole>();
}

}  // namespace store
