#include "games/teenpatti/flow/TeenpattiGameController.h"

#include <any>
#include <charconv>
#include <exception>
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayMessage.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotSideshowWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/LeaveTable.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameBonusResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableState.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectResponse.h"
#include "games/teenpatti/views/TeenpattiBettingBar.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonus.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/native/NativeCall.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/players/PlayerImageFetcher.h"
#include "table/popups/BackMenu.h"
#include "table/popups/SwitchPopupScript.h"
#include "table/widgets/SignalStrengthIndicator.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"
#include "transport/MessageHandler.h"

namespace teenpatti {

namespace {

namespace TM = TeenpattiMessage;
namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;
using shell::AudioPlayer;
using shell::GameData;
using shell::GamePlayConstants;
using shell::NameConstants;
using States = PlayerView::PlayerStates;
using BarStates = BottomBarGamePlayButtons::States;

constexpr const char* kTeenpattiPlayed = "isTeenpattiPlayed";
constexpr const char* kVariationShown = "varitionshow";
constexpr const char* kSwitchPopUpGameCount = "SwitchPopUpGameCount";
constexpr const char* kSwitchFallback = "switchTableFallback";
constexpr int32_t kPrivateTable = GamePlayConstants::PRIVATE_TABLE;
constexpr int32_t kVariationsTable = 3;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

int64_t myId() {
    return shell::UserData::instance().playerID;
}

template <class T>
std::shared_ptr<T> stored() {
    return GameData::instance().getSocketMessage<T>();
}

bool switchingOn() {
    const auto features = stored<CM::ABFeatures>();
    return features && features->switchGameEnabled;
}

// A load-data number as the lobby hands it over, or as text; none when it does not read.
std::optional<int32_t> intOf(const shell::CommonData::Dictionary& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end())
        return std::nullopt;
    const std::any& value = it->second;
    if (const auto* i = std::any_cast<int32_t>(&value))
        return *i;
    if (const auto* l = std::any_cast<int64_t>(&value))
        return static_cast<int32_t>(*l);
    const std::string* text = std::any_cast<std::string>(&value);
    std::string literal;
    if (!text)
        if (const auto* c = std::any_cast<const char*>(&value); c && *c) {
            literal = *c;
            text = &literal;
        }
    if (text) {
        int32_t parsed = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, parsed);
        if (ec == std::errc() && ptr == end)
            return parsed;
    }
    return std::nullopt;
}

bool boolOf(const shell::CommonData::Dictionary& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end())
        return false;
    const auto* b = std::any_cast<bool>(&it->second);
    return b && *b;
}

}  // namespace

TeenpattiGameController::TeenpattiGameController(std::string className, Layers layers)
    : GameParentController(std::move(className), std::move(layers)) {}

TeenpattiGameController::~TeenpattiGameController() = default;

TeenpattiGameController* TeenpattiGameController::Instance() {
    return dynamic_cast<TeenpattiGameController*>(ParentController::Instance());
}

void TeenpattiGameController::playSound(const char* clip) const {
    if (AudioPlayer* player = AudioPlayer::instance())
        player->playSound(clip, 0);
}

// ---------------------------------------------------------------- scene start

void TeenpattiGameController::start() {
    tableStart();
    // This table's announcements read in its own yellow, on a dark band.
    if (table::TableAnnouncementView* announcement = tableAnnouncementView()) {
        announcement->init(getAnnouncementViewPosition(), true);
        if (engine::Node* band = announcement->node().find("AnnouncementsView"))
            if (auto* image = band->getComponent<engine::Image>())
                image->setColor(kAnnouncementBand);
    }
    engine::Node* layer1 = layers().layer1.get();
    engine::Node* layer2 = layers().layer2.get();
    if (layer1 && layer2)
        views_ = viewBuilder ? viewBuilder(*layer1, *layer2) : TeenpattiTableBuilder::build(*layer1, *layer2);
    views_.fillDefaults();
#ifndef NDEBUG
    testScene_ = &node().addComponent<TeenpattiTestScene>(views_);
#endif
    // Above the betting bar's row, at the right edge.
    if (layer1)
        makeSignalIndicator(*layer1, {590, TeenpattiBettingBar::kRowY + 132, 0});
    views_.bar->onSend = [this](int32_t actionType, int64_t betAmount) {
        sendGamePlayMessage(actionType, betAmount);
    };
    views_.bar->onCheckBox = [this](const std::string& buttonId, bool selected) {
        const auto info = stored<TM::TableInfo>();
        services().track({info ? std::to_string(info->tableID) + "_" + std::to_string(getGameNumber()) : "",
                          buttonId, shell::GamePlayUtils::instance().getTrackGameID(),
                          selected ? "ButtonSelected" : "ButtonUnselected", ""});
    };
    views_.seats[GamePlayConstants::MY_SEAT_POS]->seeClicked = [this] { sendShowCardsRequest(); };
    views_.sideShow->onAnswer = [this](bool accepted) { sendSideShowResponse(accepted); };
    views_.variation->onChoice = [this](int32_t variationType) {
        TM::VariationSelectRequest request;
        request.variationType = variationType;
        send(request);
    };
    views_.variation->onIndicator = [this] { showInfoPopup(0); };
    views_.noLimitBonus->onClaim = [this] {
        CM::ClaimNoLimitBonus claim;
        if (const auto info = stored<TM::TableInfo>())
            claim.receiverID = info->receiverID;
        claim.playerID = myId();
        claim.gid = shell::GameConstants::QXT_GAME_ID;
        claim.chipstype = 1;
        send(claim);
    };
    views_.noLimitBonus->showCountLeft = [this](int32_t count) { showBonusCountLeft(count); };
    views_.noLimitBonus->showBonus = [this](const std::string& message, int64_t chips) {
        showLobbyBonosWindow(0, message, chips, 0);
    };
    views_.sideShow->onHammerClick = [this](int32_t chair) {
        views_.actionCards->showPopup("pTypeForceShow", true);
        TeenpattiTracking::send("ForceIcon", "", "", std::to_string(chair));
    };
    views_.bar->chips = [this]() -> std::optional<int64_t> {
        if (const auto account = stored<CM::AccountDetailResponse>())
            return account->chipsStck;
        return std::nullopt;
    };

    std::array<PlayerView*, GameSeats::kChairs> seats{};
    for (std::size_t i = 0; i < seats.size(); ++i)
        seats[i] = views_.seats[i].get();
    GameSeats::Table table;
    table.pot = views_.pot.get();
    table.jackpot = views_.jackpot.get();
    table.variation = views_.variation.get();
    table.jackpotEnabled = [] {
        const auto info = stored<TM::TableInfo>();
        return info && info->jackpotEnabled;
    };
    table.playSound = [this](const char* clip) { playSound(clip); };
    engine::Ref<TeenpattiGameController> self(this);
    table.loadImage = [self](table::PlayerImageDataSmall request) {
        if (TeenpattiGameController* controller = self.get())
            controller->loadImage(std::move(request));
    };
    gameSeats_ = std::make_unique<GameSeats>(seats, std::move(table));
    gameSeats_->setDefaultPic(TeenpattiTableBuilder::commonSprite(TeenpattiTableBuilder::kDefaultPicture));
    gameSeats_->myPlayerID = myId();
}

void TeenpattiGameController::update(float dt) {
    GameParentController::update(dt);
#ifndef NDEBUG
    developerKeys();
#endif
}

void TeenpattiGameController::developerKeys() {
    const engine::Input* input = engine().input();
    if (!input || !testScene_)
        return;
    using engine::Key;
    struct Routine {
        Key key;
        const char* name;
        void (TeenpattiTestScene::*run)();
    };
    const Routine routines[] = {
        {Key::T, "T", &TeenpattiTestScene::runStates},
        {Key::D, "D", &TeenpattiTestScene::runDealing},
        {Key::C, "C", &TeenpattiTestScene::runChatBubbles},
        {Key::I, "I", &TeenpattiTestScene::runDealerIcons},
        {Key::S, "S", &TeenpattiTestScene::runSideShowStamps},
        {Key::F, "F", &TeenpattiTestScene::runForceSideShow},
    };
    for (const Routine& r : routines)
        if (input->keyDownThisFrame(r.key)) {
            services().log(CLASSNAME + " : developer key " + r.name);
            (testScene_->*r.run)();
        }
}

void TeenpattiGameController::loadImage(table::PlayerImageDataSmall request) {
    engine::Ref<TeenpattiGameController> self(this);
    auto done = [self](table::PlayerImageDataSmall& result) {
        if (TeenpattiGameController* controller = self.get())
            if (GameSeats* seats = controller->gameSeats())
                seats->imageLoadComplete(result);
    };
    if (request.getDownloadURL().empty() || !table::PlayerImageFetcher::fetch(request, done))
        done(request);
}

// ---------------------------------------------------------------- scene load

void TeenpattiGameController::onSceneLoad(const Dictionary& loadData) {
    loadData_ = loadData;
    const GameData& data = GameData::instance();
    followingSwitch_ = data.isSwitchGame || data.isMegaBonus;
    // The base runs the switch and mega-bonus follow-ups, then one of the request hooks below.
    GameParentController::onSceneLoad(loadData);
    services().log(CLASSNAME + " : onSceneLoad : " + std::to_string(loadData.size()) + " load values");
    views_.actionCards->init();
    if (!LS::getBooleanValue(kTeenpattiPlayed))
        LS::storeLocally(kTeenpattiPlayed, true);
    login::NumberData::popupLocation = 2;
}

void TeenpattiGameController::sendGetAllTemplateWhenMissing() {
    if (stored<CM::GetAllTemplateResponse>())
        return;
    CM::GetAllTemplate request;
    request.gameId = GameData::instance().gameId;
    send(request);
}

void TeenpattiGameController::requestTableSetup() {
    // A switch asked for in the same load wins over a rejoin.
    if (const auto it = loadData_.find(GamePlayConstants::SWITCH_TABLE); it != loadData_.end()) {
        sendSwitchTableRequest(0, 0);
        return;
    }
    sendGetAllTemplateWhenMissing();
    if (boolOf(loadData_, GamePlayConstants::SEND_SETUP))
        sendSetupRequest();
    else if (!followingSwitch_)
        triggerFindMeAGameRequest(loadData_);
}

void TeenpattiGameController::sendSwitchTableRequest(int64_t /*oldTableId*/, int32_t /*oldTemplateId*/) {
    sendGetAllTemplateWhenMissing();
    const auto info = stored<TM::TableInfo>();
    sendSwitchTable(info ? info->templateId : 0);
}

void TeenpattiGameController::continueSceneLoad(const Dictionary& loadData) {
    sendGetAllTemplateWhenMissing();
    if (!followingSwitch_)
        triggerFindMeAGameRequest(loadData);
}

void TeenpattiGameController::sendSwitchTable(int32_t templateId) {
    services().busyCursor(true);
    const auto info = stored<TM::TableInfo>();
    if (!info) {
        // Nothing to switch from: rather than a busy cursor for ever, the lobby after a while
        // unless a table turns up meanwhile.
        engine().scheduler().cancel(*this, kSwitchFallback);
        engine().scheduler().invoke(*this, kSwitchFallback, kSwitchFallbackSeconds, [this] {
            if (stored<TM::TableInfo>())
                return;
            writeWarning(CLASSNAME + " : switch table without a table record : back to the lobby");
            services().busyCursor(false);
            shell::BaseController::SwitchScene(static_cast<int16_t>(shell::GameConstants::QXT_LOBBY_SCENE));
        });
        return;
    }
    CM::SwitchTable request;
    request.receiverID = info->tableID;
    request.playerID = myId();
    request.ispremium = false;
    request.templateId = templateId;
    const auto features = stored<CM::ABFeatures>();
    const bool noLimit = shell::TeenPattiGameData::instance().isNoLimitTable();
    request.nlType = features && features->nlVariableBoot && noLimit ? 2 : 0;
    request.fixedLimit = !noLimit;
    request.gameId = shell::GameConstants::QXT_GAME_ID;
    send(request);
}

bool TeenpattiGameController::showChatOnSeat(int64_t playerId, const std::string& text) {
    PlayerView* view = gameSeats_ ? gameSeats_->getPlayerViewFromPlayerID(playerId) : nullptr;
    if (!view)
        return false;
    view->showChatText(text);
    return true;
}

std::string TeenpattiGameController::quickChatText(std::string_view key) const {
    return shell::TeenPattiGameData::getChatTemplateData(key);
}

void TeenpattiGameController::sendShowCardsRequest() {
    // The See button shows only while a round runs, when the table record is there.
    const auto info = stored<TM::TableInfo>();
    if (!info)
        return;
    TM::ShowCardsRequest request;
    request.receiverID = info->receiverID;
    request.playerID = myId();
    send(request);
}

void TeenpattiGameController::sendGamePlayMessage(int32_t actionType, int64_t betAmount) {
    TM::GamePlayMessage message;
    // Without a table record the dispatcher addresses the current table.
    const auto info = stored<TM::TableInfo>();
    message.receiverID = info ? info->receiverID : -1;
    message.actionType = actionType;
    message.betAmount = betAmount;
    send(message);
    views_.actionCards->showForceSideShowButton(false);
    // The turn timer's alert loops on channel 1.
    if (AudioPlayer* player = AudioPlayer::instance())
        player->stopSound(1);
}

void TeenpattiGameController::sendSetupRequest() {
    TM::Setup request;
    if (const auto table = stored<CM::CurrentTableInfo>()) {
        request.receiverID = table->tableId;
        request.gameId = table->gid;
    }
    request.playerID = myId();
    request.recon = true;
    send(request);
}

void TeenpattiGameController::triggerFindMeAGameRequest(const Dictionary& loadData) {
    int32_t templateId = shell::TeenPattiGameData::instance().templateId;
    const int32_t index =
        intOf(loadData, GamePlayConstants::TABLE_INDEX).value_or(GamePlayConstants::NORMAL_GAME);
    if (const auto chosen = intOf(loadData, GamePlayConstants::USER_SELECTED_TEMPLATE_ID))
        templateId = *chosen;
    int32_t tableType = GamePlayConstants::OPTION_DEFAULT;
    if (index != kPrivateTable)
        tableType = intOf(loadData, GamePlayConstants::USER_SELECTED_TABLE_TYPE)
                        .value_or(GamePlayConstants::OPTION_DEFAULT);
    sendFindMeAGameRequest(index, tableType, templateId);
    services().track({"Lobby", "", "", "PlayNowTable", templateId == 0 ? "-1" : std::to_string(templateId)});
}

void TeenpattiGameController::sendFindMeAGameRequest(int32_t index, int32_t tableType, int32_t templateId) {
    std::optional<CM::TemplateDetailResponse> detail;
    if (const auto templates = stored<CM::GetAllTemplateResponse>(); templates && templates->getAllTemplate)
        for (const auto& t : *templates->getAllTemplate) {
            if (!t)
                continue;
            const bool matches = index == GamePlayConstants::NO_LIMIT_TABLE
                                     ? (t->fixedLimit == 0 || t->fixedLimit == 2)
                                     : t->fixedLimit == index;
            if (matches) {
                detail = *t;
                break;
            }
        }
    if (index == kPrivateTable)
        return;
    CM::FindMeAGame request;
    if (const auto account = stored<CM::AccountDetailResponse>())
        request.chipsBal = account->chipsStck;
    request.fixedLimit =
        !(detail && tableType == GamePlayConstants::OPTION_DEFAULT && detail->fixedLimit != 1);
    request.isPremium = false;
    request.templateID = templateId;
    request.isRealPlayer = true;
    request.gameId = shell::GameConstants::QXT_GAME_ID;
    request.receiverID = -1;
    request.playerID = myId();
    request.bonusId = 0;
    request.isMegaBonus = false;
    send(request);
}

// ---------------------------------------------------------------- the table

void TeenpattiGameController::onTableInfo(const TM::TableInfo& tableInfo) {
    GameData& data = GameData::instance();
    data.setSocketMessage(tableInfo);
    engine().scheduler().cancel(*this, kSwitchFallback);
    lockSwitchTableForAWhile();
    views_.bar->updateInfoBar(tableInfo);
    if (tableInfo.jackpotEnabled)
        views_.jackpot->showTotalJackpot(tableInfo.jackpotValue, true);
    changeBottomInfoBarState();
    if (tableInfo.chaalLimit <= 0 || tableInfo.potLimit <= 0)
        for (auto& seat : views_.seats)
            seat->setNoLimitRelated();
    views_.actionCards->updateData();
    if (tableInfo.isVariant) {
        const int32_t shown = LS::getIntValue(kVariationShown);
        if (shown <= 2) {
            showInfoPopup(10);
            LS::storeLocally(kVariationShown, shown + 1);
        }
    }
    claimNoLimitBonusLogic(false);
    if (const auto templates = stored<CM::GetAllTemplateResponse>(); templates && templates->getAllTemplate)
        for (const auto& t : *templates->getAllTemplate)
            if (t && t->templateID == data.currTemplateID)
                shell::TeenPattiGameData::instance().teenpattiMaxBuyIn = t->maxBuyin;
    if (data.isMegaBonusEnabled && tableInfo.megaBonusEnabled) {
        showMegaBonusView();
        const auto details = stored<CM::MegaBonusDetails>();
        if (details && details->isNew && !LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN)) {
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, true);
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, false);
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN, false);
            showMegaBonusPopUp();
        }
    }
}

void TeenpattiGameController::onTableSeats(const TM::TableSeats& tableSeats) {
    if (!gameSeats_)
        return;
    gameSeats_->myPlayerID = myId();
    gameSeats_->setSeats(tableSeats);
    changeBottomInfoBarState();
    gameSeats_->playerProfileLogic(tableSeats);
}

void TeenpattiGameController::onTableState(const TM::TableState& tableState) {
    if (tableState.tableState == kStateNextRound) {
        isFirstGame = false;
        nextGameDuration = static_cast<float>(tableState.timeDiff);
        showTableAnnouncementView("Next game starts shortly", tableState.timeDiff);
        if (switchingOn()) {
            LS::storeLocally(kSwitchPopUpGameCount, LS::getIntValue(kSwitchPopUpGameCount) + 1);
            if (switchMinMade_)
                if (table::SwitchGameMinScript* min = switchGameMin())
                    min->showTryOtherBtn(false);
        }
    } else if (tableState.tableState == kStateWaiting) {
        nextGameDuration = 0;
        showTableAnnouncementView("Waiting for other players to join", 0);
    }
}

void TeenpattiGameController::changeBottomInfoBarState() {
    const bool playing = isPlayingPlayer();
    bool show = !playing;
    if (PlayerView* mine = gameSeats_ ? gameSeats_->getPlayerView(GamePlayConstants::MY_SEAT_POS) : nullptr)
        show = show || mine->getState() == States::JOINED || mine->getState() == States::PACKED;
    views_.bar->showInfoBar(show, playing);
}

bool TeenpattiGameController::isPlayingPlayer() const {
    const auto setup = stored<TM::GameSetup>();
    if (!setup || !setup->playerSeq)
        return false;
    for (int64_t id : *setup->playerSeq)
        if (id == myId())
            return true;
    return false;
}

void TeenpattiGameController::onExitToLobbyClicked() {
    if (table::SwitchPopupScript* popup = getSwitchPopup(); popup && popup->isShown())
        popup->HidePopupWithoutAnim();
    sendToLobbyRequest(false);
}

void TeenpattiGameController::sendToLobbyRequest(bool closeSocket) {
    TM::LeaveTable leave;
    send(leave);
    ignoreToLobbyResponse = closeSocket;
    if (closeSocket)
        GameParentController::closeSocket();
}

void TeenpattiGameController::takePlayerToLobby(const std::optional<TM::TakeToLobby>& takeToLobby) {
    GameData& data = GameData::instance();
    data.removeSocketMessage<TM::TableInfo>();
    data.setCurrTableID(0);
    data.currTemplateID = 0;
    if (takeToLobby && !ignoreToLobbyResponse)
        shell::BaseController::SwitchScene(static_cast<int16_t>(shell::GameConstants::QXT_LOBBY_SCENE),
                                           toLobbyData(takeToLobby->bootout));
    ignoreToLobbyResponse = false;
}

// ---------------------------------------------------------------- the round

void TeenpattiGameController::setupGame(const TM::GameSetup& gameSetup) {
    GameData::instance().setSocketMessage(gameSetup);
    removeTableAnnouncementView();
    views_.pot->newValue = gameSetup.potSize;
    if (gameSetup.recon)
        views_.pot->addBetToPot(gameSetup.potSize, false);
    showDelaerIcon(gameSetup.dealer, !gameSetup.recon && gameSetup.receivedTimeDiff <= 0);
    if (gameSeats_ && gameSetup.playerSeq)
        for (int64_t id : *gameSetup.playerSeq)
            if (PlayerView* view = gameSeats_->getPlayerViewFromPlayerID(id))
                view->setState(States::DEALME);
    changeBottomInfoBarState();
    views_.variation->setJokerCards(std::nullopt, std::nullopt);
}

void TeenpattiGameController::showDelaerIcon(int64_t dealerId, bool animate) {
    currentDealerId = dealerId;
    dealerView_ = nullptr;
    if (!gameSeats_)
        return;
    const auto& seats = gameSeats_->seats();
    for (std::size_t p = 0; p < seats.size(); ++p) {
        PlayerView* view = gameSeats_->getPlayerView(static_cast<int32_t>(p));
        if (!view)
            continue;
        const bool isDealer = seats[p].player && seats[p].player->userID == dealerId;
        view->showDealerIcon(isDealer, animate);
        if (isDealer)
            dealerView_ = view;
    }
}

void TeenpattiGameController::handleGameStatusMessage(const TM::GameStatus& gameStatus) {
    if (gameStatus.status > kStatusDealing) {
        for (auto& seat : views_.seats)
            if (seat->getState() == States::DEALME)
                seat->setState(States::BLIND);
        views_.dealing->killandClear();
    }
    if (gameStatus.status == kStatusCompleted) {
        nextGameDuration = 0;
        showTableAnnouncementView("Next game starts shortly", 0);
        views_.bar->showInfoBar(true, isPlayingPlayer());
        clearWholeScreen();
    } else if (gameStatus.status == kStatusDealing) {
        isInDealingState = true;
        startDeal(gameStatus.receivedTimeDiff == 0);
        if (isPlayingPlayer()) {
            views_.bar->showInfoBar(false, false);
            initBottomBarStates(nullptr);
        }
        if (const auto info = stored<TM::TableInfo>())
            views_.bar->updateBottomBarBetAmount(info->ante);
        if (const auto account = stored<CM::AccountDetailResponse>(); account && account->isGamesPlayed)
            if (platform::AttributionTracker* tracker = platform::AttributionTracker::instance())
                tracker->trackGamePlay(account->noOfGamePlayed);
    }
}

void TeenpattiGameController::startDeal(bool isFromServer) {
    if (!isFromServer) {
        views_.pot->addBetToPot(views_.pot->newValue, false);
        return;
    }
    int64_t boot = 0;
    const auto info = stored<TM::TableInfo>();
    if (info)
        boot = info->ante;
    if (info && info->isVariant)
        if (const auto variation = stored<TM::VariationSelectResponse>())
            boot = variation->bootAmount;
    takeAllBets(boot);
    SeatViews dealt;
    if (const auto setup = stored<TM::GameSetup>(); setup && setup->playerSeq && gameSeats_)
        for (int64_t id : *setup->playerSeq)
            if (PlayerView* view = gameSeats_->getPlayerViewFromPlayerID(id))
                dealt.push_back(view);
    views_.dealing->doCardDealing(PlayerView::PLAYERBETSPEED, dealt);
}

void TeenpattiGameController::takeAllBets(int64_t bet) {
    playSound(AudioPlayer::CHIPS_COLLECTION);
    const auto setup = stored<TM::GameSetup>();
    if (!setup || !setup->playerSeq || !gameSeats_)
        return;
    for (int64_t id : *setup->playerSeq)
        if (PlayerView* view = gameSeats_->getPlayerViewFromPlayerID(id))
            view->playBet(bet, "boot", true);
}

void TeenpattiGameController::clearWholeScreen() {
    // Only the table's own animations: a popup or the no-limit glow keeps running.
    engine().tweens().killGroup(kTweenGroup);
    views_.bar->reset();
    if (const auto info = stored<TM::TableInfo>())
        views_.bar->updateBottomBarBetAmount(info->ante);
    clearPlayerTable();
    views_.variation->showVariationIndicator(false, 0, false);
    killshowShowAnimation();
    views_.sideShow->removeHammer();
    if (gameSeats_)
        gameSeats_->clearBetStates();
    views_.jackpot->handleHintCloseTime();
    views_.jackpot->showWinningText(false);
    views_.sideShow->clearAll();
}

void TeenpattiGameController::clearPlayerTable() {
    for (auto& seat : views_.seats) {
        if (seat->getState() == States::LEFT)
            seat->initLeftState();
        else
            seat->setState(States::JOINED);
    }
    killturnAnimation();
    views_.pot->clear();
}

void TeenpattiGameController::potWinnersHandler(const TM::PotWinners& winners) {
    GameData::instance().setSocketMessage(winners);
    killturnAnimation();
    killshowShowAnimation();
    TM::PotWinners laidOut = winners;
    if (gameSeats_)
        gameSeats_->handlePotWinner(laidOut);
    if (!laidOut.sideShow && !laidOut.isForceSideShow)
        views_.bar->reset();
}

void TeenpattiGameController::changeSeatBalanceHandler(const TM::ChangeSeatBalance& csb) {
    if (csb.gplayerID == myId())
        views_.actionCards->setAvailableForceTokens(csb.forceTokens);
    if (!gameSeats_)
        return;
    PlayerView* view = gameSeats_->getPlayerViewFromPlayerID(csb.gplayerID);
    if (!view)
        return;
    const States state = view->getState();
    if (state == States::WINNERWITHOPEN || state == States::WINNERWITHCLOSE || state == States::JACKPOTWIN)
        view->storeWinAmountTemp = csb.updateBal;
    else
        view->setChip(csb.updateBal);
}

void TeenpattiGameController::handleJackPotWinner(const TM::JackpotWinner& jackpotWinner) {
    if (gameSeats_)
        gameSeats_->handleJackPotWinner(jackpotWinner);
}

void TeenpattiGameController::showJackpotWinnerPopup(const TM::JackpotSideshowWinner& winner) {
    views_.jackpot->showJackpotWinnerPopup(winner.potAmount);
}

void TeenpattiGameController::variationsResponseHandler(const TM::VariationSelectResponse& vsr) {
    GameData::instance().setSocketMessage(vsr);
    if (vsr.recon)
        sendNLBootRequest(true, true);
    views_.variation->showSelectingVariationAnim(false, nullptr);
    views_.pot->newValue = vsr.potSize;
    views_.variation->showSelectVariationPopup(false, nullptr, 0);
    views_.variation->showVariationIndicator(true, vsr.variationType, true);
}

void TeenpattiGameController::sendNLBootRequest(bool isVariation, bool recon) {
    CM::NLBootRequest request;
    request.isMultipleTable = false;
    request.gameId = shell::GameConstants::QXT_GAME_ID;
    request.variation = isVariation;
    request.recon = recon;
    request.IsBetRummy = false;
    send(request);
}

void TeenpattiGameController::setTablePotVal(int64_t value) {
    views_.pot->newValue = value;
}

// ---------------------------------------------------------------- turns

void TeenpattiGameController::setTurnFlag(bool value) {
    isMyTurn = value;
    views_.actionCards->setTurnFlag(value);
}

void TeenpattiGameController::killturnAnimation() {
    for (auto& seat : views_.seats)
        seat->setTurn(false, 0);
}

void TeenpattiGameController::initBottomBarStates(const TM::GamePlayTurn* gpt) {
    views_.bar->setState(gpt && !gpt->blind ? BarStates::PACK_CHAAL : BarStates::PACK_BLIND);
    views_.bar->setUserTurn(false);
}

void TeenpattiGameController::handleGamePlayTurn(const TM::GamePlayTurn& gpt) {
    if (!gpt.betAmounts)
        return;
    const bool actual = !gpt.betAmounts->empty();
    if (actual)
        setTurnFlag(true);
    views_.bar->isInSufficientChipsState = gpt.lowBal;
    setPlayerTurn(gpt, actual);
    if (gpt.lowBal)
        views_.bar->updateButtonsForInsufficientChips();
}

void TeenpattiGameController::setPlayerTurn(const TM::GamePlayTurn& gpt, bool isActualTurn) {
    if (gpt.sideShow) {
        if (!isMyTurn)
            views_.actionCards->showForceSideShowButton(false);
        else if (!views_.bar->isAutoCheck(gpt, isActualTurn))
            views_.actionCards->showForceSideShowButton(true);
    } else if (isActualTurn) {
        views_.actionCards->showForceSideShowButton(false);
    }
    views_.bar->updateBottomBar(gpt, isActualTurn);
    if (isInDealingState && !isMyTurn)
        initBottomBarStates(&gpt);
    views_.variation->setJokerCards(
        gpt.jokerCard ? std::optional(cardsOf(gpt.jokerCard)) : std::nullopt,
        gpt.jokerInHandCard ? std::optional(cardsOf(gpt.jokerInHandCard)) : std::nullopt);
    if (!gpt.blind && gpt.playerID == myId() && gameSeats_)
        gameSeats_->showMyCards(cardsOf(gpt.playerHandCard),
                                gpt.jokerCard ? std::optional(cardsOf(gpt.jokerCard)) : std::nullopt,
                                cardsOf(gpt.jokerInHandCard), isActualTurn);
    if (isActualTurn) {
        playSound(AudioPlayer::PLAYER_TURN);
        // Nothing vibrates on the desktop; the setting is kept for the phones.
    }
}

void TeenpattiGameController::onShowCardResponse(const TM::ShowCardsResponse& response) {
    if (!response.playerTurn || response.playerID != myId())
        return;
    views_.bar->isInSufficientChipsState = response.playerTurn->lowBal;
    setPlayerTurn(*response.playerTurn, false);
    if (response.playerTurn->lowBal)
        views_.bar->setState(BarStates::ONLY_PACK);
}

void TeenpattiGameController::updateBottombarOnServerResponse(const std::string& buttonName,
                                                              int64_t playingUser) {
    if (playingUser == myId())
        views_.bar->updateServerResponse(buttonName);
}

void TeenpattiGameController::showPlayerTurn(int32_t position, const TM::GamePlayNotif& notif) {
    // Never below zero, however long the frame waited.
    const int64_t leftMs = std::max<int64_t>(0, int64_t{notif.playTimeout} - notif.receivedTimeDiff);
    const float turnTime = static_cast<float>(leftMs / 1000);
    setTurnFlag(notif.playingUser == myId());
    if (gameSeats_)
        if (PlayerView* view = gameSeats_->getPlayerView(position)) {
            killturnAnimation();
            view->setTurn(true, turnTime);
            isInDealingState = false;
        }
    if (notif.playingUser != myId())
        views_.actionCards->showForceSideShowButton(false);
}

void TeenpattiGameController::sendTurnNotification(const TM::GamePlayNotif& notif) {
    if (notif.playingUser != myId() || !GameData::instance().isGamePaused())
        return;
    const std::string text = "Hi " + getPlayerName(notif.playingUser) + ", it's your turn to play!";
    platform::NativeCall::Instance().callToPlatform("LOCALNOTIFICATION",
                                                    std::vector<std::string>{kTurnReminderTitle, text});
}

std::string TeenpattiGameController::getPlayerName(int64_t playerId) const {
    if (!gameSeats_)
        return "";
    const TM::TableSeat* seat = gameSeats_->getSeatFromID(playerId);
    if (!seat || !seat->player)
        return "";
    return seat->player->loginID.value_or("");
}

void TeenpattiGameController::showShowRequestAnimation(PlayerView& from, PlayerView& to) {
    playSound(AudioPlayer::SHOWSOUND);
    views_.showBanner->fly(from, to);
}

void TeenpattiGameController::killshowShowAnimation() {
    views_.showBanner->hide();
}

void TeenpattiGameController::onUserPacked() {
    views_.bar->showInfoBar(true, isPlayingPlayer());
    const auto features = stored<CM::ABFeatures>();
    table::SwitchGameMinScript* min = switchMinMade_ ? switchGameMin() : nullptr;
    if (!features || !features->switchGameEnabled || !min)
        return;
    if (LS::getIntValue(kSwitchPopUpGameCount) < features->endGameCount) {
        min->PlayAnim(true);
    } else {
        min->showTryOtherBtn(true);
        min->onMinBtnClick(true);
    }
}

void TeenpattiGameController::handleGamePlayNotifications(const TM::GamePlayNotif& notif) {
    if (!gameSeats_)
        return;
    GameSeats& seats = *gameSeats_;
    const int32_t position = seats.positionOf(notif.playingUser);
    if (const auto info = stored<TM::TableInfo>(); info && info->jackpotEnabled)
        views_.jackpot->showTotalJackpot(notif.jackpotValue, true);
    const bool live = notif.receivedTimeDiff == 0;
    const bool mine = notif.playingUser == myId();
    auto bet = [&](const char* message) { seats.setPlayerBet(position, message, notif, live); };
    PlayerView* player = seats.getPlayerView(position);
    PlayerView* opponent = seats.getPlayerViewFromPlayerID(notif.opponentUser);

    switch (notif.notifType) {
        case FORCE_SHOW:
            if (table::TableAnnouncementView* view = tableAnnouncementView())
                view->show(true, "Pot Limit has reached. Forced show begins",
                           static_cast<float>(GamePlayConstants::GAME_ANNOUNCEMENTS_DURATION), {0, -35});
            break;
        case BLIND:
        case CHAAL:
            playSound(AudioPlayer::CHIPS_TO_POT);
            views_.pot->newValue = notif.potSize;
            bet(notif.notifType == BLIND ? "BLIND" : "CHAAL");
            updateBottombarOnServerResponse(
                notif.notifType == BLIND ? GamePlayConstants::BLIND : GamePlayConstants::CHAL,
                notif.playingUser);
            killturnAnimation();
            break;
        case PACK:
            playSound(AudioPlayer::PACK);
            setTurnFlag(false);
            if (mine)
                onUserPacked();
            seats.setPlayerState(position, States::PACKED);
            updateBottombarOnServerResponse(GamePlayConstants::PACK, notif.playingUser);
            killturnAnimation();
            break;
        case SHOW:
            playSound(AudioPlayer::CHIPS_TO_POT);
            views_.pot->newValue = notif.potSize;
            bet("Show");
            updateBottombarOnServerResponse(GamePlayConstants::SHOW, notif.playingUser);
            if (live && player && opponent)
                showShowRequestAnimation(*player, *opponent);
            killturnAnimation();
            break;
        case SIDE_SHOW_REQ:
            playSound(AudioPlayer::CHIPS_TO_POT);
            views_.pot->newValue = notif.potSize;
            bet("Chaal");
            views_.sideShow->sideShowTime = notif.sideShowTimeout / 1000;
            if (!seats.getSeatFromID(notif.opponentUser))
                return;
            views_.sideShow->sideShowRequestAnimation(player, opponent, false, seats.allViews());
            killturnAnimation();
            if (mine)
                views_.sideShow->showSideshowDisplay();
            updateBottombarOnServerResponse(GamePlayConstants::SIDE_SHOW, notif.playingUser);
            killturnAnimation();
            break;
        case SIDE_SHOW_ACCETPTED:
        case SIDE_SHOW_REJECTED:
        case SIDE_SHOW_TIMEOUT:
            if (notif.notifType == SIDE_SHOW_TIMEOUT)
                views_.pot->newValue = notif.potSize;
            views_.sideShow->killSideShowAnim(false);
            if (live && opponent)
                views_.sideShow->showAcceptRejAnimation(notif.notifType == SIDE_SHOW_ACCETPTED, opponent);
            break;
        case CARD_SEEN:
            seats.setPlayerState(position, States::SEEN);
            playSound(mine ? AudioPlayer::CARDS_REVEALING : AudioPlayer::OPPONENT_SEEN);
            break;
        case PLAYER_TURN:
            showPlayerTurn(position, notif);
            views_.actionCards->showPopup("pTypeForceCardUseConfirm", false);
            sendTurnNotification(notif);
            break;
        case PLAY_TIMEOUT:
            playSound(AudioPlayer::PACK);
            setTurnFlag(false);
            if (mine)
                views_.bar->showInfoBar(true, isPlayingPlayer());
            seats.setPlayerState(position, States::PACKED);
            updateBottombarOnServerResponse(GamePlayConstants::PACK, notif.playingUser);
            killturnAnimation();
            break;
        case PLAYER_LEFT:
        case BOOT_OUT:
            showTableAnnouncementView(std::to_string(notif.playingUser) + "has left the table",
                                      GamePlayConstants::GAME_ANNOUNCEMENTS_DURATION);
            if (notif.notifType == BOOT_OUT && mine)
                sendToLobbyRequest(false);
            break;
        case SIDE_SHOW_WON:
            views_.sideShow->killSideShowAfterAnim();
            if (live && player && opponent && player->chairNumber != GamePlayConstants::MY_SEAT_POS &&
                opponent->chairNumber != GamePlayConstants::MY_SEAT_POS)
                player->cardGlowAnimation(0, true, 4);
            if (live)
                playSound(AudioPlayer::SIDESHOW_WON);
            break;
        case FORCE_SIDESHOW:
            if (!seats.getSeatFromID(notif.opponentUser))
                return;
            killturnAnimation();
            playSound(AudioPlayer::CHIPS_TO_POT);
            views_.pot->newValue = notif.potSize;
            bet("Chaal");
            views_.sideShow->sideShowRequestAnimation(player, opponent, true, seats.allViews());
            updateBottombarOnServerResponse(GamePlayConstants::SHOW, notif.playingUser);
            break;
        case VARIANT_SELECT:
            if (currentScene() == shell::GameConstants::QXT_GAME_SCENE) {
                initBottomBarStates(nullptr);
                // A new choice: no seat still shows an earlier dealer selecting.
                for (auto& seat : views_.seats)
                    seat->showSelectingVariationAnim(false);
                views_.variation->handleVariationSelection(currentDealerId, myId(), dealerView_,
                                                           notif.playTimeout);
            }
            break;
        case FORCE_SHOW_REFUND:
            playSound(AudioPlayer::CHIPS_TO_POT);
            break;
        default:
            break;
    }
    if (mine && notif.notifType != PACK && notif.recon && !isPlayingPlayer())
        views_.bar->showInfoBar(true, false);
}

void TeenpattiGameController::onSideShowRequest(const TM::SideShowRequest& request) {
    sideShowRequest_ = request;
    views_.sideShow->setFromUser(request);
    views_.sideShow->showSideShowLayout(getPlayerName(request.fromUser), request.receivedTimeDiff);
    playSound(AudioPlayer::NOTIFICATION);
}

void TeenpattiGameController::sendSideShowResponse(bool accepted) {
    TM::SideShowResponse response;
    if (const auto info = stored<TM::TableInfo>())
        response.receiverID = info->tableID;
    response.playerID = myId();
    if (sideShowRequest_)
        response.fromUser = sideShowRequest_->fromUser;
    response.accepted = accepted ? 1 : 0;
    send(response);
}

void TeenpattiGameController::handleBroadCastMessage(const CM::BroadcastMessage& message) {
    try {
        if (!message.broadcastCriteria)
            return;
        const CM::JackpotBroadcastCriteria* criteria = &*message.broadcastCriteria;
        const auto info = stored<TM::TableInfo>();
        if (!criteria || criteria->messageType != 1 || !info || info->privateTableCode >= 0 ||
            criteria->templateId != info->templateId)
            return;
        views_.jackpot->showBroadCastMessage(textsOf(message.paramsList), message.message.value_or(""),
                                             *criteria);
    } catch (const std::exception& e) {
        writeWarning(CLASSNAME + " : handleBroadCastMessage : " + e.what());
    }
}

// ---------------------------------------------------------------- services

void TeenpattiGameController::handleAccDetResponce(const CM::AccountDetailResponse& /*acr*/) {
    // The stored message is the one later readers see: its time becomes absolute there.
    if (const auto account = stored<CM::AccountDetailResponse>())
        account->timeduration += engine().clock().localMillisSince0001();
    views_.actionCards->updateData();
}

void TeenpattiGameController::onABFeatures(const CM::ABFeatures& abFeatures) {
    GameParentController::onABFeatures(abFeatures);
    views_.actionCards->showTotalFCountDisplay(true);
}

void TeenpattiGameController::handleNLBootRes(const CM::NLBootResponse& nlBootResponse) {
    if (nlBootResponse.gameId != shell::GameConstants::QXT_GAME_ID || !nlBootResponse.variation ||
        !nlBootResponse.recon)
        return;
    if (const auto info = stored<TM::TableInfo>())
        shell::TeenPattiGameData::instance().variationTemplateDetailResponse =
            getSelectedVariationTemplate(info->templateId, nlBootResponse);
}

void TeenpattiGameController::handleClaimNoLimitBonusResponse() {
    claimNoLimitBonusLogic(true);
}

void TeenpattiGameController::claimNoLimitBonusLogic(bool isServer) {
    if (const auto response = stored<CM::ClaimNoLimitBonusResponse>())
        views_.noLimitBonus->onMessage(isServer, *response);
}

void TeenpattiGameController::showLobbyBonosWindow(int32_t bonusType, const std::string& bonusMessage,
                                                   int64_t chipsVal, int64_t hammer) {
    shell::LobbyPopupRoles::instance().showBonusWindowWithLines(
        bonusType, {"CONGRATS !", "You've got", bonusMessage}, chipsVal, hammer, nullptr,
        kBonusAutoCloseSeconds, nullptr);
}

void TeenpattiGameController::showBonusCountLeft(int32_t count) {
    views_.popups->showNolimitCount(count);
}

void TeenpattiGameController::showInfoPopup(float autoCloseTimeInSeconds) {
    views_.popups->showInfoHelp(autoCloseTimeInSeconds);
}

void TeenpattiGameController::handleContextualdeal(const CM::DealContextConfig& dealContextConfig) {
    showDealForThisTable(dealContextConfig);
}

void TeenpattiGameController::showMegaBonusView() {
    GameParentController::showMegaBonusView();
    placeMegaBonusView(kMegaBonusViewAt);
}

engine::Node* TeenpattiGameController::balanceChip() {
    const auto& seat = views_.seats[GamePlayConstants::MY_SEAT_POS];
    return seat ? seat->balanceNode() : nullptr;
}

void TeenpattiGameController::onAppResume(int64_t pauseTime) {
    GameParentController::onAppResume(pauseTime);
    for (auto& seat : views_.seats)
        seat->fixTurn(pauseTime);
    views_.sideShow->onAppResume(pauseTime);
    killshowShowAnimation();
    views_.chips->KillAnim();
    views_.pot->addBetToPot(views_.pot->newValue, false);
    for (auto& seat : views_.seats)
        seat->killPlayerViewCardAnimations();
}

void TeenpattiGameController::onSwitchPopupRes(const TM::SwitchPopUpResponse& response) {
    GameData::instance().setSocketMessage(response);
    switchMinMade_ = true;
    // The table's minimised button and popup, from the offer just stored.
    GameParentController::onSwitchPopupRes();
}

void TeenpattiGameController::onSwitchGameBonusResponse(const TM::SwitchGameBonusResponse& response) {
    showSwitchGameGotBonus(response.reward, response.text.value_or(""), 5);
}

}  // namespace teenpatti
