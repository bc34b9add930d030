/*
 * Plays the server's side of an endless teen patti round, driven by the frames the player sends.
 * deal opens a round and ends by giving the player the turn; from there onFrame waits for a play,
 * which leads through onPlayersBet and othersBet, or straight to showdown, to another turn, a side
 * show question or endRound, and endRound schedules the next deal. The flags playing_, seen_,
 * playersTurn_ and sideShowAsked_ decide which frames count, and a play that arrives out of turn
 * is ignored. pot_ and balances_ are changed before the frames that quote them are sent.
 */
#include "tests/support/TeenPattiRoundScript.h"

#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayMessage.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/LeaveTable.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/AccountDetail.h"

namespace testsupport {

namespace {
namespace CM = CommonMessage;
namespace TM = TeenpattiMessage;
using CommonLibrary::JavaWrapper;

// What the player's bar sends.
enum Action : int32_t { PACK_CARDS = 3, SHOW_CARDS = 4 };
enum Status : int32_t { DEALING = 2, BETTING = 3, COMPLETED = 5 };
// The stakes and the others' bets are multiples of this. kBootsInPot has to stay three times this
// value, because deal takes one boot from each of the three balances but sets the pot from that
// constant.
constexpr int64_t kBoot = 100;
}  // namespace

TeenPattiRoundScript::TeenPattiRoundScript(FakeGameServer& server, Options options)
    : ScriptedServer(server, options, {1}, kTable) {
    // Started here and not in the base, since onFrame reaches this class's override and its
    // members only once the base has been constructed.
    start();
}

TeenPattiRoundScript::~TeenPattiRoundScript() {
    // The script's thread uses the members below the base, so it has to end before they are
    // destroyed.
    stop();
}

void TeenPattiRoundScript::onFrame(const CommonLibrary::Frame& frame) {
    const int32_t id = frame.classID;
    if (id == CM::AccountDetail::CLASS_ID) {
        answerLobbyArrival({1, 2});
    } else if (seatAsked(frame)) {
        atTable_ = true;
        TM::TableInfo info = limitedTable();
        info.tableID = table();
        toTable(info);
        deal();
    } else if (id == TM::ShowCardsRequest::CLASS_ID && playing_ && !seen_) {
        // Set before turn() is called, so the turn sent with the cards already has the seen stakes
        // of 200 and 400 instead of 100 and 200. Looking at the cards out of turn returns them
        // without a turn.
        seen_ = true;
        TM::ShowCardsResponse cards;
        cards.playerID = kUser;
        cards.playerHandCard = usersHand().playerHandCard;
        if (playersTurn_)
            cards.playerTurn = turn();
        toTable(cards);
        if (playersTurn_)
            playersTurn();
    } else if (id == TM::GamePlayMessage::CLASS_ID && playing_ && playersTurn_) {
        const auto play = JavaWrapper::read<TM::GamePlayMessage>(frame.message());
        // Cleared before the play is handled: a second play for the same turn is then ignored, and
        // a new turn that othersBet gives within this call is not wiped out.
        playersTurn_ = false;
        if (play.actionType == PACK_CARDS) {
            userIn_ = false;
            packs(kUser);
            showdown(kMeena);
        } else if (play.actionType == SHOW_CARDS) {
            // The set is ordered by player id, so Ravi (55) is the opponent while he is in,
            // otherwise Meena (66). The bet is paid here, which is why showdown adds nothing when
            // the player is the one who shows.
            shows(kUser, *othersIn_.begin(), play.betAmount);
            showdown(kUser);
        } else {
            // A raise is a bet of the doubled stake.
            onPlayersBet(play.betAmount);
        }
    } else if (id == TM::SideShowResponse::CLASS_ID && playing_ && sideShowAsked_) {
        sideShowAsked_ = false;
        onSideShowAnswer(JavaWrapper::read<TM::SideShowResponse>(frame.message()).accepted != 0);
    } else if (id == TM::LeaveTable::CLASS_ID) {
        atTable_ = playing_ = false;
        // Drops the next round that endRound may have scheduled, so nothing is dealt to a player
        // in the lobby.
        cancelLater();
        toTable(TM::TakeToLobby{});
    }
}

void TeenPattiRoundScript::deal() {
    playing_ = userIn_ = true;
    seen_ = sideShowAsked_ = false;
    bets_ = 0;
    othersIn_ = {kRavi, kMeena};
    // Every round starts from the same balances.
    balances_ = {{kUser, 5000}, {kRavi, 1200}, {kMeena, 800}};
    // The seats go out with the balances before the boot: the user is shown 5,000 and holds 4,900
    // after the loop below.
    toTable(seats({seat(0, kUser, "Guest", balances_[kUser]), seat(1, kRavi, "Ravi", balances_[kRavi]),
                   seat(2, 0, "", 0), seat(3, kMeena, "Meena", balances_[kMeena])}));
    for (auto& [player, balance] : balances_)
        balance -= kBoot;
    pot_ = kBootsInPot;
    toTable(roundSetup(false));
    TM::GameStatus status;
    status.status = DEALING;
    toTable(status);
    pause();
    pause();
    status.status = BETTING;
    toTable(status);
    pause();
    playersTurn();
}

TM::GamePlayTurn TeenPattiRoundScript::turn() const {
    TM::GamePlayTurn next = seenTurn();
    if (!seen_) {
        next.blind = true;
        next.betAmounts = std::vector<int64_t>{kBoot, 2 * kBoot};
        next.playerHandCard.emplace();  // none seen yet
    }
    // A show needs exactly one opponent, which is the case once a refused side show has made Meena
    // pack.
    next.show = othersIn_.size() == 1;
    return next;
}

void TeenPattiRoundScript::playersTurn() {
    playersTurn_ = true;
    toTable(notif(TURN, kUser, 0, pot_));
    toTable(turn());
}

void TeenPattiRoundScript::bet(int64_t player, int32_t notifType, int64_t amount) {
    // The notification carries the pot including this bet, and the seat gets its new balance, not
    // the difference. A first blind of 100 takes the pot from 300 to 400, and the two answers take
    // it to 600.
    pot_ += amount;
    balances_[player] -= amount;
    toTable(notif(notifType, player, amount, pot_));
    TM::ChangeSeatBalance change;
    change.gplayerID = player;
    change.updateBal = balances_[player];
    toTable(change);
}

void TeenPattiRoundScript::shows(int64_t player, int64_t against, int64_t amount) {
    // No balance frame follows here; endRound sends every balance when the round closes.
    pot_ += amount;
    balances_[player] -= amount;
    TM::GamePlayNotif show = notif(SHOW, player, amount, pot_);
    show.opponentUser = against;
    toTable(show);
    pause();
}

void TeenPattiRoundScript::packs(int64_t player) {
    othersIn_.erase(player);
    toTable(notif(PACK, player, 0, pot_));
}

void TeenPattiRoundScript::onPlayersBet(int64_t amount) {
    bet(kUser, seen_ ? CHAAL : BLIND, amount);
    ++bets_;
    othersBet();
}

void TeenPattiRoundScript::othersBet() {
    // After the player's first bet both others pay a blind. With one opponent left this branch is
    // taken at every bet, so the round goes on until the player shows or packs.
    if (bets_ == 1 || othersIn_.size() == 1) {
        // The others stay in blind for a round; the one left pays to see the player again.
        for (int64_t other : othersIn_) {
            pause();
            bet(other, BLIND, kBoot);
        }
        pause();
        playersTurn();
        return;
    }
    pause();
    if (seen_ && othersIn_.count(kRavi)) {
        // Ravi pays the chaal and asks the player for a side show.
        sideShowAsked_ = true;
        // Booked by hand and not through bet, because the side show question is itself the
        // notification of this bet. After a first blind and a chaal of 200 the pot goes from 800
        // to 1,000. No turn is given: the round rests until the player answers.
        pot_ += 2 * kBoot;
        balances_[kRavi] -= 2 * kBoot;
        toTable(sideShowAsked(kRavi, 2 * kBoot, pot_));
        TM::SideShowRequest request;
        request.fromUser = kRavi;
        toTable(request);
        return;
    }
    if (othersIn_.count(kRavi))
        packs(kRavi);
    pause();
    showdown(kMeena);
}

void TeenPattiRoundScript::onSideShowAnswer(bool accepted) {
    if (!accepted) {
        // As the acceptance does, the refusal names the asker and the one asked.
        TM::GamePlayNotif no = notif(SIDE_SHOW_REFUSED, kRavi, 0, pot_);
        no.opponentUser = kUser;
        toTable(no);
        pause();
        // Meena leaves so that Ravi is the only opponent, and the turn that follows offers a show.
        packs(kMeena);
        pause();
        playersTurn();
        return;
    }
    TM::GamePlayNotif yes = notif(SIDE_SHOW_ACCEPTED, kRavi, 0, pot_);
    yes.opponentUser = kUser;
    toTable(yes);
    TM::PotWinners compared = potWinners(usersHand(), ravisHand());
    compared.sideShow = true;
    toTable(compared);
    pause();
    pause();
    packs(kRavi);
    toTable(notif(SIDE_SHOW_WON, kUser, 0, pot_));
    pause();
    showdown(kMeena);
}

void TeenPattiRoundScript::showdown(int64_t shownBy) {
    if (othersIn_.empty())
        return endRound(kUser, usersHand(), meenasHand());
    const int64_t other = *othersIn_.begin();
    // A player who packs in the first turn sees Meena pay 400 into the 300 of boots, and Ravi
    // collects 700. If only one other is left, that one wins without a show.
    if (!userIn_) {
        // Without the player, Meena shows against Ravi, whose jack is high.
        if (othersIn_.size() == 1)
            return endRound(other, handOf(other), usersHand());
        shows(kMeena, kRavi, 4 * kBoot);
        return endRound(kRavi, ravisHand(), meenasHand());
    }
    if (shownBy != kUser)
        shows(shownBy, kUser, 4 * kBoot);
    endRound(kUser, usersHand(), handOf(other));
}

TM::PlayerCardDetails TeenPattiRoundScript::handOf(int64_t player) {
    return player == kRavi ? ravisHand() : player == kMeena ? meenasHand() : usersHand();
}

void TeenPattiRoundScript::endRound(int64_t winner, TM::PlayerCardDetails winning,
                                    TM::PlayerCardDetails losing) {
    // Cleared first, so cards asked for or plays made after the result are ignored until the next
    // deal.
    playing_ = false;
    playersTurn_ = false;
    TM::PotWinners won = potWinners(std::move(winning), std::move(losing), pot_);
    won.winnerCardType = winner == kUser ? 5 : 6;  // a pair, or a high card
    toTable(won);
    // pot_ keeps its amount until deal sets it again, so the winner must be credited only once per
    // round.
    balances_[winner] += pot_;
    for (const auto& [player, balance] : balances_) {
        TM::ChangeSeatBalance change;
        change.gplayerID = player;
        change.updateBal = balance;
        toTable(change);
    }
    for (int i = 0; i < 4; ++i)
        pause();
    TM::GameStatus over;
    over.status = COMPLETED;
    toTable(over);
    // The next round a while later, while the player stays at the table.
    later(6, [this] {
        // Asked when the delay is over, not when it is set, as the player may have left in
        // between.
        if (atTable_)
            deal();
    });
}

}  // namespace testsupport
