#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableState.h"

namespace engine {
class Node;
}

namespace poker {

class PokerPlayerView;

// Everything of the poker table besides the seats, as the session controller drives it: the
// table controller's info bar, community cards, pots, bets and action bar, the hole-card deal,
// and the chip counter's refill flight. The table's views implement it; tests record the calls.
class PokerTableView {
  public:
    // The tween group of every table animation, ended at once when the app comes back.
    static constexpr const char* kTweenGroup = "PokerTable";

    virtual ~PokerTableView() = default;

    // --- table controller ---
    virtual void showTableInfo(const PokerMessage::TableInfo& info) = 0;
    virtual void disableLeaveTableButtons() = 0;
    // The table controller acts on the state; a reset (5) comes back as the controller's
    // HardReset.
    virtual void onTableState(const PokerMessage::TableState& state) = 0;
    // A new hand: bets, pots, community cards and the action bar cleared.
    virtual void clearTable() = 0;
    virtual void onGameStatus(const PokerMessage::GameStatus& status) = 0;
    virtual void onGamePlayTurn(const PokerMessage::GamePlayTurn& turn) = 0;
    virtual void onGamePlayNotif(const PokerMessage::GamePlayNotif& notif) = 0;
    virtual void showCommunityCards(const PokerMessage::DealCards& cards) = 0;
    virtual void onBetList(const PokerMessage::PlayerBetList& bets) = 0;
    virtual void setBlindState(bool on) = 0;
    virtual void resetCommunityCardsAndPots() = 0;
    virtual void RemoveTurnTimerForAll() = 0;
    virtual void disablePreSelections() = 0;
    virtual void disablePlayButtons() = 0;
    virtual void BetViewAllInReset() = 0;
    // The winner's cards raised, the others dimmed, the hand's banner; done when it ends.
    virtual void performWinAnimation(const PokerMessage::PotWinners& winner, std::function<void()> done) = 0;
    virtual void ClearUnhandledPots(const std::vector<int32_t>& potTypes) = 0;
    // The pot's winners celebrate: the hand's banner goes.
    virtual void payOutPot(int32_t potType) = 0;
    // The pot's chips leave the table for one of its winners; only the look, the seat credits
    // them.
    virtual void flyPotToSeat(int32_t potType, PokerPlayerView& seat, int64_t amount) = 0;

    // --- hole-card deal ---
    // The seats in dealing order (none for a player without a seat); done when the deal ends.
    virtual void dealHoleCards(const std::vector<PokerPlayerView*>& seats, float delaySeconds,
                               std::function<void()> done) = 0;
    virtual void killHoleCardDeal() = 0;

    // --- chip counter ---
    // Refill chips fly from the account's chip counter at `from` to the seat over the time.
    virtual void flyRefillChips(const engine::Node& from, PokerPlayerView& seat, float seconds) = 0;
    // The refill flight ends at once (the app comes back, or the table resumes).
    virtual void stopChipFlight() = 0;
    // Every running table animation ends at once without its completion callbacks.
    virtual void endAllAnimations() = 0;
};

}  // namespace poker
