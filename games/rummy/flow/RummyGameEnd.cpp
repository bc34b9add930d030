/*
 * Turns the server's table, status, result and deal messages into what the player sees around the
 * end of a game: announcements, result window, seat states, stake view and chips. Handlers share
 * the message store, so a message saved or removed by one decides what a later one shows. A game
 * winds down through the player states and the winner, then the score window, and closing that
 * window can lead to the tournament result. The flags on the shared table data and the flow base
 * carry state between the table and status messages.
 */
#include "games/rummy/flow/RummyGameEnd.h"

#include <utility>
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"

#include "engine/AmountMath.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PingServer.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
using shell::LocalStorageUtility;
}  // namespace

RummyGameEnd::RummyGameEnd(RummyTable& table) : RummyTableFlowBase(table) {}

void RummyGameEnd::onTableState(const RummyMessage::TableState& state) {
    using S = RummyGameData::TableStatusValues;
    // Runs ahead of the switch, so the seating has finished the old game before a case announces
    // or resets anything. State 3 or 10 triggers it, while 4 to 9 leave the seating alone.
    if (state.tableState < 4 || state.tableState == 10)
        table_.seating().gameComplete();
    switch (static_cast<S>(state.tableState)) {
        case S::TABLE_OPEN:
            if (amPlaying())
                services_.removeAnnouncement();
            break;
        case S::REGISTERING:
            services_.announce(waitingText(true), RummyTableServices::kUntilRemoved);
            if (tournament())
                views_.extras.hideResult();
            break;
        case S::STARTING: {
            views_.stakes.showStakeView(false);
            // Picks the wording of the announcement. In deals rummy a stored deal with currentDeal
            // 2 says next deal, but with currentDeal 0, or no stored deal, it says next game.
            // Knock-out rummy says next deal whatever is stored.
            const auto deal = stored<RummyMessage::DealInfo>();
            const bool nextDeal = (deal && deal->currentDeal > 0 && RummyGameData::isDealsRummy()) ||
                                  RummyGameData::isKnockOutRummy();
            services_.announce(nextDeal ? kNextDeal : kNextGame, RummyTableServices::kUntilRemoved);
            data().myCurrentStake = 0;
            views_.extras.hideResult();
            if (switchGameEnabled()) {
                LocalStorageUtility::storeLocally(kSwitchGameCount,
                                                  LocalStorageUtility::getIntValue(kSwitchGameCount) + 1);
                services_.hideTryOtherBtn();
            }
            // The button has had its chance to be hidden here, so the pending request is dropped
            // and IN_PROGRESS won't act on it later.
            isHideTryOtherGames = false;
            break;
        }
        case S::IN_PROGRESS:
            // While the user or the whole table is declaring, the current announcement has to stay
            // up, so it is removed only outside both phases.
            if (amPlaying() && !data().isDeclaring && !data().everyOneDeclaring)
                services_.removeAnnouncement();
            // The exchange reads and clears the flag in one step, so repeated IN_PROGRESS messages
            // hide the button once per request.
            if (std::exchange(isHideTryOtherGames, false))
                services_.hideTryOtherBtn();
            break;
        case S::IN_BETWEEN_MATCHES:
            views_.stakes.showStakeView(false);
            // Unlike STARTING, this needs only a stored deal in a tournament; currentDeal is not
            // looked at.
            services_.announce(stored<RummyMessage::DealInfo>() && tournament() ? kNextDeal : kNextGame,
                               RummyTableServices::kUntilRemoved);
            break;
        case S::COMPLETED:
            services_.switchGameTable();
            break;
        case S::TOURNEY_END: {
            // The ping carries the table's ID only if a TableInfo is stored; otherwise receiverID
            // keeps its default and the ping is still sent.
            RummyMessage::PingServer ping;
            if (const auto info = stored<RummyMessage::TableInfo>())
                ping.receiverID = info->tableID;
            ping.playerID = myID();
            services_.send(ping);
            store().removeSocketMessage<RummyMessage::TrnPlayerList>();
            break;
        }
        default:
            break;
    }
}

void RummyGameEnd::onGameStatus(const RummyMessage::GameStatus& status) {
    using S = RummyGameData::GameStatusValues;
    // Stored before anything reacts to it, because afterResultWindow later reads the status back
    // from the store.
    store().setSocketMessage(status);
    if (status.status != static_cast<int32_t>(S::IN_PROGRESS))
        table_.seating().gameComplete();
    // Cleared for every status and set again only by IN_PROGRESS, so no other case has to reset
    // it.
    isStatusInProgress = false;
    switch (static_cast<S>(status.status)) {
        case S::TOSS:
            animateShuffle = true;
            // The finished game's setup and stake must not be read back as if they belonged to the
            // new one.
            store().removeSocketMessage<RummyMessage::GameSetup>();
            store().removeSocketMessage<RummyMessage::StakeUpdate>();
            if (tournament())
                data().isTournamentStarted = true;
            break;
        case S::SEAT_SHUFFLE:
            store().removeSocketMessage<RummyMessage::GameSetup>();
            store().removeSocketMessage<RummyMessage::StakeUpdate>();
            break;
        case S::DEALING:
            if (amPlaying())
                services_.removeAnnouncement();
            if (tournament()) {
                showDealsRummyBottomBar(false, 0);
                data().isTournamentStarted = true;
                store().removeSocketMessage<RummyMessage::TrnPlayerList>();
            }
            break;
        case S::IN_PROGRESS:
            isStatusInProgress = true;
            break;
        case S::COMPLETED:
            if (tournament())
                views_.extras.showResultWindowButton(true);
            store().removeSocketMessage<RummyMessage::GameSetup>();
            store().removeSocketMessage<RummyMessage::StakeUpdate>();
            views_.stakes.showStakeView(false);
            views_.extras.removeDealerMessage();
            break;
        default:
            break;
    }
}

// The winner is drawn first, then the records in list order, so a winner who is also listed ends
// up showing the record's points and status. A winnerId of 0 or less means no winner is drawn.
void RummyGameEnd::onPlayerStateDetails(const RummyMessage::PlayerStateDetails& details) {
    if (details.winnerId > 0)
        setWinnerState(details.winnerId);
    if (!details.playerDetails)
        return;
    for (const auto& record : *details.playerDetails) {
        if (!record)
            continue;
        setPlayerState(*record, true, true, true);
        if (isMe(record->gPlayerId))
            table_.turns().clearPlayerItems(false, false);
    }
}

void RummyGameEnd::setWinnerState(int64_t winnerID) {
    // Buttons go even when the winner has no chair at this table; the rest needs one.
    views_.buttons.hideAllButtons();
    if (const auto chair = chairOfPlayer(winnerID)) {
        views_.seats.showState(*chair, 0, 0, static_cast<int32_t>(RummyGameData::GameResultTypes::WON), true,
                               false);
        if (isMe(winnerID))
            table_.turns().clearPlayerItems(false, false);
    }
}

// A player without a chair is skipped entirely, so saveData has no effect for them. The turn timer
// and deck are touched only for the user's own record.
void RummyGameEnd::setPlayerState(const RummyMessage::PlayerState& record, bool animate, bool createChips,
                                  bool saveData) {
    const auto chair = chairOfPlayer(record.gPlayerId);
    if (!chair)
        return;
    views_.seats.showState(*chair, record.points, record.chipValue, record.status, animate, createChips);
    if (saveData)
        utils().savePlayerState(record.gPlayerId, record.points, record.chipValue, record.status);
    if (isMe(record.gPlayerId)) {
        // A drop keeps the user's turn timer data; any other result clears it.
        if (record.status != static_cast<int32_t>(RummyGameData::GameResultTypes::PLAYER_DROP))
            utils().clearPlayerTurnTimer();
        if (data().everyOneDeclaring)
            views_.deck.clearDeck();
    }
}

void RummyGameEnd::onGameWinner(const RummyMessage::GameWinner& winner) {
    table_.turns().removeTurnNuj();
    views_.extras.removeDealerMessage();
    views_.deck.clearDeck();
    playingPlayer = 0;
    if (RummyGameData::isDealsRummy())
        views_.extras.hideDealsView();
    // The values are copied out because the delayed work runs half a second later, when the
    // message reference may no longer be valid. The chair is looked up at that point, so if the
    // winner has no chair by then, neither the chips nor the stake view change.
    const int64_t id = winner.gplayerID;
    const int64_t chips = winner.chipsWon;
    services_.after(0.5, [this, id, chips] {
        if (const auto chair = chairOfPlayer(id)) {
            views_.extras.collectAllChips(*chair, chips);
            views_.stakes.showStakeView(false);
        }
    });
    table_.turns().clearPlayerItems(true, false);
    table_.turns().clearDeclareTimer(true);
    services_.removeAnnouncement();
}

void RummyGameEnd::onScoreWindow(const RummyMessage::ScoreWindow& scoreWindow) {
    // A result window still open is taken down before the new one is shown.
    views_.extras.hideResult();
    views_.extras.showResult(scoreWindow);
    views_.extras.clearObjective();
    // The bar appears only while a tournament player list is stored; its start time feeds the bar.
    if (const auto list = stored<RummyMessage::TrnPlayerList>())
        showDealsRummyBottomBar(true, list->trnStartTime);
    if (RummyGameData::isDealsRummy())
        views_.seats.stopDealsWinAnim();
}

void RummyGameEnd::afterResultWindow() {
    const auto status = stored<RummyMessage::GameStatus>();
    // A status of 4 or lower leaves the table as it is; 5 and up lets the clean-up run.
    if (!status || status->status <= 4)
        return;
    views_.extras.clearTableChips();
    views_.seats.resetAll();
    // Counts chairs whose player is in the play order. Two or more announce the next game, while
    // one or none announces waiting.
    int playing = 0;
    for (const Chair& c : chairs_)
        playing += inPlayOrder(c.playerID) ? 1 : 0;
    if (playing > 1) {
        // The chips and seats are already reset here; only the announcement is skipped.
        if (tournament() && stored<RummyMessage::DealInfo>())
            return;
        services_.announce(kNextGame, RummyTableServices::kUntilRemoved);
    } else {
        services_.announce(waitingText(false), RummyTableServices::kUntilRemoved);
    }
}

// Shows the user's own tournament result, then removes the list, so closing a later score window
// shows nothing until a new list is stored.
void RummyGameEnd::onScoreWindowClosed() {
    if (!RummyGameData::isDealsRummy())
        return;
    const auto list = stored<RummyMessage::TrnPlayerList>();
    if (!list)
        return;
    if (list->playerList)
        for (const auto& record : *list->playerList)
            if (record && isMe(record->trnPlayer)) {
                views_.extras.showTournamentResult(*record, record->status == 1);
                break;
            }
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
}

void RummyGameEnd::onDealInfo(const RummyMessage::DealInfo& dealInfo) {
    if (!RummyGameData::isDealsRummy())
        return;
    if (dealInfo.currentDeal > 1)
        views_.extras.showResultWindowButton(true);
    // A deal message flagged recon passes false as the last argument, a fresh one passes true.
    views_.extras.showDealInfo(dealInfo, !dealInfo.recon);
}

void RummyGameEnd::onTrnPlayerDetails(const RummyMessage::TrnPlayerList& list) {
    views_.extras.hideResult();
    data().isTournamentStarted = false;
    // With the deal gone, a following IN_BETWEEN_MATCHES announces the next game instead of the
    // next deal.
    store().removeSocketMessage<RummyMessage::DealInfo>();
    views_.extras.hideDealsStakeView();
    if (!list.playerList)
        return;
    for (const auto& record : *list.playerList) {
        if (!record)
            continue;
        const auto chair = chairOfPlayer(record->trnPlayer);
        // Only seated players with status 1 are marked, and rank 1 among them is passed on as
        // true. With ranks 1 and 2 both at status 1, both chairs are marked but only the first
        // gets true.
        if (chair && record->status == 1)
            views_.seats.showTournamentWinner(*chair, record->rank == 1);
    }
}

void RummyGameEnd::showDealsRummyBottomBar(bool isVisible, int64_t time) {
    if (!RummyGameData::isDealsRummy())
        return;
    const auto info = stored<RummyMessage::TableInfo>();
    // Without a stored TableInfo the bar is given a buy-in of 0.
    views_.extras.showDealsBottomBar(isVisible, info ? info->minBuyin : 0, time);
}

void RummyGameEnd::updateChipsAfterTournamentPopup(int64_t wonChipAmount) {
    if (!RummyGameData::isDealsRummy())
        return;
    // Only the displayed text includes the win; the stored account is not written back. A stack of
    // 500 with 200 won shows 700, and without a stored account the chip box gets no text.
    const auto account = stored<CommonMessage::AccountDetailResponse>();
    views_.extras.showChipBox(
        account ? std::optional(chipBoxText(engine::AmountMath::add(account->chipsStck, wonChipAmount)))
                : std::nullopt);
}

}  // namespace rummy
