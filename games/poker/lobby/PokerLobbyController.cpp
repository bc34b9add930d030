/*
 * Leads the player from a lobby button to a poker table, checking the chips against the table's
 * minimum buy-in on the way. Low stakes go straight to that check. High stakes take a detour: the
 * stake list is requested, its response is stored and fills the chooser, and the player's pick
 * comes back through selectedNoLimitTemplate. The methods share the messages stored in GameData
 * and the templateId and pokerMinBuyIn fields of PokerGameData, which the not-enough-chips popup
 * reads.
 */
#include "games/poker/lobby/PokerLobbyController.h"

#include "engine/Engine.h"
#include "games/poker/PokerGameData.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/NoLimit_BootSel.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayConstants.h"

namespace poker {

namespace {
namespace CM = CommonMessage;
using shell::GameConstants;
using shell::GamePlayConstants;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}
// Zero until the account details are stored, so a table with a positive minimum is refused before
// then.
int64_t accountChips() {
    const auto a = shell::GameData::instance().getSocketMessage<CM::AccountDetailResponse>();
    return a ? a->chipsStck : 0;
}
}  // namespace

// Null when the current controller is not the poker lobby, so callers must test the result.
PokerLobbyController* PokerLobbyController::Instance() {
    return dynamic_cast<PokerLobbyController*>(ParentController::Instance());
}

// Ids other than the two known ones are skipped, so the strip can be shorter than the list. The
// mega bonus tag is looked up by the item id, not by the button's name.
std::vector<lobby::PlayButtonData> PokerLobbyController::buttonsFor(const std::vector<int32_t>& items) {
    std::vector<lobby::PlayButtonData> buttons;
    for (const int32_t id : items) {
        lobby::PlayButtonData data;
        if (id == PokerGameData::PLAY_NOW)
            data.buttonName = GamePlayConstants::BTN_POKER_PLAYNOW;
        else if (id == PokerGameData::HIGH_STAKES)
            data.buttonName = GamePlayConstants::BTN_POKER_HIGH_STAKES;
        else
            continue;
        data.showMegaBonusTag = megaBonusTagOn(id, GameConstants::POKER_GAME_ID);
        buttons.push_back(std::move(data));
    }
    return buttons;
}

void PokerLobbyController::onEnable() {
    LobbyParentController::onEnable();
    // The logo and name banner are scene art this template leaves out; the strip fades in.
    LogoAnimFunc(nullptr, nullptr, "poker");
}

void PokerLobbyController::onSceneLoad(const Dictionary& loadData) {
    LobbyParentController::onSceneLoad(loadData);
    if (lobby::LobbyPlayerProfile* bar = lobby::LobbyPlayerProfile::instance())
        bar->updateChips(false);
    getPredefinedChatData();
    const auto& game = shell::GameData::instance();
    // A switch of games or a mega bonus only passes through the lobby: the table scene is asked
    // for at once, without a button click or the chip check of gotoGameTable.
    if (game.isSwitchGame || game.isMegaBonus)
        switchGameTable(GameConstants::POKER_GAME_SCENE);
    // The number popups report that they were opened from the poker lobby.
    login::NumberData::popupLocation = kNumberPopupLocation;
}

void PokerLobbyController::handleAccDetResponce(const CM::AccountDetailResponse& a) {
    LobbyParentController::handleAccDetResponce(a);
    const int64_t remaining =
        shell::GameData::instance().makeBonusTimeAbsolute(a.timeduration, engine().clock());
    shell::LobbyPopupRoles::instance().setLobbyBonusTime(remaining);
    if (lobby::LobbyPlayerProfile* bar = lobby::LobbyPlayerProfile::instance())
        bar->updateChips(false);
}

// Does nothing until both the item list and the strip exist. A list without ids sets an empty
// strip, which removes the need for a separate case.
void PokerLobbyController::addPlayNowButtons() {
    const auto list = shell::GameData::instance().getSocketMessage<CM::LobbyItemList>();
    lobby::PlayNowButtons* strip = playNowButtons();
    if (!list || !strip)
        return;
    strip->setButtons(buttonsFor(list->itemId.value_or(std::vector<int32_t>{})));
}

// An unknown name returns before the busy cursor goes on, since nothing would follow to turn it
// off.
void PokerLobbyController::playNowButtonClicked(const std::string& btnName) {
    int32_t index = 0;
    if (btnName == GamePlayConstants::BTN_POKER_PLAYNOW)
        index = PokerGameData::LOW_STAKES_TABLE;
    else if (btnName == GamePlayConstants::BTN_POKER_HIGH_STAKES)
        index = PokerGameData::HIGH_STAKES_TABLE;
    else
        return;
    services().busyCursor(true);
    gotoGameTable(index);
}

// High stakes ask for the stake chooser, so the template id of 0 is a placeholder until the player
// picks one.
void PokerLobbyController::gotoGameTable(int32_t tableIndex) {
    gotoGameTable(tableIndex, false, false, GamePlayConstants::OPTION_DEFAULT,
                  tableIndex == PokerGameData::HIGH_STAKES_TABLE, 0);
}

void PokerLobbyController::gotoGameTable(int32_t tableIndex, bool isPremium, bool /*showUserOption*/,
                                         int32_t tableType, bool showBootOptions, int32_t templateId) {
    PokerGameData& poker = PokerGameData::Instance();
    poker.templateId = templateId;
    services().busyCursor(true);
    // The cursor stays busy while the request is out, and handleNLBootRes turns it off. No chips
    // are checked yet, because the minimum depends on the stake picked.
    if (showBootOptions) {
        sendNLBootRequest(false, false);
        return;
    }
    const bool highStakes = tableIndex == PokerGameData::HIGH_STAKES_TABLE;
    const int64_t chips = accountChips();
    // The table index serves as the limit kind that getTemplateDetail compares with fixedLimit for
    // low stakes; for high stakes only the template id counts. Chips equal to the minimum are
    // enough: with a minimum of 5000, 4999 is refused and 5000 goes on.
    const int64_t need = getMinChipsRequired(tableIndex, isPremium, highStakes, templateId);
    if (chips < need) {
        if (!highStakes)
            services().track({"Lobby", "Display", "0", "PokerLowBalanceRegular", std::to_string(chips)});
        services().busyCursor(false);
        showStorePopup(true, false);
        return;
    }
    // getMinChipsRequired leaves pokerMinBuyIn alone when it finds no template, so the value of an
    // earlier table is cleared here.
    if (need == 0)
        poker.pokerMinBuyIn = 0;
    openGameTable(GameConstants::POKER_GAME_SCENE, tableIndex, tableType, templateId);
}

// Returns a copy, so the result stays valid when a newer message replaces the stored list. Empty
// entries are passed over, and a missing list gives the same nullopt as a missing template.
std::optional<CM::TemplateDetailResponse> PokerLobbyController::getTemplateDetail(int32_t tableType,
                                                                                  bool isPremium,
                                                                                  bool isHighStakes,
                                                                                  int32_t templateId) {
    const auto& game = shell::GameData::instance();
    if (isHighStakes) {
        const auto boots = game.getSocketMessage<CM::NLBootResponse>();
        if (boots && boots->getAllTemplate)
            for (const auto& t : *boots->getAllTemplate)
                if (t && t->templateID == templateId)
                    return *t;
        return std::nullopt;
    }
    const auto all = game.getSocketMessage<CM::GetAllTemplateResponse>();
    if (all && all->getAllTemplate)
        for (const auto& t : *all->getAllTemplate)
            if (t && t->fixedLimit == tableType && t->permium == isPremium)
                return *t;
    return std::nullopt;
}

// Besides returning the minimum, it records it in pokerMinBuyIn when a template is found. Zero can
// mean either a free table or an unknown template, and both let the player through.
int64_t PokerLobbyController::getMinChipsRequired(int32_t templateType, bool isPremium, bool isHighStakes,
                                                  int32_t templateId) {
    const auto t = getTemplateDetail(templateType, isPremium, isHighStakes, templateId);
    if (!t)
        return 0;
    PokerGameData::Instance().pokerMinBuyIn = t->minBuyin;
    return t->minBuyin;
}

void PokerLobbyController::handleNLBootRes(const CM::NLBootResponse& r) {
    if (r.gameId != GameConstants::POKER_GAME_ID || !r.getAllTemplate)
        return;
    // Stored before the chooser opens, because getTemplateDetail and stakeSplit look the picked
    // stake up in this message. A response for another game, or one without templates, has already
    // been left out, so it cannot replace a usable list.
    shell::GameData::instance().setSocketMessage(r);
    services().busyCursor(false);
    if (lobby::NoLimit_BootSel* chooser = noLimiBootSel())
        chooser->setNoLimitContent(r.getAllTemplate, r.eligibleTemplateId, "High Stakes- Choose Stake",
                                   r.megaBonusTemplate);
}

// With stakes 7 and 8 at minimums of 1000 and 5000 and 3000 chips, the result is
// "open:7:close:8:". With no stored list it is "open:close:".
std::string PokerLobbyController::stakeSplit(int64_t chips) {
    std::string open = "open:", close = "close:";
    const auto boots = shell::GameData::instance().getSocketMessage<CM::NLBootResponse>();
    if (boots && boots->getAllTemplate)
        for (const auto& t : *boots->getAllTemplate) {
            if (!t)
                continue;
            (t->minBuyin < chips ? open : close) += std::to_string(t->templateID) + ":";
        }
    return open + close;
}

void PokerLobbyController::selectedNoLimitTemplate(const CM::TemplateDetailResponse& t, bool isEligible) {
    PokerGameData& poker = PokerGameData::Instance();
    if (isEligible) {
        // showBootOptions is false here: true would request the stake list again instead of
        // opening the table. gotoGameTable still compares the chips with the minimum itself.
        gotoGameTable(PokerGameData::HIGH_STAKES_TABLE, false, false,
                      GamePlayConstants::OPTION_NO_LIMIT_NORMAL, false, t.templateID);
    } else {
        const int64_t chips = accountChips();
        services().track({"Lobby", std::to_string(t.templateID), stakeSplit(chips), "PokerLowBalanceHS",
                          std::to_string(chips)});
        // Must precede the popup, which takes its amount from this field.
        poker.pokerMinBuyIn = t.minBuyin;
        showNotEnoughChipsPopup();
    }
    // Replaces whatever gotoGameTable left in the field, including the zero it writes when the
    // stored list does not hold this template.
    poker.pokerMinBuyIn = t.minBuyin;
}

void PokerLobbyController::showNotEnoughChipsPopup() {
    openNotEnoughChips(PokerGameData::Instance().pokerMinBuyIn);
}

void PokerLobbyController::sendNLBootRequest(bool isVariation, bool recon) {
    LobbyParentController::sendNLBootRequest(GameConstants::POKER_GAME_ID, isVariation, recon);
}

}  // namespace poker
