/*
 * Keeps the player's chosen stake in step with the table's stake at a bet-rummy table. Each stake
 * update is turned into a ladder of amounts and stored; the arrow handlers and display methods
 * then read that stored copy instead of taking the message as an argument. The amount on show
 * lives in the shared game data as myCurrentStake, written by updateNewStake and read back by the
 * next arrow click or update. Nothing here sends the choice to the server.
 */
#include "games/rummy/flow/RummyBetStakes.h"

#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/model/RummyStakeLadder.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

RummyBetStakes::RummyBetStakes(RummyTable& table) : RummyTableFlowBase(table) {}

void RummyBetStakes::onStakeUpdate(RummyMessage::StakeUpdate update) {
    RummyStakeLadder::Update u{
        update.currentStake, update.maxStake, update.incrementVal, update.maxRaiseCnt, {}};
    if (update.stakeList)
        u.stakeList = *update.stakeList;
    // Stays empty when no account details are stored, so the ladder is then built without a chip
    // figure.
    std::optional<int64_t> chips;
    if (const auto account = stored<CommonMessage::AccountDetailResponse>())
        chips = account->chipsStck;
    const std::vector<int64_t> ladder = RummyStakeLadder::build(u, raiseRulesOn(), chips);
    // The update is stored with the built ladder and its top rung in place of the server's values.
    // This must come before the calls below, which fetch the update from the store again. back()
    // needs a ladder with at least one rung.
    update.stakeList = ladder;
    update.maxStake = ladder.back();
    store().setSocketMessage(update);
    initiatePlayerStake();
    if (update.raisedPlayer > 0) {
        // Read before the refresh below, because that refresh overwrites myCurrentStake.
        const bool tick = data().myCurrentStake < RummyStakeLadder::chipCap(chairs_[0].balance);
        updateWithStakesMessage(tick);
        if (const auto chair = chairOfPlayer(update.raisedPlayer)) {
            showChairStake(*chair, update.currentStake, true);
            showStakeIncreaseAnnoucement(update.raisedPlayer, update.currentStake);
        }
        if (!isMe(update.raisedPlayer) && betRummyActive())
            views_.stakes.showHint(2, true);
    } else {
        updateWithStakesMessage(false);
        // With -1 the second refresh ticks, which brings up the next button; any other value
        // without a raiser, such as 0, gets the silent refresh only.
        if (update.raisedPlayer == -1) {
            if (betRummyActive())
                views_.stakes.showHint(2, true);
            updateWithStakesMessage(true);
        }
    }
    if (betRummyActive())
        views_.stakes.showStakeView(true);
}

std::vector<int64_t> RummyBetStakes::storedLadder(const RummyMessage::StakeUpdate& update) {
    return update.stakeList.value_or(std::vector<int64_t>{});
}

void RummyBetStakes::updateWithStakesMessage(bool tick) {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update || !betRummyActive())
        return;
    const std::vector<int64_t> ladder = storedLadder(*update);
    if (ladder.empty())
        return;
    const int64_t chip = RummyStakeLadder::shown(ladder, isMyTurn(), data().myCurrentStake);
    views_.stakes.enableDownArrow(false);
    updateNewStake(chip, tick);
    // maxStake is the ladder's top rung here, so the arrow goes dark once the shown chip reaches
    // it.
    views_.stakes.enableUpArrow(!data().isDeclaring && isMyTurn() && chip < update->maxStake);
}

// A false tick leaves the next button as it is; only hideHSNextButton takes it away.
void RummyBetStakes::updateNewStake(int64_t chipValue, bool tick) {
    if (!betRummyActive())
        return;
    views_.stakes.updateChips(chipValue, tick);
    data().myCurrentStake = chipValue;
    if (tick)
        views_.stakes.showNextButton(true, chipValue);
}

void RummyBetStakes::hideHSNextButton() {
    if (betRummyActive())
        views_.stakes.showNextButton(false, 0);
}

void RummyBetStakes::onBetsRummyUpArrowClicked() {
    // A click on the disabled arrow still arrives here and is answered with the reason, except on
    // the player's own turn with maxBetsEnabled on, when nothing is said.
    if (views_.stakes.isUpArrowEnabled()) {
        incrementStake(data().myCurrentStake);
        views_.stakes.showHint(0, false);
    } else if (isMyTurn()) {
        const auto ab = stored<CommonMessage::ABFeatures>();
        if (ab && ab->maxBetsEnabled)
            return;
        // Among the playing seats with chips, the first with the fewest.
        const Chair* least = nullptr;
        // The strict comparison keeps the earlier chair on a tie: balances 500, 300, 0, 300 name
        // the second chair, the empty one being skipped.
        for (const Chair& c : chairs_)
            if (inPlayOrder(c.playerID) && c.balance > 0 && (!least || c.balance < least->balance))
                least = &c;
        services_.announce(
            "Can't raise more than the lowest chips (" + (least ? least->name : std::string()) + ")",
            RummyTableServices::kNotice);
    } else {
        services_.announce("You can raise only on your turn.", RummyTableServices::kNotice);
    }
}

void RummyBetStakes::incrementStake(int64_t stake) {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update)
        return;
    const std::vector<int64_t> ladder = storedLadder(*update);
    const int64_t next = RummyStakeLadder::raised(ladder, stake);
    // No higher rung means no change to the chip or the arrows.
    if (next <= stake)
        return;
    views_.stakes.enableDownArrow(true);
    updateNewStake(next, true);
    views_.stakes.enableUpArrow(next < ladder.back());
}

void RummyBetStakes::onBetsRummyDownArrowClicked() {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update)
        return;
    const std::vector<int64_t> ladder = storedLadder(*update);
    const int64_t v = data().myCurrentStake;
    const int64_t chip = RummyStakeLadder::lowered(ladder, v, update->currentStake);
    if (chip < v) {
        views_.stakes.enableUpArrow(true);
        updateNewStake(chip, true);
        views_.stakes.enableDownArrow(chip > update->currentStake);
    }
    // Checked even when nothing was lowered, and after updateNewStake, whose tick shows the button
    // again. With a table stake of 20, coming down from 40 to 20 hides it if chair 0 already has
    // 20 staked, but keeps it if that chair has only 10.
    if (chip == update->currentStake && chairs_[0].stake >= chip)
        hideHSNextButton();
}

void RummyBetStakes::initiatePlayerStake() {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update)
        return;
    // Only a seated, playing chair with no stake yet takes the table's stake; a stake already set
    // survives later updates.
    for (Chair& c : chairs_)
        if (c.playerID != 0 && c.playing && c.stake == 0)
            c.stake = update->currentStake;
}

void RummyBetStakes::showPlayerExtreamStakeInfo(int64_t playerId, int64_t currentBet) {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update || !betRummyActive())
        return;
    views_.stakes.showPlayerStakeInfo(playerId, 5, currentBet, update->currentStake);
}

void RummyBetStakes::showStakeIncreaseAnnoucement(int64_t playerId, int64_t chips) {
    if (betRummyActive())
        views_.stakes.showRaiseAnnouncement(playerId, 5, chips);
}

}  // namespace rummy
