/*
 * Turns the server's item ids into play buttons and takes a press of the play button to the
 * twenty-nine table scene. The press runs from playNowButtonClicked through the short
 * gotoGameTable, which fills in defaults, to the long one, which finds a template, compares its
 * minimum buy-in with the account's chips and switches scene. Item list, templates and account are
 * read from the messages held by GameData, so the code copes with each of them being absent.
 */
#include "lobby/TwentyNineLobbyController.h"

#include <any>

#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/util/GamePlayConstants.h"

namespace lobby {

namespace {
namespace CM = CommonMessage;
using shell::GamePlayConstants;
}  // namespace

TwentyNineLobbyController* TwentyNineLobbyController::Instance() {
    // Null when the current parent controller is not of this type, so callers must check the
    // result.
    return dynamic_cast<TwentyNineLobbyController*>(ParentController::Instance());
}

std::vector<PlayButtonData> TwentyNineLobbyController::buttonsFor(const std::vector<int32_t>& items) {
    std::vector<PlayButtonData> buttons;
    for (int32_t item : items) {
        // Ids outside these four give no button, and a repeated id gives a repeated button: items
        // 1, 5, 8 become the play-now and private buttons, in that order.
        const char* name = item == 1   ? GamePlayConstants::BTN_PLAYNOW
                           : item == 2 ? GamePlayConstants::BTN_NOLIMIT
                           : item == 8 ? GamePlayConstants::BTN_PRIVATE
                           : item == 9 ? GamePlayConstants::BTN_VARIATIONSLOBBY
                                       : nullptr;
        if (!name)
            continue;
        PlayButtonData data;
        data.buttonName = name;
        buttons.push_back(std::move(data));
    }
    return buttons;
}

void TwentyNineLobbyController::handleAccDetResponce(const CM::AccountDetailResponse& account) {
    LobbyParentController::handleAccDetResponce(account);
    shell::LobbyPopupRoles::instance().setLobbyBonusTime(account.timeduration);
}

void TwentyNineLobbyController::addPlayNowButtons() {
    const auto list = shell::GameData::instance().getSocketMessage<CM::LobbyItemList>();
    PlayNowButtons* strip = playNowButtons();
    // The strip keeps its present buttons when there is no list; a list without itemId still
    // passes and sets an empty row.
    if (!list || !strip)
        return;
    strip->setButtons(buttonsFor(list->itemId.value_or(std::vector<int32_t>{})));
}

void TwentyNineLobbyController::playNowButtonClicked(const std::string& btnName) {
    if (btnName == GamePlayConstants::BTN_PLAYNOW)
        gotoGameTable(GamePlayConstants::NORMAL_GAME);
}

void TwentyNineLobbyController::gotoGameTable(int32_t tableIndex) {
    gotoGameTable(tableIndex, false, false, GamePlayConstants::OPTION_DEFAULT, false, 0);
}

void TwentyNineLobbyController::gotoGameTable(int32_t tableIndex, bool isPremium, bool /*showUserOption*/,
                                              int32_t tableType, bool /*showBootOptions*/,
                                              int32_t templateId) {
    auto& services = shell::ControllerServices::instance();
    shell::TeenPattiGameData::instance().templateId = templateId;
    // The cursor goes busy before the chips test, so the path that stays in the lobby has to
    // release it.
    services.busyCursor(true);
    const auto t = getTemplateDetail(GamePlayConstants::NORMAL_GAME, isPremium, false, templateId);
    // Without a template the minimum is 0, and without an account the balance is 0. A minimum of
    // 500 with no account therefore stays in the lobby, while 0 against 0 goes through.
    const int64_t min = t ? t->minBuyin : 0;
    const auto account = shell::GameData::instance().getSocketMessage<CM::AccountDetailResponse>();
    const int64_t chips = account ? account->chipsStck : 0;
    // A short balance stays in the lobby, without the store or a message.
    if (chips < min) {
        services.busyCursor(false);
        return;
    }
    // std::any_cast needs the exact stored type, so the table scene must read these three values
    // as int32_t.
    shell::BaseController::SwitchScene(
        shell::GameConstants::TWENTYNINE_GAME_SCENE,
        Dictionary{{GamePlayConstants::TABLE_INDEX, std::any(tableIndex)},
                   {GamePlayConstants::USER_SELECTED_TABLE_TYPE, std::any(tableType)},
                   {GamePlayConstants::USER_SELECTED_TEMPLATE_ID, std::any(templateId)}});
}

std::optional<CM::TemplateDetailResponse> TwentyNineLobbyController::getTemplateDetail(int32_t tableType,
                                                                                       bool isPremium, bool,
                                                                                       int32_t) const {
    const auto all = shell::GameData::instance().getSocketMessage<CM::GetAllTemplateResponse>();
    if (!all || !all->getAllTemplate)
        return std::nullopt;
    // The first match in list order wins, and null entries are skipped.
    for (const auto& t : *all->getAllTemplate)
        if (t && t->fixedLimit == tableType && t->permium == isPremium)
            return *t;
    return std::nullopt;
}

}  // namespace lobby
