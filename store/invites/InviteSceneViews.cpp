/*
 * Turns the scene controllers' invite calls into popups taken from the PrefabInstantiator. The two
 * show methods load their popup when needed and do nothing if none comes back, while clearing the
 * claim touches only an enter-code popup that is already live.
 */
#include "store/invites/InviteSceneViews.h"

#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "store/invites/ChipsAwardPopup.h"
#include "store/invites/EnterCodePopUpIF.h"
#include "store/invites/InviteFriendsScript.h"

namespace store {

void InviteSceneViews::showInviteFriends(const InviteFriends& data) {
    if (auto* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<InviteFriendsScript>(1, false))
        popup->show(data);
}

void InviteSceneViews::showChipsAdded(const std::string& chipsText) {
    auto* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<SuccessfullChipsAddedPopUpIF>(1, false);
    if (!popup)
        return;
    popup->node().setAsLastSibling();
    // The amount is set before the popup opens, so it does not appear with an earlier award's
    // text.
    popup->setAmount(chipsText);
    popup->showPopup(0);
}

void InviteSceneViews::clearClaimRefBonus() {
    if (auto* popup = dynamic_cast<EnterCodePopUpIF*>(
            shell::PrefabInstantiator::Instance().liveInstance(EnterCodePopUpIF::CLASSNAME)))
        popup->ClearClaimRefBonus();
}

}  // namespace store
