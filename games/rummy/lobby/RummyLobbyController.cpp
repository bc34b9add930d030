/*
 * Runs the rummy lobby from scene load to the moment a table opens. Server messages are kept in
 * the shared GameData store, so handlers read what has already arrived and must cope with a
 * message that has not. Boot lists take the longest path: a request goes out once the AB features
 * allow it, the answer is merged into the stored list, and it is applied once the templates are in
 * too. Clicks on the button strip then lead to a table, a stake picker, the tournament list or
 * help. RummyGameData carries the chosen template, minimum buy-in and tournament flags between
 * these steps and across scene changes.
 */
#include "games/rummy/lobby/RummyLobbyController.h"

#include <algorithm>
#include <any>

#include "engine/Engine.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/RummyMessage/QZUpgradeNUJ.h"
#include "games/rummy/messages/RummyMessage/TournamentRequest.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "games/rummy/views/BetsRummyInfoScript.h"
#include "games/rummy/views/DealsRummyPopup.h"
#include "games/rummy/views/DealsRummyTournamentLostPopup.h"
#include "games/rummy/views/DealsRummyTournamentResultPopup.h"
#include "games/rummy/views/RummyHelpScript.h"
#include "lobby/widgets/LobbyHeader.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/NoLimit_BootSel.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "lobby/widgets/TemplateStakes.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/RummyTournamentDet.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/TournamentRequest.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/roles/PromotionViews.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;
using shell::GameConstants;
using shell::NameConstants;
using TableType = RummyGameData::RummyGameTableType;
using Item = RummyGameData::RummyLobbyItemList;

// Table types are compared, stored and passed on as plain int32_t, so the enum is converted in
// this one place.
constexpr int32_t as(TableType t) {
    return static_cast<int32_t>(t);
}

shell::GameData& store() {
    return shell::GameData::instance();
}
shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}
// Null until the features message has been stored, so callers test the pointer before reading a
// switch and treat null as switched off.
std::shared_ptr<CM::ABFeatures> features() {
    return store().getSocketMessage<CM::ABFeatures>();
}
// An unknown account counts as 0 chips. onTournamentJoinClick therefore sends such a player to the
// store for any positive buy-in, while onNLBootResponse reads the account itself and lets an
// unknown one through.
int64_t chips() {
    const auto account = store().getSocketMessage<CM::AccountDetailResponse>();
    return account ? account->chipsStck : 0;
}
// An empty slot does not count as a bet-rummy template, so the erase calls that use this test
// leave empty slots in the list.
bool isBetRummyTemplate(const std::optional<CM::TemplateDetailResponse>& t) {
    return t && t->fixedLimit == RummyLobbyController::kBetRummyLimit;
}
}  // namespace

// Null when there is no current lobby or when the current one belongs to another game, so the
// result has to be checked.
RummyLobbyController* RummyLobbyController::Instance() {
    return dynamic_cast<RummyLobbyController*>(ParentController::Instance());
}

// Inside the switch, break keeps the button and continue moves on to the next id, dropping this
// one. With extreme stakes switched off, the ids for low stakes, extreme stakes and tutorial give
// two buttons, PLAY NOW and HOW TO PLAY, in that order.
std::vector<lobby::PlayButtonData> RummyLobbyController::buttonsFor(const std::vector<int32_t>& items) {
    const auto& game = store();
    const auto f = features();
    const auto boots = game.getSocketMessage<CM::NLBootResponse>();
    std::vector<lobby::PlayButtonData> buttons;
    for (int32_t item : items) {
        lobby::PlayButtonData data;
        switch (static_cast<Item>(item)) {
            case Item::LOW_STAKES_TABLE:
                data.buttonName = BTN_PLAY_NOW;
                // The button is still added before any boot list has come; it just carries no
                // stakes yet.
                if (boots)
                    data.playStakes = lobby::TemplateStakes::from(boots->getAllTemplate);
                break;
            case Item::EXTREME_STAKES_TABLE:
                if (!f || !f->isExtreamStake)
                    continue;
                data.buttonName = BTN_BET_RUMMY;
                data.showRaiseArrow = true;
                break;
            case Item::TUTORIAL:
                data.buttonName = BTN_HOW_TO_PLAY;
                break;
            case Item::DEALS_RUMMY:
                if (!f || !f->dealsRummyEnable)
                    continue;
                data.buttonName = BTN_DEALS_RUMMY;
                break;
            // An id this lobby has no button for is skipped, so the server may list items meant
            // for others.
            default:
                continue;
        }
        data.showMegaBonusTag = megaBonusTagOn(item, GameConstants::QZ_GAME_ID);
        buttons.push_back(std::move(data));
    }
    return buttons;
}

// Changes the stored list in place and returns the same object; only the very first answer is
// copied whole. Old bet-rummy entries go whatever the answer is, and a later plain answer adds
// nothing. For example, two plain and one bet-rummy template, followed by a bet-rummy answer with
// two, make four entries.
std::shared_ptr<CM::NLBootResponse> RummyLobbyController::merged(std::shared_ptr<CM::NLBootResponse> stored,
                                                                 const CM::NLBootResponse& incoming) {
    if (!stored)
        return std::make_shared<CM::NLBootResponse>(incoming);
    // The list itself is optional, so an absent one is created before anything is erased or
    // appended.
    auto& list = stored->getAllTemplate;
    if (!list)
        list.emplace();
    std::erase_if(*list, isBetRummyTemplate);
    if (incoming.IsBetRummy && incoming.getAllTemplate)
        list->insert(list->end(), incoming.getAllTemplate->begin(), incoming.getAllTemplate->end());
    return stored;
}

void RummyLobbyController::onEnable() {
    LobbyParentController::onEnable();
    // The lobby's logo and name banner are scene art this template leaves out; the strip fades in.
    LogoAnimFunc(nullptr, nullptr, "rummy");
}

// The notices are only switched off, not destroyed. The references are checked because either
// notice may never have been shown or may already be gone.
void RummyLobbyController::onDisable() {
    LobbyParentController::onDisable();
    if (WelcomeNewQZ* welcome = welcomeNewQZ_.get())
        welcome->node().setActive(false);
    if (QZtoXJNuj* hint = qZtoXJNuj_.get())
        hint->node().setActive(false);
}

// While the welcome overlay is visible the back key is swallowed, so the lobby underneath does not
// react to it.
void RummyLobbyController::onBackKeyPressed() {
    const WelcomeNewQZ* welcome = welcomeNewQZ_.get();
    if (welcome && welcome->node().activeInHierarchy())
        return;
    LobbyParentController::onBackKeyPressed();
}

// Two separate marks are kept in local storage. The welcome mark has the player id in its key, so
// each player on a device gets the overlay once; the upgraded-lobby mark has no id and is tracked
// once for the whole device.
void RummyLobbyController::checkForWelcomeAnim() {
    // The new look belongs to the rummy edition's journey; the multi-game edition has none of it.
    const auto change = store().getSocketMessage<CM::ChangeLobbyMessage>();
    if (!rummyEdition() || !change || change->gid != GameConstants::QZ_GAME_ID)
        return;
    const std::string seenKey =
        std::string(NameConstants::WELCOME_NEW_QZ) + std::to_string(shell::UserData::instance().playerID);
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(3) : nullptr;
    // Without a popup layer the seen mark is not written here, so the overlay gets another chance
    // at a later load.
    if (!change->newDevice && !LS::getBooleanValue(seenKey) && layer) {
        WelcomeNewQZ& welcome = WelcomeNewQZ::on(*layer);
        welcomeNewQZ_ = &welcome;
        // Off and on again, so that a second showing starts over.
        welcome.node().setActive(false);
        welcome.node().setActive(true);
        // As first sibling it lies beneath the other children of the layer, so popups there stay
        // on top.
        welcome.node().setAsFirstSibling();
        LS::storeLocally(seenKey, true);
        services().track({"NewLookQZ", "", "", "NewRummyStart", ""});
    }
    if (!LS::getBooleanValue(NameConstants::DIRECT_QZLOBBY)) {
        services().track({"NewLookQZ", "", "", "ShownUpgradedLobby", ""});
        LS::storeLocally(NameConstants::DIRECT_QZLOBBY, true);
    }
    // A new device has seen the new look from the start.
    if (change->newDevice)
        LS::storeLocally(seenKey, true);
}

// The hint is left alone while it is already active, so a repeated call does not restart it. The
// profile bar is told about the upgrade in every case, even when the hint's conditions fail, and
// makes its own decision.
void RummyLobbyController::checkForQZtoXJNuj() {
    const auto change = store().getSocketMessage<CM::ChangeLobbyMessage>();
    const QZtoXJNuj* shown = qZtoXJNuj_.get();
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(3) : nullptr;
    if (rummyEdition() && store().getSocketMessage<RummyMessage::QZUpgradeNUJ>() && change &&
        change->gid == GameConstants::QZ_GAME_ID && (!shown || !shown->node().activeSelf()) && layer) {
        QZtoXJNuj& hint = QZtoXJNuj::on(*layer);
        qZtoXJNuj_ = &hint;
        hint.showAll();
        hint.node().setAsFirstSibling();
    }
    if (lobby::LobbyPlayerProfile* bar = lobby::LobbyPlayerProfile::instance())
        bar->QZtoXJupgrade();
}

// The base class loads first, since the steps below build on its scene. The contextual deal is set
// up before its window is shown, and the returning-from-game flag is read as the argument before
// showTournamentsTable clears it.
void RummyLobbyController::onSceneLoad(const Dictionary& loadData) {
    LobbyParentController::onSceneLoad(loadData);
    // A freshly loaded scene has a new strip without stakes, so the list counts as not yet
    // consumed.
    isNlBootResponseConsumed_ = false;
    if (lobby::LobbyPlayerProfile* bar = lobby::LobbyPlayerProfile::instance())
        bar->updateChips(false);
    getPredefinedChatData();
    initContextualDeal();
    showContextualDealWindow(true);
    showTournamentsTable(RummyGameData::Instance().isReturningFromGame);
    checkTournamentSelectionPopup();
    showTournamentResults();
    checkForReturningBonusPopup(3, 1);
    // The news icon goes on the lobby's layer 1; the news opens by itself once a run.
    showAdhocPopup();
    login::NumberData::popupLocation = 3;
    checkForWelcomeAnim();
    checkForQZtoXJNuj();
    // A switch or mega-bonus start waits for the multi-stake boot list only when one was asked
    // for; otherwise nothing would ever move it on to the table.
    auto& game = store();
    // When a boot list was requested, handleNLBootRes makes this same switch once the answer is
    // in.
    if ((game.isSwitchGame || game.isMegaBonus) && !requestedNLBootResponse_) {
        showLog(CLASSNAME + " : no multi-stake boot list to wait for; on to the table");
        switchGameTable(GameConstants::QZ_GAME_SCENE);
    }
}

void RummyLobbyController::sendTemplateRequest() {
    LobbyParentController::sendTemplateRequest();
    if (!requestedNLBootResponse_)
        sendNLBootForMultipleStakes();
}

// Does nothing while the features are missing or variable boots are off, and leaves the flag
// false. That is why both sendTemplateRequest and onABFeatures call it: whichever runs once the
// features are known sends the request, and the flag stops the other from sending a second one.
void RummyLobbyController::sendNLBootForMultipleStakes() {
    const auto f = features();
    if (!f || !f->nlVariableBoot)
        return;
    // Set before sending, so an answer or another trigger finds the request already marked.
    requestedNLBootResponse_ = true;
    sendNLBootRequest(false, false);
}

// Plain and bet-rummy requests share one message type, and both answers arrive in handleNLBootRes.
// IsBetRummy in the answer decides there whether stakes go on the strip or bet rummy is started.
void RummyLobbyController::sendNLBootRequest(bool isBetsRummy, bool recon) {
    CM::NLBootRequest request;
    request.gameId = GameConstants::QZ_GAME_ID;
    request.variation = false;
    request.IsBetRummy = isBetsRummy;
    request.isMultipleTable = false;
    request.recon = recon;
    send(request);
}

void RummyLobbyController::onABFeatures(const CM::ABFeatures& abFeatures) {
    // The server's default player count is written only when nothing is stored, so a choice
    // already kept on the device survives.
    if (!LS::hasEntry(NameConstants::NUMBER_OF_PLAYERS))
        LS::storeLocally(NameConstants::NUMBER_OF_PLAYERS, abFeatures.defaultOption);
    // The objective and its three tooltips are marked as not shown each time the features arrive.
    for (const char* key :
         {NameConstants::RUMMY_OBJECTIVE_SHOWN, NameConstants::RUMMY_OBJECTIVE_TOOLTIP1_SHOWN,
          NameConstants::RUMMY_OBJECTIVE_TOOLTIP2_SHOWN, NameConstants::RUMMY_OBJECTIVE_TOOLTIP3_SHOWN})
        LS::storeLocally(key, false);
    if (!requestedNLBootResponse_)
        sendNLBootForMultipleStakes();
    LobbyParentController::onABFeatures(abFeatures);
}

void RummyLobbyController::handleAccDetResponce(const CM::AccountDetailResponse& a) {
    LobbyParentController::handleAccDetResponce(a);
    // The account carries a duration; it is turned into an absolute time against the engine clock
    // before the bonus window is added, since the window relies on the stored value.
    const int64_t remaining = store().makeBonusTimeAbsolute(a.timeduration, engine().clock());
    shell::LobbyPopupRoles::instance().setLobbyBonusTime(remaining);
    addBonusWindow();
}

// Can be called before the item list or the strip exists and then does nothing. A list message
// without ids hands the strip an empty set of buttons.
void RummyLobbyController::addPlayNowButtons() {
    const auto list = store().getSocketMessage<CM::LobbyItemList>();
    lobby::PlayNowButtons* strip = playNowButtons();
    if (!list || !strip)
        return;
    strip->setButtons(buttonsFor(list->itemId.value_or(std::vector<int32_t>{})));
}

void RummyLobbyController::gotoGameTable(int32_t tableType) {
    RummyGameUtils::Instance().gotoGameTable(tableType);
}

void RummyLobbyController::playNowButtonClicked(const std::string& btnName) {
    const auto f = features();
    if (btnName == BTN_PLAY_NOW) {
        // With merged stakes, PLAY NOW carries the multi-stake arrows itself and so opens the
        // high-stakes table type. Both switches must be on; otherwise it opens low stakes.
        const bool merge = f && f->nlVariableBoot && f->isMergeStake;
        gotoGameTable(merge ? as(TableType::HIGH_STAKES_TABLE) : as(TableType::LOW_STAKES_TABLE));
    } else if (btnName == BTN_HIGH_STAKES) {
        gotoGameTable(as(TableType::HIGH_STAKES_TABLE));
    } else if (btnName == BTN_BET_RUMMY) {
        betRummyClicked();
    } else if (btnName == BTN_HOW_TO_PLAY) {
        showHelpPopup(0);
    } else if (btnName == BTN_DEALS_RUMMY) {
        // The list is not opened here. The answer comes to onTournamentResponse, which builds the
        // popup.
        services().busyCursor(true);
        CM::TournamentRequest request;
        request.gameId = GameConstants::QZ_GAME_ID;
        request.dealsRummy = true;
        request.knockOut = false;
        send(request);
    }
}

// Ends at a table directly or at a stake picker, with an info popup in front for the first
// launches. If the server's limit is 3, launch counts 0, 1 and 2 show the info and 3 skips it. The
// count is only read here, not advanced.
void RummyLobbyController::betRummyClicked() {
    LS::storeLocally(NameConstants::HS_HUD_NUJ_SHOWN, false);
    LS::storeLocally(NameConstants::HS_NEXT_NUJ_SHOWN, false);
    const int32_t launches = LS::getIntValue(NameConstants::EXTREME_STAKES_LAUNCH_COUNT);
    const auto f = features();
    if (!f)
        return;
    const bool showInfo = launches < f->extreamStakePopup;
    services().track(
        {"BetRummy", "Click", showInfo ? "Show" : "Hide", "StartBetRummy", std::to_string(launches)});
    if (showInfo) {
        shell::PopupLayer* layers = shell::PopupLayer::Instance();
        engine::Node* layer = layers ? layers->layer(1) : nullptr;
        if (!layer)
            return;
        BetsRummyInfoScript& popup = BetsRummyInfoScript::on(*layer);
        // The popup layer outlasts the lobby, so the callback holds a checked reference instead of
        // this. The picker switch is copied, so it keeps its value from the time of the click.
        engine::Ref<RummyLobbyController> self(this);
        const bool picker = f->isBRBootSelector;
        popup.callback = [self, picker] {
            RummyLobbyController* lobby = self.get();
            if (!lobby)
                return;
            if (picker) {
                lobby->sendNLBootRequest(true, false);
                services().busyCursor(true);
            } else {
                lobby->gotoGameTable(as(TableType::EXTREME_STAKES_TABLE));
            }
        };
        popup.showPopup(0);
        return;
    }
    if (f->isBRBootSelector) {
        sendNLBootRequest(true, false);
        return;
    }
    gotoGameTable(as(TableType::EXTREME_STAKES_TABLE));
}

// Answers for other games are ignored. The merged list goes to the store, but the answer itself is
// passed on, so the template count in onNLBootResponse covers this answer alone and not the plain
// stakes stored beside it.
void RummyLobbyController::handleNLBootRes(const CM::NLBootResponse& response) {
    if (response.gameId != GameConstants::QZ_GAME_ID)
        return;
    if (response.getAllTemplate) {
        store().setSocketMessage(merged(store().getSocketMessage<CM::NLBootResponse>(), response));
        // False here means the templates are not in yet; the list waits in the store and
        // onGetAllTemplateResponse applies it later.
        usedNLBootResponse_ = static_cast<bool>(store().getSocketMessage<CM::GetAllTemplateResponse>());
        if (usedNLBootResponse_)
            onNLBootResponse(response);
    }
    auto& game = store();
    // Runs even when the answer has no templates, because a pending switch or mega-bonus start
    // would otherwise stay in the lobby.
    if (game.isSwitchGame || game.isMegaBonus)
        switchGameTable(GameConstants::QZ_GAME_SCENE);
}

void RummyLobbyController::onGetAllTemplateResponse(const CM::GetAllTemplateResponse&) {
    // A boot list that came before the templates is applied now that they are in.
    const auto boots = store().getSocketMessage<CM::NLBootResponse>();
    if (!boots || usedNLBootResponse_)
        return;
    // Marked first, so that another templates message does not apply the same boot list twice. The
    // local shared pointer keeps the list alive even if applying it removes the message from the
    // store.
    usedNLBootResponse_ = true;
    onNLBootResponse(*boots);
}

// A bet-rummy answer is settled by its size: several templates open the picker, one is chosen
// straight away if the chips allow it, and none leads to the table without a new choice. A plain
// answer puts its stakes on the strip instead.
void RummyLobbyController::onNLBootResponse(const CM::NLBootResponse& r) {
    RummyGameData& data = RummyGameData::Instance();
    if (r.IsBetRummy) {
        const std::size_t count = r.getAllTemplate ? r.getAllTemplate->size() : 0;
        if (count > 1) {
            showBRBetSelectorPopup(r);
            // The picker works on its own copy, so the stored list can drop its bet-rummy entries
            // at once and go back to plain stakes.
            removeBRTemplatesFromNLTemplates();
            return;
        }
        if (count == 1 && (*r.getAllTemplate)[0]) {
            const CM::TemplateDetailResponse& only = *(*r.getAllTemplate)[0];
            // Noted before the chips are checked, since showNotEnoughChipsPopup reads the amount
            // from here.
            data.rummyMinBuyIn = only.minBuyin;
            const auto account = store().getSocketMessage<CM::AccountDetailResponse>();
            if (account && account->chipsStck < only.minBuyin) {
                showStorePopup(true, false);
                showContextualDealWindow(false);
                removeBRTemplatesFromNLTemplates();
                return;
            }
            data.brSelectedTemplateID = only.templateID;
        }
        gotoGameTable(as(TableType::EXTREME_STAKES_TABLE));
        return;
    }
    const int32_t defaultStake = RummyGameUtils::Instance().getStakesList(BTN_PLAY_NOW, r);
    const auto f = features();
    // The stakes go on the button that will open them: PLAY NOW when stakes are merged, HIGH
    // STAKES otherwise.
    if (lobby::PlayNowButtons* strip = playNowButtons())
        strip->addMultipleStakes(f && f->isMergeStake ? BTN_PLAY_NOW : BTN_HIGH_STAKES,
                                 lobby::TemplateStakes::from(r.getAllTemplate), defaultStake);
    isNlBootResponseConsumed_ = true;
}

void RummyLobbyController::showBRBetSelectorPopup(const CM::NLBootResponse& r) {
    // A copy, because the loop overwrites ante and the caller's list may be the stored one. The
    // division is whole-numbered: a minimum buy-in of 8000 gives 100, and 8050 gives 100 too.
    CM::NLBootResponse shown = r;
    if (shown.getAllTemplate)
        for (auto& t : *shown.getAllTemplate)
            if (t)
                t->ante = t->minBuyin / 80;  // the point value of a stake
    if (lobby::NoLimit_BootSel* picker = noLimiBootSel())
        picker->setNoLimitContent(shown.getAllTemplate, shown.eligibleTemplateId, "Choose Minimum Stake",
                                  shown.megaBonusTemplate);
}

// Erases through the shared pointer, so the stored message changes without being set again. A list
// left empty is removed altogether, so later readers see no boot list rather than one without
// stakes.
void RummyLobbyController::removeBRTemplatesFromNLTemplates() {
    const auto boots = store().getSocketMessage<CM::NLBootResponse>();
    if (!boots || !boots->getAllTemplate)
        return;
    std::erase_if(*boots->getAllTemplate, isBetRummyTemplate);
    if (boots->getAllTemplate->empty())
        store().removeSocketMessage<CM::NLBootResponse>();
}

// The answer from the stake picker. An eligible stake is recorded before the table opens; any
// other leads to the store, and the contextual deal comes up too if it has time left.
void RummyLobbyController::selectedNoLimitTemplate(const CM::TemplateDetailResponse& t, bool isEligible) {
    RummyGameData& data = RummyGameData::Instance();
    if (isEligible) {
        data.brSelectedTemplateID = t.templateID;
        gotoGameTable(as(TableType::EXTREME_STAKES_TABLE));
    } else {
        showStorePopup(true, false);
        removeBRTemplatesFromNLTemplates();
        if (getContextualDealExpiryTime() > 0)
            showContextualDealWindow(false);
    }
    data.rummyMinBuyIn = t.minBuyin;
    const auto boots = store().getSocketMessage<CM::NLBootResponse>();
    if (!boots || !boots->getAllTemplate)
        return;
    // Each stored stake adds a colon and its point value, so minimum buy-ins of 800 and 1600 are
    // tracked as ":10:20".
    std::string points;
    for (const auto& entry : *boots->getAllTemplate)
        if (entry)
            points += ":" + std::to_string(entry->minBuyin / 80);
    services().track(
        {"BRSelect", points, std::to_string(t.minBuyin / 80), "BRSelectEnter", std::to_string(chips())});
}

void RummyLobbyController::showNotEnoughChipsPopup() {
    const int64_t minBuyIn = RummyGameData::Instance().rummyMinBuyIn;
    if (shell::SceneViews* views = services().views)
        views->showNotEnoughChips(minBuyIn);
    trackNotEnoungChips(minBuyIn);
}

// ---- deals tournaments ----

void RummyLobbyController::onTournamentResponse(const CM::TournamentResponse& response) {
    const auto& rows = response.dealsRummyDetList;
    if (!rows || rows->empty())
        return;
    // Set once there are rows to show; checkTournamentSelectionPopup reads it at scene load and
    // asks for the list again.
    RummyGameData::Instance().isTrnPopupOpened = true;
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    if (engine::Node* layer = layers ? layers->layer(1) : nullptr) {
        DealsRummyPopup& popup = DealsRummyPopup::on(*layer);
        engine::Ref<RummyLobbyController> self(this);
        // Both callbacks go through a checked reference, as the popup can still be there when the
        // lobby is gone.
        popup.onJoin = [self](const CM::RummyTournamentDet& row) {
            if (RummyLobbyController* lobby = self.get())
                lobby->onTournamentJoinClick(row);
        };
        popup.onInfo = [self] {
            if (RummyLobbyController* lobby = self.get())
                lobby->showHelpPopup(0);
        };
        popup.setData(response);
        popup.showPopup(0);
        // Kept so that onTournamentJoinClick can hide the list.
        dealsRummyPopup_ = &popup;
    }
    // An index outside the rows falls back to the first one. With three rows, 2 is used as it is,
    // while 3 or -1 becomes 0. The tracking call still reports the server's own index.
    const std::size_t featured =
        response.itemToShow >= 0 && static_cast<std::size_t>(response.itemToShow) < rows->size()
            ? static_cast<std::size_t>(response.itemToShow)
            : 0;
    std::string st2;
    if (const auto& row = (*rows)[featured])
        st2 = std::to_string(row->minBuyIn) + "_" + std::to_string(row->noOfPlayers) + "_" +
              std::to_string(row->noOfDeals);
    services().track({"", st2, std::to_string(response.itemToShow), "DRClick", std::to_string(chips())});
}

// The list is hidden first, whether the player can pay or not. With enough chips the seat is
// requested by template id, then the scene changes with the table type in its load data, and the
// type is also stored locally.
void RummyLobbyController::onTournamentJoinClick(const CM::RummyTournamentDet& rowData) {
    if (DealsRummyPopup* list = dealsRummyPopup_.get())
        list->hidePopup();
    RummyGameData::Instance().rummyMinBuyIn = rowData.minBuyIn;
    if (chips() < rowData.minBuyIn) {
        showStorePopup(true, false);
        return;
    }
    const int32_t deals = as(TableType::DEALS_RUMMY);
    RummyGameUtils::Instance().sendFindMeAGameReq(deals, rowData.templateId);
    shell::BaseController::SwitchScene(GameConstants::QZ_GAME_SCENE,
                                       Dictionary{{NameConstants::TABLE_TYPE, std::any(deals)}});
    LS::storeLocally(NameConstants::TABLE_TYPE, deals);
}

// Asks for the tournament list without a click, for a player who comes back to the lobby. The
// receiver is taken from the current table when one is known and otherwise keeps its default.
void RummyLobbyController::sendTournamentRequest() {
    RummyMessage::TournamentRequest request;
    if (const auto current = store().getSocketMessage<CM::CurrentTableInfo>())
        request.receiverID = current->receiverID;
    request.playerID = shell::UserData::instance().playerID;
    request.gameId = GameConstants::QZ_GAME_ID;
    request.dealsRummy = true;
    request.knockOut = false;
    send(request);
}

// Works once per exit from a deals game: the exit flag is cleared before isShow is looked at, so a
// second call returns early. With isShow false the help and returning flags stay as they were;
// with true both are cleared, and the list is requested only if help had been opened from it.
void RummyLobbyController::showTournamentsTable(bool isShow) {
    RummyGameData& data = RummyGameData::Instance();
    if (!RummyGameData::isDealsRummy() || !data.isExitFromGame)
        return;
    data.isExitFromGame = false;
    if (!isShow)
        return;
    if (data.isHelpOpenedFromTournament)
        sendTournamentRequest();
    data.isHelpOpenedFromTournament = false;
    data.isReturningFromGame = false;
}

void RummyLobbyController::checkTournamentSelectionPopup() {
    if (RummyGameData::Instance().isTrnPopupOpened)
        sendTournamentRequest();
}

void RummyLobbyController::showTournamentResults() {
    const auto list = store().getSocketMessage<RummyMessage::TrnPlayerList>();
    if (!list)
        return;
    // Taken out of the store before anything is shown, so the next scene load does not repeat the
    // result. The local pointer keeps the list usable below.
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    if (!layer || !list->playerList)
        return;
    constexpr float kAutoClose = 10;
    const int64_t me = shell::UserData::instance().playerID;
    for (const auto& entry : *list->playerList) {
        // Another player's place is not the player's result.
        if (!entry || entry->trnPlayer != me)
            continue;
        // Status 1 brings up the result popup; any other value brings up the lost popup, which
        // needs only the rank.
        if (entry->status == 1) {
            auto& popup = DealsRummyTournamentResultPopup::on(*layer);
            popup.setData(*entry, GameConstants::QZ_LOBBY_SCENE);
            popup.showPopup(kAutoClose);
        } else {
            auto& popup = DealsRummyTournamentLostPopup::on(*layer);
            popup.setData(entry->rank, GameConstants::QZ_LOBBY_SCENE);
            popup.showPopup(kAutoClose);
        }
    }
}

// ---- help and contextual deal ----

void RummyLobbyController::showHelpPopup(float autoCloseTimeInSeconds) {
    engine::Ref<RummyLobbyController> self(this);
    const auto started = RummyHelpScript::load([self, autoCloseTimeInSeconds] {
        RummyLobbyController* lobby = self.get();
        if (!lobby)
            return;
        lobby::LobbyHeader* header = lobby::LobbyHeader::instance();
        const int section = RummyGameData::Instance().isHelpOpenedFromTournament ? kDealsHelpSection : 0;
        RummyHelpScript* help =
            RummyHelpScript::open(autoCloseTimeInSeconds, section, header ? header->InfoButton() : nullptr);
        // Closing the help matters only if it came from the tournament list; then the list is
        // offered again, provided the lobby still exists and the game is deals rummy.
        if (help)
            help->onHide = [self] {
                RummyGameData& data = RummyGameData::Instance();
                RummyLobbyController* lobby = self.get();
                if (!data.isHelpOpenedFromTournament)
                    return;
                if (lobby && RummyGameData::isDealsRummy())
                    lobby->showTournamentsTable(true);
                // Handed back to the list either way: the next help opens at its first section.
                data.isHelpOpenedFromTournament = false;
            };
        services().track({std::to_string(store().currTableID()) + "_" + std::to_string(store().gameId), "",
                          "", "RummyInfoTap", std::to_string(chips())});
    });
    // Covers a load that could not be started; the callback above handles the rest.
    if (!started.ok())
        writeWarning(CLASSNAME + " : showHelpPopup : " + started.error());
}

// Must run before the deal window is shown in onSceneLoad: it puts the widget and its popup into
// their starting state and links the popup to the widget it serves.
void RummyLobbyController::initContextualDeal() {
    shell::WidgetRoles& roles = shell::WidgetRoles::instance();
    roles.contextualDeal->show();
    roles.rummyLobbyContextualDealPopup->hide();
    roles.rummyLobbyContextualDealPopup->contextualDealScript = roles.contextualDeal.get();
}

void RummyLobbyController::handleContextualdeal(const CM::DealContextConfig& dealContextConfig) {
    isContextualDealHandled = takeContextualDeal(dealContextConfig, true);
}

}  // namespace rummy
