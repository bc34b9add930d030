/*
 * Applies account, bonus, help, resume and switch-offer events to the table's views, working
 * through the controller behind `t_`. Several handlers take their data from the stored message,
 * through `stored<>()`, not from an argument, so the message has to be in the store before they
 * run; without it they skip that step. Where the scene controller has a handler of its own, that
 * one runs first and the table's additions follow, except for the switch offer, which is stored
 * beforehand. The action cards, bonus, side show, chip and pot views are used without a null
 * check, so they must exist before these handlers are called.
 */
#include "games/teenpatti/flow/TeenpattiTableServices.h"

#include <vector>
#include "engine/AmountMath.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/teenpatti/flow/TeenpattiFlow.h"
#include "games/teenpatti/flow/TeenpattiTurns.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameBonusResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/InfoHelp.h"
#include "games/teenpatti/views/NolimitCountPopup.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/media/AudioPlayer.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/roles/PromotionViews.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/widgets/GameHeader.h"

namespace teenpatti {

namespace {

using Table = TeenpattiGameController;
using namespace flow;

}  // namespace

// The argument is ignored and the stored copy is changed in place. The clock is added on each
// call, so a second run on the same stored message would push the time forward twice.
void TeenpattiTableServices::handleAccDetResponce(const CM::AccountDetailResponse& /*acr*/) {
    // The stored message is the one later readers see: its time becomes absolute there.
    if (const auto account = stored<CM::AccountDetailResponse>())
        account->timeduration =
            engine::AmountMath::add(account->timeduration, t_.engine().clock().localMillisSince0001());
    // Comes after the conversion, so that a refresh reading the stored message finds the absolute
    // time.
    t_.views_.actionCards->updateData();
}

void TeenpattiTableServices::onABFeatures(const CM::ABFeatures& abFeatures) {
    // Naming the base class bypasses virtual dispatch, so the scene controller's own version runs
    // here.
    t_.GameParentController::onABFeatures(abFeatures);
    t_.views_.actionCards->showTotalFCountDisplay(true);
}

// Only a variation reply flagged as `recon` for this game id gets through. The reply is then
// matched against the template id of the stored table info, so without that info the shared
// template stays as it was.
void TeenpattiTableServices::handleNLBootRes(const CM::NLBootResponse& nlBootResponse) {
    if (nlBootResponse.gameId != shell::GameConstants::QXT_GAME_ID || !nlBootResponse.variation ||
        !nlBootResponse.recon)
        return;
    if (const auto info = stored<TM::TableInfo>())
        shell::TeenPattiGameData::instance().variationTemplateDetailResponse =
            t_.getSelectedVariationTemplate(info->templateId, nlBootResponse);
}

void TeenpattiTableServices::handleClaimNoLimitBonusResponse() {
    claimNoLimitBonusLogic(true);
}

void TeenpattiTableServices::claimNoLimitBonusLogic(bool isServer) {
    if (const auto response = stored<CM::ClaimNoLimitBonusResponse>())
        t_.views_.noLimitBonus->onMessage(isServer, *response);
}

// `bonusMessage` becomes the last of three lines, below two fixed ones.
void TeenpattiTableServices::showLobbyBonosWindow(int32_t bonusType, const std::string& bonusMessage,
                                                  int64_t chipsVal, int64_t hammer) {
    shell::LobbyPopupRoles::instance().showBonusWindowWithLines(
        bonusType, {"CONGRATS !", "You've got", bonusMessage}, chipsVal, hammer, nullptr,
        Table::kBonusAutoCloseSeconds, nullptr);
}

void TeenpattiTableServices::showBonusCountLeft(int32_t count) {
    NolimitCountPopup* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<NolimitCountPopup>(1, false);
    // The popup is only looked up among the loaded ones; if it is not there, the count is not
    // shown at all.
    if (!popup)
        return;
    popup->setCount(count);
    popup->forceShowPopup(0);
}

void TeenpattiTableServices::showInfoPopup(float autoCloseTimeInSeconds) {
    shell::GameLoader* loader = shell::GameLoader::Instance();
    if (!loader)
        return;
    using Loader = shell::GameLoader;
    // Loading finishes later, so the callback holds a reference it can test for null instead of
    // relying on `this` or `t_`.
    engine::Ref<TeenpattiGameController> self(&t_);
    auto opened = [self, autoCloseTimeInSeconds](Loader::Cat, Loader::LoadStatus status) {
        TeenpattiGameController* table = self.get();
        if (!table || status != Loader::LoadStatus::k_eLoaded)
            return;
        InfoHelp* help = shell::PrefabInstantiator::Instance().getLoadedPopup<InfoHelp>(1, false);
        if (!help)
            return;
        const table::GameHeader* bar = table->header();
        // Without a header or an info button the popup still opens, with its open and close point
        // left unset here.
        if (const engine::Button* info = bar ? bar->InfoButton() : nullptr)
            help->setOpenClosePoint(&info->node());
        help->forceShowPopup(autoCloseTimeInSeconds);
    };
    const auto result =
        loader->loadAssetsAsync(Loader::Cat::k_eTeenpattiHelpAssets, nullptr, std::move(opened));
    // Reports a load that `loadAssetsAsync` refuses; a load that ends in another status is dropped
    // silently by the callback.
    if (!result.ok())
        t_.writeWarning(std::string(Table::kClassName) + " : showInfoPopup : " + result.error());
}

void TeenpattiTableServices::handleContextualdeal(const CM::DealContextConfig& dealContextConfig) {
    t_.showDealForThisTable(dealContextConfig);
}

void TeenpattiTableServices::showMegaBonusView() {
    t_.GameParentController::showMegaBonusView();
    // Against the screen's left edge, its foot on the table's middle line.
    shell::MegaBonusView* view = t_.megaBonusView();
    const engine::Node* node = view ? view->node() : nullptr;
    if (!node)
        return;
    const engine::Vec2 size = node->rectSize();
    // Half the size is added because the position is the view's centre: a 200 by 100 view with
    // `LEFT_END` at -640 would go to (-540, 50).
    t_.placeMegaBonusView({size.x / 2 + static_cast<float>(GameData::LEFT_END), size.y / 2});
}

// Null while the user's seat has no view, so callers must check the result.
engine::Node* TeenpattiTableServices::balanceChip() {
    const auto& seat = t_.views_.seats[GamePlayConstants::MY_SEAT_POS];
    return seat ? seat->balanceNode() : nullptr;
}

void TeenpattiTableServices::onAppResume(int64_t pauseTime) {
    t_.GameParentController::onAppResume(pauseTime);
    for (auto& seat : t_.views_.seats)
        seat->fixTurn(pauseTime);
    t_.views_.sideShow->onAppResume(pauseTime);
    t_.turns_->killshowShowAnimation();
    // Chip animations are stopped before the pot is handed its own `newValue`, so none is still
    // running when the pot is set.
    t_.views_.chips->KillAnim();
    t_.views_.pot->addBetToPot(t_.views_.pot->newValue, false);
    for (auto& seat : t_.views_.seats)
        seat->killPlayerViewCardAnimations();
}

void TeenpattiTableServices::onSwitchPopupRes(const TM::SwitchPopUpResponse& response) {
    // The base handler below takes no argument, so the offer has to be in the store before it is
    // called.
    GameData::instance().setSocketMessage(response);
    t_.switchMinMade_ = true;
    // The table's minimised button and popup, from the offer just stored.
    t_.GameParentController::onSwitchPopupRes();
}

void TeenpattiTableServices::onSwitchGameBonusResponse(const TM::SwitchGameBonusResponse& response) {
    // A response without text is shown with an empty one.
    t_.showSwitchGameGotBonus(response.reward, response.text.value_or(""), 5);
}

}  // namespace teenpatti
