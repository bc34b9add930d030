/*
 * Keeps the five chairs of the table, finds players and seats in them, acts on the tournament
 * alert's yes, fills the chip box and redraws the table after a pause. The constructor makes four
 * flow pieces that each receive this table, and the redraw calls three of them in a fixed order
 * between its own calls on the views. Server messages are not kept as members: they are fetched by
 * type from the shared store when needed, so the code allows for each being absent.
 */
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
    // Each chair starts on the seat of its own number, so chairOfSeat can place seats 0 to 4
    // before any order of play has turned the table.
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[chair].seatID = chair;
    // A piece built on RummyTableFlowBase binds references to this table's members while it is
    // constructed. Those members are declared ahead of the piece pointers, so they exist first and
    // are destroyed last.
    seating_ = std::make_unique<RummyTableSeating>(*this);
    turns_ = std::make_unique<RummyTurnFlow>(*this);
    end_ = std::make_unique<RummyGameEnd>(*this);
    stakes_ = std::make_unique<RummyBetStakes>(*this);
}

// Defined here because unique_ptr needs the complete piece types to delete them, and the header
// only forward-declares them.
RummyTable::~RummyTable() = default;

int64_t RummyTable::myID() {
    return shell::UserData::instance().playerID;
}

std::optional<int> RummyTable::chairOfPlayer(int64_t playerID) const {
    // An empty chair holds player 0, so without this check a lookup of 0 would return the first
    // empty chair as a match.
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
    // The first test keeps an idle table, where playingPlayer is 0, from matching a user whose own
    // ID is still 0.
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
    // Without a stored table the first field is empty, and without a deal the second is -1. Table
    // 12 with game 3 is tracked as 12_3.
    services_.track({info ? std::to_string(info->tableID) + "_" + std::to_string(info->gameNo) : "",
                     deal ? std::to_string(deal->currentDeal) : "-1",
                     info ? std::to_string(info->maxPlayer) : "", exit ? "DRGameLeave" : "DRGameSwitch",
                     std::to_string(chairs_[0].balance)});
    // Dropped on both ways out, so the next table does not find this tournament's player list in
    // the store.
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    if (exit) {
        data().isExitFromGame = true;
        services_.leaveTable();
    } else {
        services_.switchGameTable();
    }
}

std::string RummyTable::chipBoxText(int64_t chips) {
    // 99999 is still written as a grouped number, and 100000 is the first amount in the short
    // form.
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
    // Stakes, seat numbers and arrows are copied first, because resetting the seats and refilling
    // the chairs below wipes the stakes and redraws the seats.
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
    seating_->setPlayerAfterShuffle();
    views_.seats.clearPickedCard();
    // Saved values are matched by seat number, and go back only to players in the stored order of
    // play. A seat that was vacated while away gets neither its stake nor its arrow back.
    for (int i = 0; i < kChairs; ++i)
        if (const auto chair = chairOfSeat(seatIds[i]); chair && inPlayOrder(chairs_[*chair].playerID)) {
            chairs_[*chair].stake = stakes[i];
            if (stakes[i] > 0)
                views_.seats.showStake(*chair, stakes[i], false);
            if (arrows[i])
                views_.seats.showHSArrowOnResume(*chair);
        }
    for (const auto& state : utils().getPlayerState())
        end_->setPlayerState(state, false, false, false);
    if (!isMyTurn() && views_.hand.isShowing())
        views_.hand.takeOffPickedCard(false);
    seating_->showDealerIcon(false);
    views_.extras.hideResult();
    views_.deck.stopReshufflingAnim();
    views_.deck.createOpenCardAndJoker(false, views_.deck.closedDeckPercent(), nullptr);
    views_.deck.hideDiscardedCardsPopup();
    // The flag is read when the callback runs, not when it is scheduled, so a change within the
    // delay still counts.
    services_.after(0.3, [this] {
        if (data().everyOneDeclaring)
            views_.deck.clearOpenDeck();
    });
    // Whole seconds left decide: a ring with less than a second left is not started.
    const int64_t total = utils().getTotalTurnTime();
    const int64_t left = utils().getLeftTurnTime();
    // With 12500 left of 30000 the ring starts at 12 of 30, while 999 left divides to 0 and starts
    // none.
    if (left / 1000 > 0)
        if (const auto chair = chairOfPlayer(playingPlayer))
            views_.seats.startTurnRing(*chair, left / 1000, total / 1000);
    views_.buttons.setAnimate(true);
    if (views_.stakes.isActive())
        views_.stakes.onResume();
    views_.hand.setCardsPositionAfterResume();
    turns_->removeTurnNuj();
    views_.buttons.onResume();
    if (data().isDeclaring || data().everyOneDeclaring) {
        const int64_t declareLeft = utils().getLeftDeclareTime();
        if (declareLeft > 0)
            turns_->showDeclareTime(declareLeft, utils().getTotalDeclareTime(), false);
    }
    // This comes after the redraw so that a finished game is wiped from the freshly drawn table.
    // gameComplete also removes the stored GameSetup, which showDealerIcon above still reads.
    if (data().onGameCompleteOnPause) {
        views_.extras.clearTableChips();
        seating_->gameComplete();
        LocalStorageUtility::storeLocally("hasPlayedMyTurn", false);
    }
    data().onGameCompleteOnPause = false;
    views_.buttons.closeFinishToolTip();
}

}  // namespace rummy
