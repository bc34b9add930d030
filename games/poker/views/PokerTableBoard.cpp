/*
 * Builds the table's middle, bottom bar and seats, and turns server messages into calls on them.
 * Calls back to the controller go through the Ports functions, so the board itself does not hold
 * the controller. Timed work runs on the scheduler under this board as owner: a pot update waits
 * while bets fly to the pot, and a deal waits for its last card. The fields potUpdate_ and
 * dealPending_ remember such work, so that after endAllAnimations cancels the timers,
 * resetCommunityCardsAndPots can still finish it. The parts are checked for null before use.
 */
#include "games/poker/views/PokerTableBoard.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/views/PokerChipFlights.h"
#include "games/poker/views/PokerCommunityCards.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBets.h"
#include "games/poker/views/PokerWinBanner.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/widgets/LabelTick.h"
#include "table/popups/BackMenu.h"
#include "table/widgets/CardView.h"

namespace poker {

namespace PM = PokerMessage;
using States = PokerPlayerView::PlayerStates;

namespace {
// The blinds, a call, a raise and a bet share the chip sound; only the all-in and the check have
// their own.
const char* actionSound(int32_t notifType) {
    switch (notifType) {
        case PokerGameData::e_AllIn:
            return shell::AudioPlayer::ALL_IN;
        case PokerGameData::e_Check:
            return shell::AudioPlayer::CHECK;
        default:
            return shell::AudioPlayer::CHIPS_TO_POT;
    }
}
}  // namespace

// Wires the ports to the controller and hands over to the other build. Without layer2 nothing is
// created and the returned views are empty. The lambdas hold a Ref and test it on each call, so a
// port used after the controller has gone does nothing.
PokerGameController::Views PokerTableBoard::build(PokerGameController& controller) {
    engine::Node* layer2 = controller.layers().layer2.get();
    if (!layer2)
        return {};
    engine::Ref<PokerGameController> self(&controller);
    Ports ports{[self](int32_t actionType, int64_t amount) {
                    if (PokerGameController* c = self.get())
                        c->sendGamePlayMessage(actionType, amount);
                },
                [self](bool animate) {
                    if (PokerGameController* c = self.get())
                        c->OpenSelfCards(animate);
                }};
    ports.startDeal = [self](bool isFromServer) {
        if (PokerGameController* c = self.get())
            c->startDeal(isFromServer);
    };
    ports.announce = [self](bool shown, const std::string& text, float closeSeconds) {
        PokerGameController* c = self.get();
        if (!c)
            return;
        // The closing time is cut to whole seconds here, so 3.7 becomes 3.
        if (shown)
            c->showTableAnnouncementView(text, static_cast<int>(closeSeconds));
        else
            c->removeTableAnnouncementView();
    };
    ports.enableSwitchTable = [self](bool enabled) {
        if (PokerGameController* c = self.get())
            if (table::BackMenu* menu = c->getBackMenu())
                menu->enableSwitchTableBut(enabled);
    };
    // A controller that has gone counts as not locked.
    ports.leaveLocked = [self] {
        PokerGameController* c = self.get();
        return c && c->canDisableLeaveOption();
    };
    return build(*layer2, std::move(ports));
}

PokerGameController::Views PokerTableBoard::build(engine::Node& layer2, Ports ports) {
    PokerGameController::Views views;
    engine::Node& middle = layer2.addChild("PokerTable");
    PokerTableBoard& board = middle.addComponent<PokerTableBoard>();
    // The slots' line 45 of the view falls below the check marks of the upper chairs and above
    // the player's bet.
    board.community_ = &PokerCommunityCards::create(middle, {0, -75});
    board.pots_ = &PokerPotHolder::create(middle);
    board.bets_ = &PokerTableBets::create(middle);
    // Over the bets and pots it carries.
    board.flights_ = &PokerChipFlights::create(middle);
    // Between the upper chairs under the header, clear of their cards when they win.
    board.banner_ = &PokerWinBanner::create(middle, {0, 232});
    // The bar takes its copy of the send port before the ports are moved into the board on the
    // next statement. The other way round it would be given a moved-from function.
    board.bar_ = &PokerBottomBar::create(layer2, ports.send);
    board.ports_ = std::move(ports);
    views.table = &board;
    engine::Node& chairs = layer2.addChild("PokerPlayerProfiles");
    for (int32_t chair = 0; chair < PokerGameSeats::kViews; ++chair) {
        PokerSeatView& seat = PokerSeatView::create(chairs, chair);
        // When a player leaves, the seat clears the bet in front of its chair through this
        // callback. It holds a Ref to the bets, as the seats hang under a different node and need
        // not go at the same time.
        engine::Ref<PokerTableBets> bets(board.bets_);
        seat.onLeft = [bets](int32_t left) {
            if (PokerTableBets* b = bets.get())
                b->BetViewAllInReset(left);
        };
        // The same seat goes into the board's array and the controller's views at the same index,
        // so a chair number means the same seat in both.
        board.seats_[static_cast<std::size_t>(chair)] = &seat;
        views.seats[static_cast<std::size_t>(chair)] = &seat;
    }
    return views;
}

// Player id 0 means no player and finds no seat, so a message without a player is not matched to a
// chair whose id is 0. Callers must expect null for a player who is not seated here.
PokerSeatView* PokerTableBoard::seatOf(int64_t playerId) const {
    if (playerId == 0)
        return nullptr;
    for (PokerSeatView* seat : seats_)
        if (seat && seat->playerID == playerId)
            return seat;
    return nullptr;
}

PokerSeatView* PokerTableBoard::seatAt(int32_t chair) const {
    return chair >= 0 && chair < PokerGameSeats::kViews ? seats_[static_cast<std::size_t>(chair)] : nullptr;
}

void PokerTableBoard::showTableInfo(const PM::TableInfo& info) {
    if (bar_)
        bar_->updateInfoBar(info);
}

void PokerTableBoard::showInfoBar() {
    if (bar_)
        bar_->showInfoBar(true, true);
}

// Brings the table back to the state between hands: bar, flights, cards, banner, pots, bets and
// then the seats. Bets go through resetBetView, so an all-in caption stays until
// BetViewAllInReset.
void PokerTableBoard::clearTable() {
    if (bar_) {
        bar_->resetValues();
        bar_->disablePlayButtons();
    }
    // A waiting pot update belongs to the hand that is being cleared. The timer is cancelled and
    // the stored message dropped, because a resume also applies whatever is left in potUpdate_.
    engine().scheduler().cancel(*this, "PotUpdate");
    potUpdate_.reset();
    if (flights_)
        flights_->stop();
    if (community_)
        community_->reset();
    if (banner_)
        banner_->stopBannerAnim();
    if (pots_)
        pots_->reset();
    resetBetView();
    resetAllPlayers();
}

void PokerTableBoard::resetAllPlayers() {
    for (PokerSeatView* seat : seats_)
        if (seat && seat->state() != States::LEFT) {
            // Set before setState, as with the other state changes in this class, so the flag is
            // in place when the seat changes. Seats in LEFT are skipped and stay empty.
            seat->animatePlayerState = false;
            seat->setState(States::JOINED);
        }
}

void PokerTableBoard::log(const std::string& line) const {
    if (const auto& write = shell::ControllerServices::instance().writeLog)
        write(line);
}

// Despite the name this can also enable the button: it is off while the leaveLocked port reports
// true and on otherwise. A port that was not set counts as not locked.
void PokerTableBoard::disableLeaveTableButtons() {
    if (ports_.enableSwitchTable)
        ports_.enableSwitchTable(!(ports_.leaveLocked && ports_.leaveLocked()));
}

void PokerTableBoard::onTableState(const PM::TableState& state) {
    using TS = PokerGameData::TableState;
    const auto announce = [this](bool shown, const char* text, float seconds) {
        if (ports_.announce)
            ports_.announce(shown, text, seconds);
    };
    // The number comes straight from the message, so it may match no enumerator; such a value
    // reaches the default case and is logged.
    switch (static_cast<TS>(state.tableState)) {
        case TS::e_Registering:
            announce(true, kWaitingText, 0);
            showInfoBar();
            break;
        case TS::e_Starting:
            // timeDiff is handed on as the announcement's closing time in seconds.
            announce(true, kStartingText, static_cast<float>(state.timeDiff));
            if (ports_.enableSwitchTable)
                ports_.enableSwitchTable(false);
            showInfoBar();
            break;
        case TS::e_InProgress:
            announce(false, "", 0);
            break;
        case TS::e_InBetweenMatches:
            showInfoBar();
            clearTable();
            break;
        case TS::e_Completed:
            announce(true, kStartingText, static_cast<float>(state.timeDiff));
            disablePlayButtons();
            break;
        default:
            log("### TableState Not Handled: " + std::to_string(state.tableState));
            break;
    }
}

void PokerTableBoard::onGameStatus(const PM::GameStatus& status) {
    using GS = PokerGameData::GameState;
    // Kept for onBetList, which marks checks only while the hand is in progress. It is stored
    // before the branches, so an unknown status is remembered too.
    gameStatus_ = status.status;
    if (status.status == static_cast<int32_t>(GS::e_InProgress)) {
        // The hand runs: the player may leave, and cards a deal never brought (a rejoin) open.
        log("received in progress");
        if (ports_.enableSwitchTable)
            ports_.enableSwitchTable(true);
        // Seats still in DEALME are turned over before the deal's flying cards are ended.
        // Returning here also keeps the play buttons as they are, since the disabling below is for
        // the other statuses.
        setBlindState(false);
        killHoleCardDeal();
        return;
    }
    disablePlayButtons();
    if (status.status == static_cast<int32_t>(GS::e_Completed)) {
        setBlindState(false);
        if (bar_) {
            bar_->clearPreSelections();
            bar_->resetValues();
            bar_->disablePlayButtons();
        }
    } else if (status.status == static_cast<int32_t>(GS::e_Dealing)) {
        // The controller starts the deal. It reaches this board again through dealHoleCards, which
        // looks for seats in DEALME.
        if (ports_.startDeal)
            ports_.startDeal(true);
        showInfoBar();
        if (bar_)
            bar_->leaveTurn();
    } else {
        log("### GameStatus Not Handled: " + std::to_string(status.status));
    }
}

void PokerTableBoard::onGamePlayTurn(const PM::GamePlayTurn& turn) {
    if (bar_)
        bar_->handleGamePlayTurn(turn);
}

void PokerTableBoard::disablePreSelections() {
    if (bar_)
        bar_->clearPreSelections();
}

void PokerTableBoard::disablePlayButtons() {
    if (bar_)
        bar_->disablePlayButtons();
}

void PokerTableBoard::RemoveTurnTimerForAll() {
    for (PokerSeatView* seat : seats_)
        if (seat)
            seat->setTurn(false, 0);
}

// Handles one step of the hand. A player without a seat here leaves playing null, so the seat and
// bet parts are skipped while sounds, timers and the bar still react. With recon set the message
// is shown as a finished state: no fold animation, no chip flight and no wait for the pot.
void PokerTableBoard::onGamePlayNotif(const PM::GamePlayNotif& notif) {
    const int64_t me = shell::UserData::instance().playerID;
    PokerSeatView* playing = seatOf(notif.playingUser);
    switch (notif.notifType) {
        case PokerGameData::e_PlayerTurn: {
            RemoveTurnTimerForAll();
            // The bar goes first because its answer decides about the ring. The timeout is divided
            // as a whole number and never goes below zero: 15500 gives a ring of 15 seconds, and a
            // negative value gives 0.
            const bool sent = bar_ && bar_->startPlayerTurn(notif, me);
            // A pre-selected action already answered the turn: no ring for it.
            if (!sent && playing)
                playing->setTurn(true, static_cast<float>(std::max<int64_t>(notif.playTimeout, 0) / 1000));
            if (playing) {
                playing->showCheckLable(false, false);
                // The caption of the chair's last action goes as its new turn begins; the chips
                // stay.
                if (bets_)
                    bets_->clearBetTypeOnTurn(playing->chair());
            }
            break;
        }
        case PokerGameData::e_Fold:
            RemoveTurnTimerForAll();
            shell::GamePlayUtils::playSound(shell::AudioPlayer::FOLD);
            if (bar_ && notif.playingUser == me) {
                // Out of the hand: the table's limits in place of the buttons.
                bar_->updateServerResponse();
                showInfoBar();
            }
            if (playing) {
                playing->animatePlayerState = !notif.recon;
                playing->setState(States::FOLD);
                playing->showCheckLable(false, false);
            }
            break;
        case PokerGameData::e_SmallBlind:
        case PokerGameData::e_BigBlind:
        case PokerGameData::e_Call:
        case PokerGameData::e_Raise:
        case PokerGameData::e_AllIn:
        case PokerGameData::e_Check:
        case PokerGameData::e_Bet:
            shell::GamePlayUtils::playSound(actionSound(notif.notifType));
            // Runs before playPlayerBet below, which is given the seat's isTurn() and holds the
            // caption back while the turn is on.
            RemoveTurnTimerForAll();
            // The server took the player's call or check: the turn is over. After a raise, a bet
            // or an all-in the buttons stay until the next turn message changes the bar.
            if (bar_ && notif.playingUser == me &&
                (notif.notifType == PokerGameData::e_Call || notif.notifType == PokerGameData::e_Check))
                bar_->updateServerResponse();
            // Asks about the bet before this action is applied, so the label is told whether
            // something already lies in front of the chair.
            if (playing && bets_ && notif.notifType == PokerGameData::e_Check)
                playing->showCheckLable(true, bets_->getIsBetAmtVisible(playing->chair()));
            // The first figure is the chair's total for the round and the second what this action
            // added, for example 200 and 150 after a raise from 50. A null start node for recon
            // puts the bet in place without a flight.
            if (playing && bets_)
                bets_->playPlayerBet(playing->chair(), notif.totalBetAmount, notif.betAmount, notif.notifType,
                                     playing->isTurn(), notif.recon ? nullptr : playing->balanceNode());
            break;
        case PokerGameData::e_PotUpdate:
            if (bar_)
                bar_->clearPreSelections();
            // A second update within the wait replaces the first, which the first wait shows.
            potUpdate_ = notif;
            // applyPotUpdate reads the stored message and then clears it. If a wait from an
            // earlier update is still running, its step finds nothing left and does nothing.
            if (notif.recon) {
                applyPotUpdate();
            } else {
                // The sound is tied to a real change: pots equal to those already shown stay
                // silent. A message without potSize is treated as an empty list.
                if (pots_ && !pots_->pots().matches(notif.potSize.value_or(std::vector<int64_t>{})))
                    shell::GamePlayUtils::playSound(shell::AudioPlayer::CHIPS_STACK_COLLIDE);
                // The bets leave at once, while the new pot sizes appear after kPotUpdateSeconds,
                // so the pile does not grow before chips have set off.
                gatherBets();
                engine::Ref<PokerTableBoard> self(this);
                engine().scheduler().invoke(*this, "PotUpdate", kPotUpdateSeconds, [self] {
                    if (PokerTableBoard* t = self.get())
                        t->applyPotUpdate();
                });
            }
            break;
        default:
            break;
    }
}

// Sends the bets to the first pot, also when there are side pots; the new sizes are set later by
// applyPotUpdate. The check labels go in any case, but without a pot node or flights the bets stay
// where they are.
void PokerTableBoard::gatherBets() {
    for (PokerSeatView* seat : seats_)
        if (seat)
            seat->showCheckLable(false, false);
    engine::Node* pot = pots_ ? pots_->potNode(0) : nullptr;
    if (!bets_ || !flights_ || !pot)
        return;
    // betTakenForAnimation hides the chips while it returns their amount, so the flight takes
    // their place. A chair with no chips passes 0. The node itself stays active, which keeps an
    // all-in's caption in view.
    for (int32_t chair = 0; chair < PokerTableBets::kChairs; ++chair)
        if (engine::Node* from = bets_->betNode(chair))
            flights_->betToPot(chair, *from, bets_->betTakenForAnimation(chair), *pot);
}

// Reached from the timer, from a recon message and from a resume. Whichever comes first consumes
// the update, so it is not applied twice.
void PokerTableBoard::applyPotUpdate() {
    if (!potUpdate_ || !pots_)
        return;
    pots_->handlePotUpdate(potUpdate_->potSize.value_or(std::vector<int64_t>{}), potUpdate_->recon);
    potUpdate_.reset();
    // Chips still on their way land on the pile.
    if (flights_ && flights_->anyBetMoving())
        pots_->playChipBounce();
}

void PokerTableBoard::showCommunityCards(const PM::DealCards& cards) {
    if (community_)
        community_->handleCommunityCards(cards);
    resetBetView();
}

void PokerTableBoard::resetBetView() {
    if (bets_)
        bets_->resetBetView();
    // A new street: who checked on the last one no longer matters.
    for (PokerSeatView* seat : seats_)
        if (seat)
            seat->showCheckLable(false, false);
}

// Restores the bets of a running round, as after a rejoin. Null entries and players without a seat
// are skipped.
void PokerTableBoard::onBetList(const PM::PlayerBetList& list) {
    if (!list.betAmts || !bets_)
        return;
    for (const auto& b : *list.betAmts) {
        PokerSeatView* seat = b ? seatOf(b->playerID) : nullptr;
        if (!seat)
            continue;
        // The whole bet is passed both as total and as added chips, so any bet above zero is shown
        // in place without a flight, and zero leaves the chair as it is. A negative type becomes 0
        // for the caption, while the tests below use the type as received.
        bets_->playPlayerBet(seat->chair(), b->betAmts, b->betAmts, std::max(b->betType, 0), false);
        const bool inProgress = gameStatus_ == static_cast<int32_t>(PokerGameData::GameState::e_InProgress);
        if (b->betType == PokerGameData::e_Check && inProgress)
            seat->showCheckLable(true, bets_->getIsBetAmtVisible(seat->chair()));
        if (b->betType == PokerGameData::e_Fold) {
            seat->animatePlayerState = false;
            seat->setState(States::FOLD);
        }
    }
}

void PokerTableBoard::BetViewAllInReset() {
    if (bets_)
        bets_->BetViewAllInReset();
}

// Ends the deal for seats in OPENCARDS or DEALME and leaves the others alone. Other players' seats
// go to BLIND. The player's own seat goes to BLIND only when animate is true, and its cards are
// then opened through the port; with animate false the port call alone does the work.
void PokerTableBoard::setBlindState(bool animate) {
    for (PokerSeatView* seat : seats_) {
        if (!seat || (seat->state() != States::OPENCARDS && seat->state() != States::DEALME))
            continue;
        const bool mine = seat->chair() == PokerSeatView::kMyChair;
        if (animate || !mine)
            seat->setState(States::BLIND);
        if (mine && ports_.openSelfCards)
            ports_.openSelfCards(animate);
    }
}

// Puts the table into its settled state after endAllAnimations has dropped the timers. The bets
// are placed first, then a pot update that was still waiting is applied without its delay.
void PokerTableBoard::resetCommunityCardsAndPots() {
    if (community_)
        community_->resetOnResume();
    if (bets_)
        bets_->setAllBetPos();
    applyPotUpdate();
    // The resume ended the deal without its end: the cards are dealt now, so the player sees
    // their own instead of waiting for the next hand.
    if (dealPending_) {
        // The step that would have cleared this flag was cancelled with the other timers, so it is
        // cleared here; a later resume must not open the cards again.
        dealPending_ = false;
        setBlindState(false);
    }
}

void PokerTableBoard::ClearUnhandledPots(const std::vector<int32_t>& potTypes) {
    if (pots_)
        pots_->clearUnhandledPots(potTypes);
}

void PokerTableBoard::payOutPot(int32_t /*potType*/) {
    // The winners celebrate now: the hand's name has been read.
    if (banner_)
        banner_->stopBannerAnim();
}

// Needs the seat, its balance label, the pot's node and the flights. If one is missing nothing
// moves and the pot stays on the table. The seat is looked up again by chair because the balance
// label is read from PokerSeatView.
void PokerTableBoard::flyPotToSeat(int32_t potType, PokerPlayerView& seat, int64_t amount) {
    const int32_t chair = seat.chair();
    PokerSeatView* view = seatAt(chair);
    engine::Node* pot = pots_ ? pots_->potNode(potType) : nullptr;
    if (!view || !pot || !flights_ || !view->balance())
        return;
    // The flight starts from the pot's node, so it is set off before potAnimation changes that
    // pot.
    flights_->potToSeat(chair, *pot, view->balance()->node(), amount, PokerSeatView::kPotFlightSeconds);
    // The pot leaves the table with its chips.
    if (pots_)
        pots_->potAnimation(potType);
}

void PokerTableBoard::flyRefillChips(const engine::Node& from, PokerPlayerView& seat, float seconds) {
    if (engine::Node* to = seat.balanceNode(); to && flights_)
        flights_->refillToSeat(from, *to, seconds);
}

void PokerTableBoard::stopChipFlight() {
    if (flights_)
        flights_->stopRefill();
}

// The counter gives each step a name of its own, "Step1", "Step2" and so on, so several can wait
// side by side. They share this board as owner, which lets endAllAnimations cancel them together.
void PokerTableBoard::later(float seconds, std::function<void()> done) {
    engine().scheduler().invoke(*this, "Step" + std::to_string(++steps_), seconds, std::move(done));
}

// Shows one winner and reports through done, which the community cards receive to call when they
// finish. Without community cards it is called at once, so the chain of winners does not stall.
void PokerTableBoard::performWinAnimation(const PM::PotWinners& winner, std::function<void()> done) {
    if (pots_)
        pots_->animateSidePot(winner.potType);
    std::vector<std::string> cards;
    // The card list, the hand within it and each card may be missing. Missing cards are left out,
    // and when none remain no banner is started.
    if (winner.winnerCardList && winner.winnerCardList->playerHandCard)
        for (const auto& c : *winner.winnerCardList->playerHandCard)
            if (c)
                cards.push_back(*c);
    // Before the cards: a highlight with nothing to raise hands on at once, and the next
    // winner's banner must not be replaced by this one.
    if (banner_ && !cards.empty())
        banner_->startBannerAnim(winner.winnerCardType);
    if (community_)
        community_->performWinAnimation(cards, std::move(done));
    else
        done();
}

// Time from the first card's start to the last card's landing. Three seats get six cards, so the
// last one starts five steps after the first and then needs one flight. Zero is handled apart
// because 2 * 0 - 1 would wrap round to a huge unsigned number.
float PokerTableBoard::dealSeconds(std::size_t seats) {
    if (seats == 0)
        return 0;
    return static_cast<float>(2 * seats - 1) * kDealStepSeconds + kDealFlightSeconds;
}

void PokerTableBoard::dealHoleCards(const std::vector<PokerPlayerView*>& seats, float delaySeconds,
                                    std::function<void()> done) {
    // Only seats waiting for the deal get cards; the deal ends with the last card dealt, so an
    // empty chair or a seat out of the hand never holds it.
    std::size_t dealt = 0;
    for (const PokerPlayerView* seat : seats)
        if (seat && seat->state() == States::DEALME)
            ++dealt;
    // Nobody is waiting for cards, so done runs before this method returns and no timer is set.
    // Callers must be ready for that.
    if (dealt == 0) {
        done();
        return;
    }
    // Stays true until the deal ends, so that a resume which lost the timer knows there are cards
    // to open.
    dealPending_ = true;
    if (flights_) {
        // Two rounds, one card back per seat in each, in dealing order.
        std::size_t card = 0;
        // Card numbers run on through both rounds and set the start times. With three waiting
        // seats the first round deals cards 0, 1 and 2, the second 3, 4 and 5, and card 4 starts
        // four steps after the delay.
        for (int32_t round = 0; round < 2; ++round)
            for (const PokerPlayerView* seat : seats) {
                // The same test as in the count above. If the two differed, the timer would end
                // the deal too early or too late.
                if (!seat || seat->state() != States::DEALME)
                    continue;
                PokerSeatView* view = seatAt(seat->chair());
                if (table::CardView* hole = view ? view->holeCard(round) : nullptr)
                    flights_->dealCard(card, hole->node(),
                                       delaySeconds + static_cast<float>(card) * kDealStepSeconds,
                                       kDealFlightSeconds);
                // Counted even when the seat has no card view to fly to, so the remaining cards
                // keep the times that dealSeconds was worked out for.
                ++card;
            }
    }
    engine::Ref<PokerTableBoard> self(this);
    // When the step fires, done is called even if the board has gone, while the board's own state
    // is touched only through the live Ref. If endAllAnimations cancels the step first, done is
    // not called.
    later(delaySeconds + dealSeconds(dealt), [self, done = std::move(done)] {
        if (PokerTableBoard* t = self.get()) {
            t->dealPending_ = false;
            if (t->flights_)
                t->flights_->endDeal();
        }
        done();
    });
}

// Ends the deal's flights and the claim to open cards on a resume. The step set by dealHoleCards
// keeps running, so its done still comes at the planned time.
void PokerTableBoard::killHoleCardDeal() {
    dealPending_ = false;
    if (flights_)
        flights_->endDeal();
}

void PokerTableBoard::endAllAnimations() {
    // The pending steps are this board's animations: they end without reporting. A pot update
    // still waiting is applied by the resume.
    engine().scheduler().cancelAll(*this);
    if (flights_)
        flights_->stop();
    if (banner_)
        banner_->stopBannerAnim();
}

}  // namespace poker
