#include "games/rummy/flow/RummyTable.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyGameEnd.h"
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
using shell::LocalStorageUtility;

shell::GameData& store() {
    return shell::GameData::instance();
}
RummyGameData& data() {
    return RummyGameData::Instance();
}
RummyGameUtils& utils() {
    return RummyGameUtils::Instance();
}
template <class T>
std::shared_ptr<T> stored() {
    return store().getSocketMessage<T>();
}
}  // namespace

RummyTable::RummyTable(RummyTableViews views, RummyTableServices& services)
    : views_(views), services_(services) {
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[chair].seatID = chair;
    seating_ = std::make_unique<RummyTableSeating>(*this);
    turns_ = std::make_unique<RummyTurnFlow>(*this);
    end_ = std::make_unique<RummyGameEnd>(*this);
    stakes_ = std::make_unique<RummyBetStakes>(*this);
}

RummyTable::~RummyTable() = default;

int64_t RummyTable::myID() {
    return shell::UserData::instance().playerID;
}

std::optional<int> RummyTable::chairOfPlayer(int64_t playerID) const {
    if (playerID <= 0)
        return std::nullopt;
    for (int chair = 0; chair < kChairs; ++chair)
        if (chairs_[chair].playerID == playerID)
            return chair;
    return std::nullopt;
}

std::optional<int> RummyTable::chairOfSeat(int32_t seatID) const {
    for (int chair = 0; chair < kChairs; ++chair)
        if (chairs_[chair].seatID == seatID)
            return chair;
    return std::nullopt;
}

bool RummyTable::isMyTurn() const {
    return playingPlayer > 0 && playingPlayer == myID();
}

bool RummyTable::inPlayOrder(int64_t playerID) const {
    const auto sequence = stored<RummyMessage::PlayerSeq>();
    if (playerID == 0 || !sequence || !sequence->playerIdList)
        return false;
    const std::vector<int64_t>& ids = *sequence->playerIdList;
    return std::find(ids.begin(), ids.end(), playerID) != ids.end();
}

void RummyTable::showTournamentExitAlert(int alertType) {
    views_.extras.showExitAlert(alertType);
}

void RummyTable::onTournamentAlertYesClick(int alertType) {
    data().isTournamentStarted = false;
    const auto info = stored<RummyMessage::TableInfo>();
    const auto deal = stored<RummyMessage::DealInfo>();
    const bool exit = alertType == shell::GamePlayConstants::TOURNAMENT_ALERT_EXIT_TO_LOBBY;
    services_.track({info ? std::to_string(info->tableID) + "_" + std::to_string(info->gameNo) : "",
                     deal ? std::to_string(deal->currentDeal) : "-1",
                     info ? std::to_string(info->maxPlayer) : "", exit ? "DRGameLeave" : "DRGameSwitch",
                     std::to_string(chairs_[0].balance)});
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    if (exit) {
        data().isExitFromGame = true;
        services_.leaveTable();
    } else {
        services_.switchGameTable();
    }
}

std::string RummyTable::chipBoxText(int64_t chips) {
    return chips < 100000 ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chips), true)
                          : shell::ConversionUtility::getNormalizedNumber(chips, 2, 4);
}

void RummyTable::updateMainChipCount() {
    std::optional<int64_t> chips;
    if (const auto account = stored<CommonMessage::AccountDetailResponse>())
        chips = account->chipsStck;
    else if (const auto lobby = stored<CommonMessage::XJMainLobbyResponse>())
        chips = lobby->tokens;
    views_.extras.showChipBox(chips ? std::optional(chipBoxText(*chips)) : std::nullopt);
}

void RummyTable::redrawAfterResume() {
    std::array<int64_t, kChairs> stakes{};
    for (int chair = 0; chair < kChairs; ++chair)
        stakes[chair] = chairs_[chair].stake;
    std::array<int32_t, kChairs> seatIds{};
    std::array<bool, kChairs> arrows{};
    for (int chair = 0; chair < kChairs; ++chair) {
        seatIds[chair] = chairs_[chair].seatID;
        arrows[chair] = views_.seats.isHSArrowVisible(chair);
    }
    views_.stakes.showHint(0, false);
    views_.seats.resetAll();
    setPlayerAfterShuffle();
    views_.seats.clearPickedCard();
    for (int i = 0; i < kChairs; ++i)
        if (const auto chair = chairOfSeat(seatIds[i]); chair && inPlayOrder(chairs_[*chair].playerID)) {
            chairs_[*chair].stake = stakes[i];
            if (stakes[i] > 0)
                views_.seats.showStake(*chair, stakes[i], false);
            if (arrows[i])
                views_.seats.showHSArrowOnResume(*chair);
        }
    for (const auto& state : utils().getPlayerState())
        setPlayerState(state, false, false, false);
    if (!isMyTurn() && views_.hand.isShowing())
        views_.hand.takeOffPickedCard(false);
    showDealerIcon(false);
    views_.extras.hideResult();
    views_.deck.stopReshufflingAnim();
    views_.deck.createOpenCardAndJoker(false, views_.deck.closedDeckPercent(), nullptr);
    views_.deck.hideDiscardedCardsPopup();
    services_.after(0.3, [this] {
        if (data().everyOneDeclaring)
            views_.deck.clearOpenDeck();
    });
    // Whole seconds left decide: a ring with less than a second left is not started.
    const int64_t total = utils().getTotalTurnTime();
    const int64_t left = utils().getLeftTurnTime();
    if (left / 1000 > 0)
        if (const auto chair = chairOfPlayer(playingPlayer))
            views_.seats.startTurnRing(*chair, left / 1000, total / 1000);
    views_.buttons.setAnimate(true);
    if (views_.stakes.isActive())
        views_.stakes.onResume();
    views_.hand.setCardsPositionAfterResume();
    removeTurnNuj();
    views_.buttons.onResume();
    if (data().isDeclaring || data().everyOneDeclaring) {
        const int64_t declareLeft = utils().getLeftDeclareTime();
        if (declareLeft > 0)
            showDeclareTime(declareLeft, utils().getTotalDeclareTime(), false);
    }
    if (data().onGameCompleteOnPause) {
        views_.extras.clearTableChips();
        gameComplete();
        LocalStorageUtility::storeLocally("hasPlayedMyTurn", false);
    }
    data().onGameCompleteOnPause = false;
    views_.buttons.closeFinishToolTip();
}

// ---------------------------------------------------------------- set-up and seating

void RummyTable::onTableInfo(const RummyMessage::TableInfo& tableInfo) {
    seating_->onTableInfo(tableInfo);
}
void RummyTable::onTableSeats(RummyMessage::TableSeats tableSeats, bool rotateSeats) {
    seating_->onTableSeats(std::move(tableSeats), rotateSeats);
}
void RummyTable::onPlayerSeq(RummyMessage::PlayerSeq sequence) {
    seating_->onPlayerSeq(std::move(sequence));
}
void RummyTable::setPlayerAfterShuffle() {
    seating_->setPlayerAfterShuffle();
}
void RummyTable::setupGame(const RummyMessage::GameSetup& gameSetup) {
    seating_->setupGame(gameSetup);
}
void RummyTable::onResetCards(const RummyMessage::ResetCards& resetCards) {
    seating_->onResetCards(resetCards);
}
void RummyTable::checkIsValidJoker() {
    seating_->checkIsValidJoker();
}
void RummyTable::changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& seatBalance) {
    seating_->changeSeatBalanceHandler(seatBalance);
}
void RummyTable::showDealerIcon(bool animate) {
    seating_->showDealerIcon(animate);
}
void RummyTable::gameComplete() {
    seating_->gameComplete();
}
void RummyTable::initValues() {
    seating_->initValues();
}

// ---------------------------------------------------------------- turns

void RummyTable::onGamePlayNotif(const RummyMessage::GamePlayNotif& notif) {
    turns_->onGamePlayNotif(notif);
}
void RummyTable::pickCardRequest(bool isOpenCard) {
    turns_->pickCardRequest(isOpenCard);
}
void RummyTable::showPickCardFirst() {
    turns_->showPickCardFirst();
}
void RummyTable::sendDropRequest() {
    turns_->sendDropRequest();
}
void RummyTable::showDeclareTime(int64_t timeLeft, int64_t totalTime, bool isRecon) {
    turns_->showDeclareTime(timeLeft, totalTime, isRecon);
}
void RummyTable::clearDeclareTimer(bool clearStoredValue) {
    turns_->clearDeclareTimer(clearStoredValue);
}
void RummyTable::clearPlayerItems(bool clearHandCards, bool showDropState) {
    turns_->clearPlayerItems(clearHandCards, showDropState);
}
void RummyTable::setMyHandScore(int32_t handScore, bool isFirstSeq, bool isSecondSeq) {
    turns_->setMyHandScore(handScore, isFirstSeq, isSecondSeq);
}
void RummyTable::removeTurnNuj() {
    turns_->removeTurnNuj();
}

// ---------------------------------------------------------------- end of a game

void RummyTable::onTableState(const RummyMessage::TableState& state) {
    end_->onTableState(state);
}
void RummyTable::onGameStatus(const RummyMessage::GameStatus& status) {
    end_->onGameStatus(status);
}
void RummyTable::onPlayerStateDetails(const RummyMessage::PlayerStateDetails& details) {
    end_->onPlayerStateDetails(details);
}
void RummyTable::setWinnerState(int64_t winnerID) {
    end_->setWinnerState(winnerID);
}
void RummyTable::setPlayerState(const RummyMessage::PlayerState& record, bool animate, bool createChips,
                                bool saveData) {
    end_->setPlayerState(record, animate, createChips, saveData);
}
void RummyTable::onGameWinner(const RummyMessage::GameWinner& winner) {
    end_->onGameWinner(winner);
}
void RummyTable::onScoreWindow(const RummyMessage::ScoreWindow& scoreWindow) {
    end_->onScoreWindow(scoreWindow);
}
void RummyTable::afterResultWindow() {
    end_->afterResultWindow();
}
void RummyTable::onScoreWindowClosed() {
    end_->onScoreWindowClosed();
}
void RummyTable::onDealInfo(const RummyMessage::DealInfo& dealInfo) {
    end_->onDealInfo(dealInfo);
}
void RummyTable::onTrnPlayerDetails(const RummyMessage::TrnPlayerList& list) {
    end_->onTrnPlayerDetails(list);
}
void RummyTable::showDealsRummyBottomBar(bool isVisible, int64_t time) {
    end_->showDealsRummyBottomBar(isVisible, time);
}
void RummyTable::updateChipsAfterTournamentPopup(int64_t wonChipAmount) {
    end_->updateChipsAfterTournamentPopup(wonChipAmount);
}

// ---------------------------------------------------------------- bet-rummy stakes

void RummyTable::onStakeUpdate(RummyMessage::StakeUpdate update) {
    stakes_->onStakeUpdate(std::move(update));
}
void RummyTable::updateWithStakesMessage(bool tick) {
    stakes_->updateWithStakesMessage(tick);
}
void RummyTable::onBetsRummyUpArrowClicked() {
    stakes_->onBetsRummyUpArrowClicked();
}
void RummyTable::onBetsRummyDownArrowClicked() {
    stakes_->onBetsRummyDownArrowClicked();
}
void RummyTable::incrementStake(int64_t stake) {
    stakes_->incrementStake(stake);
}
void RummyTable::showPlayerExtreamStakeInfo(int64_t playerId, int64_t currentBet) {
    stakes_->showPlayerExtreamStakeInfo(playerId, currentBet);
}
void RummyTable::initiatePlayerStake() {
    stakes_->initiatePlayerStake();
}
void RummyTable::showStakeIncreaseAnnoucement(int64_t playerId, int64_t chips) {
    stakes_->showStakeIncreaseAnnoucement(playerId, chips);
}

}  // namespace rummy
