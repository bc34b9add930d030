/*
 * Plays out a round on the table's views as the server's messages arrive. The set-up marks the
 * seats in play and records the pot, the dealing status collects the boot and deals, later
 * statuses open the betting, and the completed status wipes the table for the next round. The
 * steps share state through the messages stored in GameData: dealing takes its players from the
 * stored GameSetup and its boot from the stored TableInfo or variation, so those must be in before
 * the dealing status.
 */
#include "games/teenpatti/flow/TeenpattiRound.h"

#include <vector>
#include "engine/Engine.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/flow/TeenpattiFlow.h"
#include "games/teenpatti/flow/TeenpattiTurns.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotSideshowWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectResponse.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "platform/attribution/AttributionTracker.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace teenpatti {

namespace {

using Table = TeenpattiGameController;
using namespace flow;

}  // namespace

void TeenpattiRound::setupGame(const TM::GameSetup& gameSetup) {
    GameData::instance().setSocketMessage(gameSetup);
    t_.removeTableAnnouncementView();
    // Only records the amount. With recon set the pot is filled right here; otherwise that is left
    // to the dealing step.
    t_.views_.pot->newValue = gameSetup.potSize;
    if (gameSetup.recon)
        t_.views_.pot->addBetToPot(gameSetup.potSize, false);
    showDelaerIcon(gameSetup.dealer, !gameSetup.recon && gameSetup.receivedTimeDiff <= 0);
    // Marks who is in this round. Ids without a seat view are skipped, and seats not listed keep
    // their state, so the later move from DEALME to BLIND touches only the players dealt in.
    if (t_.gameSeats_ && gameSetup.playerSeq)
        for (int64_t id : *gameSetup.playerSeq)
            if (PlayerView* view = t_.gameSeats_->getPlayerViewFromPlayerID(id))
                view->setState(States::DEALME);
    t_.changeBottomInfoBarState();
    t_.views_.variation->setJokerCards(std::nullopt, std::nullopt);
}

void TeenpattiRound::showDelaerIcon(int64_t dealerId, bool animate) {
    t_.currentDealerId = dealerId;
    // Cleared first, so a dealer who has no seat here leaves null and not last round's view. The
    // loop visits every seat, because the icon must also be taken off the previous dealer.
    t_.dealerView_ = nullptr;
    if (!t_.gameSeats_)
        return;
    const auto& seats = t_.gameSeats_->seats();
    for (std::size_t p = 0; p < seats.size(); ++p) {
        PlayerView* view = t_.gameSeats_->getPlayerView(static_cast<int32_t>(p));
        if (!view)
            continue;
        const bool isDealer = seats[p].player && seats[p].player->userID == dealerId;
        view->showDealerIcon(isDealer, animate);
        if (isDealer)
            t_.dealerView_ = view;
    }
}

void TeenpattiRound::handleGameStatusMessage(const TM::GameStatus& gameStatus) {
    // Anything past dealing (3 and up, so also completed) ends the deal, even if its animation is
    // still running. Only seats still in DEALME become BLIND; a seat that has already moved on
    // keeps its state.
    if (gameStatus.status > Table::kStatusDealing) {
        for (auto& seat : t_.views_.seats)
            if (seat->getState() == States::DEALME)
                seat->setState(States::BLIND);
        t_.views_.dealing->killandClear();
    }
    if (gameStatus.status == Table::kStatusCompleted) {
        t_.nextGameDuration = 0;
        t_.showTableAnnouncementView("Next game starts shortly", 0);
        t_.views_.bar->showInfoBar(true, t_.isPlayingPlayer());
        clearWholeScreen();
    } else if (gameStatus.status == Table::kStatusDealing) {
        t_.isInDealingState = true;
        // Only a time difference of exactly 0 plays the full deal; any other value just fills the
        // pot.
        startDeal(gameStatus.receivedTimeDiff == 0);
        if (t_.isPlayingPlayer()) {
            t_.views_.bar->showInfoBar(false, false);
            t_.turns_->initBottomBarStates(nullptr);
        }
        if (const auto info = stored<TM::TableInfo>())
            t_.views_.bar->updateBottomBarBetAmount(info->ante);
        if (const auto account = stored<CM::AccountDetailResponse>(); account && account->isGamesPlayed)
            if (platform::AttributionTracker* tracker = platform::AttributionTracker::instance())
                tracker->trackGamePlay(account->noOfGamePlayed);
    }
}

void TeenpattiRound::startDeal(bool isFromServer) {
    if (!isFromServer) {
        // No chips fly and no cards are dealt: the pot takes the amount that setupGame() or a
        // later message left in newValue.
        t_.views_.pot->addBetToPot(t_.views_.pot->newValue, false);
        return;
    }
    int64_t boot = 0;
    const auto info = stored<TM::TableInfo>();
    if (info)
        boot = info->ante;
    // On a variant table the chosen variation's boot replaces the ante. Example: ante 100 and
    // bootAmount 200 give 200; with no variation stored it stays 100, and with no TableInfo it is
    // 0.
    if (info && info->isVariant)
        if (const auto variation = stored<TM::VariationSelectResponse>())
            boot = variation->bootAmount;
    takeAllBets(boot);
    // Built in playerSeq order, which is the order handed to the dealing view. Without a stored
    // set-up the list is empty.
    SeatViews dealt;
    if (const auto setup = stored<TM::GameSetup>(); setup && setup->playerSeq && t_.gameSeats_)
        for (int64_t id : *setup->playerSeq)
            if (PlayerView* view = t_.gameSeats_->getPlayerViewFromPlayerID(id))
                dealt.push_back(view);
    t_.views_.dealing->doCardDealing(PlayerView::PLAYERBETSPEED, dealt);
}

void TeenpattiRound::takeAllBets(int64_t bet) {
    t_.playSound(AudioPlayer::CHIPS_COLLECTION);
    const auto setup = stored<TM::GameSetup>();
    if (!setup || !setup->playerSeq || !t_.gameSeats_)
        return;
    for (int64_t id : *setup->playerSeq)
        if (PlayerView* view = t_.gameSeats_->getPlayerViewFromPlayerID(id))
            view->playBet(bet, "boot", true);
}

void TeenpattiRound::clearWholeScreen() {
    // Only the table's own animations: a popup or the no-limit glow keeps running.
    t_.engine().tweens().killGroup(Table::kTweenGroup);
    // The ante is put on the bar after the reset, so the next round does not start from this
    // round's last bet.
    t_.views_.bar->reset();
    if (const auto info = stored<TM::TableInfo>())
        t_.views_.bar->updateBottomBarBetAmount(info->ante);
    clearPlayerTable();
    t_.views_.variation->showVariationIndicator(false, 0, false);
    t_.turns_->killshowShowAnimation();
    t_.views_.sideShow->removeHammer();
    if (t_.gameSeats_)
        t_.gameSeats_->clearBetStates();
    t_.views_.jackpot->handleHintCloseTime();
    t_.views_.jackpot->showWinningText(false);
    t_.views_.sideShow->clearAll();
}

void TeenpattiRound::clearPlayerTable() {
    for (auto& seat : t_.views_.seats) {
        // Seats whose player has left are set up as left again; putting them in JOINED would show
        // them as taken.
        if (seat->getState() == States::LEFT)
            seat->initLeftState();
        else
            seat->setState(States::JOINED);
    }
    t_.turns_->killturnAnimation();
    t_.views_.pot->clear();
}

void TeenpattiRound::potWinnersHandler(const TM::PotWinners& winners) {
    GameData::instance().setSocketMessage(winners);
    t_.turns_->killturnAnimation();
    t_.turns_->killshowShowAnimation();
    // The seats work on a copy, so whatever they change in it does not reach the message stored
    // above.
    TM::PotWinners laidOut = winners;
    if (t_.gameSeats_)
        t_.gameSeats_->handlePotWinner(laidOut);
    // A side show settles matters between two players while the round goes on, so the betting bar
    // is left as it is.
    if (!laidOut.sideShow && !laidOut.isForceSideShow)
        t_.views_.bar->reset();
}

void TeenpattiRound::changeSeatBalanceHandler(const TM::ChangeSeatBalance& csb) {
    // Done before the seat checks, so the user's tokens are updated even when no seat view is
    // found.
    if (csb.gplayerID == myId())
        t_.views_.actionCards->setAvailableForceTokens(csb.forceTokens);
    if (!t_.gameSeats_)
        return;
    PlayerView* view = t_.gameSeats_->getPlayerViewFromPlayerID(csb.gplayerID);
    if (!view)
        return;
    const States state = view->getState();
    // A winning seat keeps the new balance aside in storeWinAmountTemp, so the shown chips do not
    // change while the win is on display. Other seats show it at once.
    if (state == States::WINNERWITHOPEN || state == States::WINNERWITHCLOSE || state == States::JACKPOTWIN)
        view->storeWinAmountTemp = csb.updateBal;
    else
        view->setChip(csb.updateBal);
}

void TeenpattiRound::handleJackPotWinner(const TM::JackpotWinner& jackpotWinner) {
    if (t_.gameSeats_)
        t_.gameSeats_->handleJackPotWinner(jackpotWinner);
}

void TeenpattiRound::showJackpotWinnerPopup(const TM::JackpotSideshowWinner& winner) {
    t_.views_.jackpot->showJackpotWinnerPopup(winner.potAmount);
}

void TeenpattiRound::variationsResponseHandler(const TM::VariationSelectResponse& vsr) {
    // Stored because startDeal() reads bootAmount from it when the round is dealt.
    GameData::instance().setSocketMessage(vsr);
    if (vsr.recon)
        sendNLBootRequest(true, true);
    t_.views_.variation->showSelectingVariationAnim(false, nullptr);
    t_.views_.pot->newValue = vsr.potSize;
    t_.views_.variation->showSelectVariationPopup(false, nullptr, 0);
    t_.views_.variation->showVariationIndicator(true, vsr.variationType, true);
}

void TeenpattiRound::sendNLBootRequest(bool isVariation, bool recon) {
    CM::NLBootRequest request;
    request.isMultipleTable = false;
    request.gameId = shell::GameConstants::QXT_GAME_ID;
    request.variation = isVariation;
    request.recon = recon;
    request.IsBetRummy = false;
    t_.send(request);
}

void TeenpattiRound::setTablePotVal(int64_t value) {
    // Records the amount without redrawing the pot; a dealing status with a non-zero time
    // difference then shows it.
    t_.views_.pot->newValue = value;
}

}  // namespace teenpatti
