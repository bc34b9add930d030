/*
 * Forwards the calls on the tables' bonus-credit widget to the popup on layer 1, looking it up for
 * each call and doing nothing when there is none.
 */
#include "store/switchbonus/SwitchGameGotBonusRole.h"

#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "store/switchbonus/SwitchGameGotBonusPopup.h"

namespace store {

namespace {
store::SwitchGameGotBonusPopup* popupOnLayer1() {
    return shell::PrefabInstantiator::Instance().getLoadedPopup<store::SwitchGameGotBonusPopup>(1, false);
}
}  // namespace

void SwitchGameGotBonusRole::setData(int64_t reward, const std::string& text) {
    if (store::SwitchGameGotBonusPopup* popup = popupOnLayer1())
        popup->setData(reward, text);
}

void SwitchGameGotBonusRole::showPopup(float autoCloseSeconds) {
    if (store::SwitchGameGotBonusPopup* popup = popupOnLayer1())
        popup->showPopup(autoCloseSeconds);
}

// Looks up the live instance by class name instead of asking for layer 1. The store:: prefix is
// needed because the bare name means the shell base class here.
void SwitchGameGotBonusRole::hide() {
    if (auto* popup = dynamic_cast<store::SwitchGameGotBonusPopup*>(
            shell::PrefabInstantiator::Instance().liveInstance(store::SwitchGameGotBonusPopup::CLASSNAME)))
        popup->hidePopup();
}

}  // namespace store
