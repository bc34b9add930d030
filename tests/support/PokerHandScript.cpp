/*
 * Plays a fixed hold'em hand against one client, driven by the frames it sends. A seat request
 * deals the hand, and each action of the player then moves step_ on: Asha raises after the first,
 * Ravi goes all in and Asha calls after the second, and the showdown follows, with one more turn
 * before it if the player still has chips to match. in_ and chips_ hold what each player has put
 * in and has left, and the pots are worked out from in_ at the end. After the showdown a new deal
 * is scheduled for as long as the player stays.
 */
#include "tests/support/PokerHandScript.h"

#include <algorithm>
#include <utility>

#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/LeaveTable.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"

namespace testsupport {

namespace {
namespace CM = CommonMessage;
namespace PM = PokerMessage;
using CommonLibrary::JavaWrapper;
constexpr int32_t kDealing = 2;
}  // namespace

PokerHandScript::PokerHandScript(FakeGameServer& server, Options options)
    : ScriptedServer(server, options, {3}, kTable) {
    // Started here rather than in the base, whose constructor could not yet reach this class's
    // onFrame().
    start();
}

PokerHandScript::~PokerHandScript() {
    // Stopped while the members that onFrame() uses still exist.
    stop();
}

void PokerHandScript::onFrame(const CommonLibrary::Frame& frame) {
    const int32_t id = frame.classID;
    if (id == CM::GetAllTemplate::CLASS_ID) {
        answerLobbyArrival({2, 7, 1});
    } else if (id == CM::NLBootRequest::CLASS_ID) {
        offerHighStakes();
    } else if (seatAsked(frame)) {
        atTable_ = true;
        deal();
    } else if (id == PM::GamePlayMessage::CLASS_ID && atTable_ && playersTurn_) {
        const auto play = JavaWrapper::read<PM::GamePlayMessage>(frame.message());
        // Cleared before the action is played, because onPlayersAction() may set it again for the
        // next turn. A second action sent in the same turn finds it false and is ignored.
        playersTurn_ = false;
        onPlayersAction(play.actionType, play.betAmount);
    } else if (id == PM::LeaveTable::CLASS_ID) {
        atTable_ = playersTurn_ = false;
        // Drops the next deal that showdown() may have scheduled.
        cancelLater();
        PM::TakeToLobby back;
        back.gplayerID = kUser;
        toTable(back);
    }
}

void PokerHandScript::offerHighStakes() {
    // The hand's own blinds, and a stake ten times higher.
    CM::NLBootResponse boots;
    boots.gameId = 3;
    boots.eligibleTemplateId.emplace();
    boots.ImageList.emplace();
    boots.sdStreakDet.emplace();
    boots.getAllTemplate.emplace();
    // The buy-ins follow from the small blind: with a big blind of 20 the first stake has a small
    // blind of 10 and buy-ins from 250 to 1250, the second 100 and 2500 to 12500.
    for (const auto& [id, smallBlind] : {std::pair{51, kBigBlind / 2}, std::pair{52, 5 * kBigBlind}}) {
        CM::TemplateDetailResponse t;
        t.templateID = id;
        t.fixedLimit = 10;
        t.smallBlind = static_cast<int32_t>(smallBlind);
        t.minBuyin = static_cast<int32_t>(25 * smallBlind);
        t.maxBuyin = 5 * t.minBuyin;
        t.variationList.emplace();
        boots.getAllTemplate->push_back(t);
    }
    toClient(boots);
}

void PokerHandScript::deal() {
    // Every hand starts from the same chips.
    chips_ = {{kUser, 640}, {kAsha, 500}, {kRavi, 120}};
    in_ = {{kUser, 0}, {kAsha, 0}, {kRavi, 0}};
    folded_ = false;
    step_ = 0;
    PM::TableInfo info = tableInfo();
    info.tableID = table();
    toTable(info);
    toTable(threeSeats());
    toTable(handSetup());
    // The blinds go through bets(), so they already count in in_ when later raises and calls are
    // worked out.
    bets(kAsha, SMALL_BLIND, kBigBlind / 2);
    bets(kRavi, BIG_BLIND, kBigBlind);
    PM::GameStatus dealing;
    dealing.status = kDealing;
    toTable(dealing);
    pause();
    pause();
    playersTurn(callOrRaise());
}

void PokerHandScript::playersTurn(PM::GamePlayTurn options) {
    playersTurn_ = true;
    toTable(notif(TURN, kUser));
    options.time = 15000;
    toTable(options);
}

void PokerHandScript::bets(int64_t player, int32_t type, int64_t amount) {
    // Nobody bets more than they have left: a larger amount becomes all of the player's chips.
    amount = std::min(amount, chips_[player]);
    in_[player] += amount;
    chips_[player] -= amount;
    toTable(notif(type, player, amount, in_[player]));
    toTable(balance(player, chips_[player]));
}

void PokerHandScript::onPlayersAction(int32_t type, int64_t amount) {
    if (type == FOLD) {
        folded_ = true;
        toTable(notif(FOLD, kUser));
    } else {
        bets(kUser, type, amount);
    }
    ++step_;
    pause();
    if (step_ == 1)
        return ashaRaises();
    if (step_ == 2)
        return raviGoesAllIn();
    showdown();
}

void PokerHandScript::ashaRaises() {
    // The raise is to a total, not by an amount. With a big blind of 20, a player who called has
    // 20 in, so the total is 60, and Asha, with her small blind of 10 in, adds 50.
    const int64_t to = std::max(in_[kUser], kBigBlind) + 2 * kBigBlind;
    bets(kAsha, RAISE, to - in_[kAsha]);
    if (folded_) {
        // A player who folded gets no more turns, so the step their second action would have taken
        // is made here.
        ++step_;
        pause();
        return raviGoesAllIn();
    }
    pause();
    // The prepared re-raise options fit just this case, a plain call of 20 raised to 60; other
    // amounts are worked out below.
    if (in_[kUser] == kBigBlind && to == 60)
        return playersTurn(reRaise());
    PM::GamePlayTurn options = callOrRaise();
    // If the player had raised to 60, the total is now 100: calling costs 40, and with 580 chips
    // left the amounts are 80, 580 and 20.
    options.callValue = to - in_[kUser];
    options.allInValue = chips_[kUser];
    options.betAmounts = std::vector<int64_t>{options.callValue + 2 * kBigBlind, chips_[kUser], kBigBlind};
    playersTurn(options);
}

void PokerHandScript::raviGoesAllIn() {
    bets(kRavi, ALL_IN, chips_[kRavi]);
    pause();
    // What a folded player put in no longer has to be matched, so Asha then calls Ravi's total
    // alone.
    const int64_t to = std::max(folded_ ? 0 : in_[kUser], in_[kRavi]);
    bets(kAsha, CALL, to - in_[kAsha]);
    pause();
    if (!folded_ && in_[kUser] < to) {
        // The player may call the rest or fold; nobody raises again.
        PM::GamePlayTurn options;
        options.fold = options.call = true;
        options.callValue = to - in_[kUser];
        options.allInValue = chips_[kUser];
        // A list is always sent, if empty, as the server does.
        options.betAmounts = std::vector<int64_t>{};
        return playersTurn(options);
    }
    showdown();
}

void PokerHandScript::showdown() {
    // Ravi is all in with his 120, so he can win at most 120 from each player; anything above that
    // forms the side pot. With 200 in from both the player and Asha, the main pot is 360 and the
    // side pot 160.
    const int64_t cap = in_[kRavi];
    int64_t main = 0, side = 0;
    for (const auto& [player, put] : in_) {
        main += std::min(put, cap);
        side += std::max<int64_t>(put - cap, 0);
    }
    PM::GamePlayNotif pots = notif(POT_UPDATE, 0);
    pots.potSize = side > 0 ? std::vector<int64_t>{main, side} : std::vector<int64_t>{main};
    toTable(pots);
    for (std::size_t cards : {3, 4, 5}) {
        pause();
        pause();
        toTable(boardUpTo(cards));
    }
    pause();
    pause();
    // Ravi's kings take the main pot; the side pot is the player's, or Asha's after a fold.
    PM::PotWinnerList won = result();
    (*won.potWinners)[0]->potAmount = main;
    if (side > 0) {
        (*won.potWinners)[1]->potAmount = side;
        if (folded_) {
            (*won.potWinners)[1] = pot(kAsha, 1, side, {"14c", "12d", "9h", "7c", "5s"});
            (*won.potWinners)[1]->winnerCardType = 10;  // a high card
        }
    } else {
        // result() comes with a side pot's winner as well, which must go when nobody put in more
        // than Ravi.
        won.potWinners->pop_back();
    }
    won.opponentCardList->emplace_back(ashasHand());
    won.opponentCardList->emplace_back(ravisHand());
    if (!folded_)
        won.opponentCardList->emplace_back(usersHand());
    // No balances after it: each winner's pot is added to the seat when its chips arrive.
    toTable(won);
    // The next hand a while later, while the player stays at the table.
    later(10, [this] {
        if (atTable_)
            deal();
    });
}

}  // namespace testsupport
