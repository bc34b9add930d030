/*
 * Ties each template path to the asset bundle it belongs to and to the function that builds it,
 * for the store, promotions, invites and news. The builders are only handed over here, not called,
 * so registering creates no nodes. It has to run before anything asks for one of these paths. The
 * paths are plain text that the compiler can't check, so a changed letter shows up only when a
 * popup or button is asked for.
 */
#include "store/StoreTemplates.h"

#include "engine/Templates.h"
#include "shell/assets/GameLoaderConstants.h"
#include "store/invites/ChipsAwardPopup.h"
#include "store/invites/EnterCodePopUpIF.h"
#include "store/invites/FreeChipsLobbyBtn.h"
#include "store/invites/InviteFriendsScript.h"
#include "store/megabonus/MegaBonusGotBonus.h"
#include "store/megabonus/MegaBonusPopUp.h"
#include "store/news/AdhocBasePopup.h"
#include "store/news/AdhocIconScript.h"
#include "store/promotions/BonusWindow.h"
#include "store/promotions/ContextualDealPopup.h"
#include "store/promotions/ContextualDealScript.h"
#include "store/promotions/LobbyBonusScript.h"
#include "store/promotions/RateUsScript.h"
#include "store/promotions/ReturningBonusPopup.h"
#include "store/promotions/RummyLobbyContextualDealPopup.h"
#include "store/promotions/TargetDealPopupScript.h"
#include "store/promotions/TargetDealScript.h"
#include "store/switchbonus/SwitchGameBonusPopup.h"
#include "store/switchbonus/SwitchGameGotBonusPopup.h"
#include "store/views/BuyNowChipsScript.h"
#include "store/views/NotEnoughChipsPopup.h"
#include "store/views/PaymentFailurePopupScript.h"
#include "store/views/PaymentSuccessPopupScript.h"
#include "store/views/StorePromoScript.h"
#include "store/views/StoreScript.h"

namespace store {

void StoreTemplates::registerAll(engine::Templates& templates) {
    // Every template below goes under this one bundle name, so a template that moves to another
    // bundle needs its own name in its line.
    const std::string common = shell::GameLoaderConstants::kCommonAssetBundleName;
    templates.add("Prefabs/Common/Popups/store/store", common, StoreScript::build, false);
    templates.add("Prefabs/Common/Popups/store/StorePromoPopup", common, StorePromoScript::build, false);
    templates.add("Prefabs/Common/Popups/TransactionSuccessful", common, PaymentSuccessPopupScript::build,
                  false);
    templates.add("Prefabs/Common/Popups/TransactionFailed", common, PaymentFailurePopupScript::build, false);
    templates.add("Prefabs/Common/Popups/notEnoughChipsPrefab", common, NotEnoughChipsPopup::build, false);
    // The last argument is left to its default for the items that sit in a lobby or game scene,
    // such as this one, while the popups pass false. A new template should follow the entries of
    // its own kind.
    templates.add("Prefabs/Common/Lobby/BuyNowGrp", common, BuyNowChipsScript::build);
    // The promotions.
    templates.add("Prefabs/Common/Popups/BonusPopup", common, BonusWindow::build, false);
    templates.add("Prefabs/Common/Lobby/BonusItem", common, LobbyBonusScript::build);
    templates.add("Prefabs/Common/Popups/RatingPopup", common, RateUsScript::build, false);
    // The folder does not decide the last argument: this path lies under Lobby, yet it is a popup
    // and passes false.
    templates.add("Prefabs/Common/Lobby/ReturningBonusPopup", common, ReturningBonusPopup::build, false);
    templates.add("Prefabs/Common/Lobby/TargetedDealFeature", common, TargetDealScript::build);
    templates.add("Prefabs/Common/Popups/targetdealpopup", common, TargetDealPopupScript::build, false);
    // Capitals differ between neighbours: "Contextualdeal" here, "ContextualDeal" in the next
    // path. Both spellings are part of the paths and must stay as they are.
    templates.add("Prefabs/Common/Game/ContextualdealFeature", common, ContextualDealScript::build);
    templates.add("Prefabs/Common/Game/ContextualDealPopup", common, ContextualDealPopup::build, false);
    templates.add("Prefabs/Common/Popups/RummyLobbyContextualDealPopup", common,
                  RummyLobbyContextualDealPopup::build, false);
    templates.add("Prefabs/Common/Popups/MegaBonusPopup", common, MegaBonusPopUp::build, false);
    // The path comes from the class's own constant, so code that uses the constant can't drift
    // from this entry.
    templates.add(MegaBonusGotBonus::kTemplatePath, common, MegaBonusGotBonus::build, false);
    // This path and the next are bare names without the Prefabs folders, so a request has to use
    // the bare name too.
    templates.add("SwitchGameBonusPopup", common, SwitchGameBonusPopup::build, false);
    templates.add("SwitchGameGotBonusPopup", common, SwitchGameGotBonusPopup::build, false);
    // The invites and referral codes.
    const std::string invites = "Prefabs/Common/Popups/InviteFriends/";
    templates.add(invites + "InviteFriendsPopUpIF", common, InviteFriendsScript::build, false);
    templates.add(invites + "EnterCodePopUpIF", common, EnterCodePopUpIF::build, false);
    // This class and BonusPopUpIFScript share one layout builder and differ in their title and in
    // the scenes where they show a game's own chip.
    templates.add(invites + "SuccessfullChipsAddedPopUpIF", common, SuccessfullChipsAddedPopUpIF::build,
                  false);
    templates.add(invites + "BonusPopUpIF", common, BonusPopUpIFScript::build, false);
    // The joined path is "Prefabs/Common/Popups/InviteFriends/FreeChips". It is a lobby button in
    // spite of the Popups folder, so it takes the default last argument.
    templates.add(invites + "FreeChips", common, FreeChipsLobbyBtn::build);
    // The ad-hoc news.
    templates.add("Prefabs/Common/Lobby/AdhocZoom", common, AdhocBasePopup::build, false);
    templates.add("Prefabs/Common/Lobby/AdhocIcon", common, AdhocIconScript::build);
}

}  // namespace store
