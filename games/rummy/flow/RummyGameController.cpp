#include "games/rummy/flow/RummyGameController.h"

#include <any>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/flow/RummyStandInViews.h"
#include "messages/common/CommonMessage.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"

namespace rummy {

namespace {
shell::GameData& store() {
    return shell::GameData::instance();
}
}  // namespace

RummyGameController::RummyGameController(std::string className, Layers layers)
    : GameParentController(std::move(className), std::move(layers)) {}

RummyGameController::~RummyGameController() = default;

RummyGameController* RummyGameController::Instance() {
    return dynamic_cast<RummyGameController*>(shell::ParentController::Instance());
}

void RummyGameController::start() {
    tableStart();
    ensureTable();
}

void RummyGameController::ensureTable() {
    if (table_)
        return;
    engine::Node* layer = layers().layer2.get();
    if (!layer)
        layer = &node();
    views_ = std::make_unique<RummyStandInViews>(*layer);
    table_ = std::make_unique<RummyTable>(views_->views(), static_cast<RummyTableServices&>(*this));
}

void RummyGameController::onSceneLoad(const Dictionary& loadData) {
    ensureTable();
    if (store().isSwitchGame)
        RummyGameData::Instance().isReturningFromGame = true;
    table_->initValues();
    // The base runs the switch follow-ups and then asks for the table the load data names.
    GameParentController::onSceneLoad(loadData);
    RummyGameUtils::removeGameTableMessages();
    store().removeSocketMessage<CommonMessage::GetAllTemplateResponse>();
    store().removeSocketMessage<CommonMessage::NLBootResponse>();
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    RummyGameUtils::Instance().roundCount = 0;
    RummyGameData::Instance().fbGrpChipUpdated = false;
    if (!shell::LocalStorageUtility::getBooleanValue("isRummyPlayed"))
        shell::LocalStorageUtility::storeLocally("isRummyPlayed", true);
    // A pause outcome left by an earlier table is not this table's.
    if (router)
        router->pauseStore().takeOutcome();
}

void RummyGameController::requestTableSetup() {
    RummyMessage::Setup setup;
    setup.multiTableSwitch = false;
    setup.gameId = kRummyGameId;
    setup.recon = true;
    setup.requestType = 0;
    if (const auto current = store().getSocketMessage<CommonMessage::CurrentTableInfo>())
        setup.receiverID = current->tableId;
    send(setup);
}

void RummyGameController::sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) {
    store().removeSocketMessage<RummyMessage::TableInfo>();
    CommonMessage::SwitchTable request;
    request.fixedLimit = false;
    request.gameId = kRummyGameId;
    request.ispremium = false;
    request.receiverID = oldTableId;
    request.templateId = oldTemplateId;
    send(request);
}

void RummyGameController::beforeSwitchTable() {
    if (table_)
        table_->showDealsRummyBottomBar(false, 0);
}

std::string RummyGameController::switchTableLabel() const {
    return RummyGameData::isDealsRummy() ? kJoinNewTable : kSwitchTable;
}

void RummyGameController::onExitToLobbyClicked() {
    RummyGameData& data = RummyGameData::Instance();
    if (RummyGameData::isDealsRummy() && data.isTournamentStarted)
        return;  // the deals exit alert comes with the deals views
    data.isExitFromGame = true;
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    sendToLobbyRequest(false);
}

void RummyGameController::sendToLobbyRequest(bool closeSocket) {
    RummyMessage::LeaveTable leave;
    send(leave);
    ignoreToLobbyResponse = closeSocket;
    if (closeSocket)
        this->closeSocket();
}

void RummyGameController::takePlayerToLobby(const RummyMessage::TakeToLobby& message) {
    store().removeSocketMessage<RummyMessage::TableInfo>();
    store().setCurrTableID(0);
    store().currTemplateID = 0;
    if (!ignoreToLobbyResponse)
        openLobby(message.bootout);
    ignoreToLobbyResponse = false;
    if (table_)
        table_->showDealsRummyBottomBar(false, 0);
}

void RummyGameController::onAppPause() {
    GameParentController::onAppPause();
    // The pause store works on the receiving thread: it gets what it needs now.
    if (router && table_)
        router->pauseStore().setPauseContext(shell::UserData::instance().playerID,
                                             table_->isAutoDropSelected());
}

void RummyGameController::applyPauseOutcome() {
    if (!router || !table_)
        return;
    RummyPauseStore::Outcome outcome = router->pauseStore().takeOutcome();
    const double now = engine().clock().monotonicSeconds();
    RummyGameUtils& utils = RummyGameUtils::Instance();
    if (outcome.turnTimer)
        utils.savePlayerTurnTimer(outcome.turnTimer->totalMs, outcome.turnTimer->leftAt(now));
    if (outcome.declareTimer)
        utils.saveDeclareTimer(outcome.declareTimer->totalMs, outcome.declareTimer->leftAt(now));
    if (outcome.gameCompleted)
        RummyGameData::Instance().onGameCompleteOnPause = true;
    if (outcome.hideTryOtherGames)
        table_->isHideTryOtherGames = true;
    if (outcome.forgetStakeUpdate)
        store().removeSocketMessage<RummyMessage::StakeUpdate>();
    if (outcome.autoDropCleared)
        table_->resetAutoDropInPause();
}

void RummyGameController::onAppResume(int64_t) {
    // No relaunch check at the rummy table.
    ensureTable();
    applyPauseOutcome();
    table_->redrawAfterResume();
}

// ---------------------------------------------------------------- messages

void RummyGameController::onTableInfo(const RummyMessage::TableInfo& m) {
    ensureTable();
    table_->onTableInfo(m);
    if (store().isMegaBonusEnabled && m.megaBonusEnabled)
        showMegaBonusView();
}
void RummyGameController::onTrnPlayerDetails(const RummyMessage::TrnPlayerList& m) {
    table_->onTrnPlayerDetails(m);
}
void RummyGameController::onSwitchPopupRes(const RummyMessage::SwitchPopUpResponse& m) {
    store().setSocketMessage(m);
    shell::LocalStorageUtility::storeLocally("SwitchPopUpGameCount", int32_t{0});
}
void RummyGameController::onSwitchGameBonusResponse(const RummyMessage::SwitchGameBonusResponse&) {}
void RummyGameController::onSwitchGameHandResponce() {
    GameParentController::onSwitchGameHandResponce();
}
void RummyGameController::onTableSeats(const RummyMessage::TableSeats& m) {
    table_->onTableSeats(m, true);
}
void RummyGameController::onTableState(const RummyMessage::TableState& m) {
    table_->onTableState(m);
}
void RummyGameController::setupGame(const RummyMessage::GameSetup& m) {
    table_->setupGame(m);
}
void RummyGameController::onGameStatus(const RummyMessage::GameStatus& m) {
    table_->onGameStatus(m);
}
void RummyGameController::changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& m) {
    table_->changeSeatBalanceHandler(m);
}
void RummyGameController::onScoreWindow(const RummyMessage::ScoreWindow& m) {
    table_->onScoreWindow(m);
}
void RummyGameController::onGamePlayNotif(const RummyMessage::GamePlayNotif& m) {
    table_->onGamePlayNotif(m);
}
void RummyGameController::onPlayerSeq(const RummyMessage::PlayerSeq& m) {
    table_->onPlayerSeq(m);
}
void RummyGameController::onPlayerStateDetails(const RummyMessage::PlayerStateDetails& m) {
    table_->onPlayerStateDetails(m);
}
void RummyGameController::onGameWinner(const RummyMessage::GameWinner& m) {
    table_->onGameWinner(m);
}
void RummyGameController::onStakeUpdate(const RummyMessage::StakeUpdate& m) {
    table_->onStakeUpdate(m);
}
void RummyGameController::onDealInfo(const RummyMessage::DealInfo& m) {
    table_->onDealInfo(m);
}
void RummyGameController::onResetCards(const RummyMessage::ResetCards& m) {
    table_->onResetCards(m);
}

// ---------------------------------------------------------------- services

void RummyGameController::send(CommonLibrary::AbstractMessage& message) {
    if (const auto& sendMessage = shell::ControllerServices::instance().sendMessage)
        sendMessage(message);
}

void RummyGameController::track(const CommonLibrary::TrackingEvent& event) {
    shell::ControllerServices::instance().track(event);
}

void RummyGameController::announce(const std::string& text, int closeSeconds) {
    showTableAnnouncementView(text, closeSeconds);
}

void RummyGameController::removeAnnouncement() {
    removeTableAnnouncementView();
}

void RummyGameController::playSound(const std::string& clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}

void RummyGameController::stopLoopSound() {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->stopSound(1);
}

void RummyGameController::after(double seconds, std::function<void()> work) {
    // The work dies with the table.
    engine::Ref<RummyGameController> self(this);
    shell::GamePlayUtils::executeAfterTime(engine(), static_cast<float>(seconds),
                                           [self, work = std::move(work)] {
                                               if (self.get())
                                                   work();
                                           });
}

bool RummyGameController::isReplaying() const {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base && base->dispatcher() && base->dispatcher()->isFlushingOutMessages();
}

void RummyGameController::openLobby(bool bootout) {
    shell::BaseController::SwitchScene(kLobbyScene,
                                       Dictionary{{shell::NameConstants::BOOT_OUT, std::any(bootout)}});
}

void RummyGameController::closeSocket() {
    if (shell::BaseController* base = shell::BaseController::Instance())
        if (base->dispatcher())
            base->dispatcher()->closeSocket();
}

}  // namespace rummy
