/*
 * Declares how play notifications enter the rummy table and how the player's picks and drops leave
 * it, with the steps for single events kept private behind the public calls.
 */
#pragma once

#include <cstdint>
#include <string>

#include "games/rummy/flow/RummyTableFlowBase.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"

namespace rummy {

// The turn flow: the server's play notifications (turns, picks, discards, finishes,
// declarations, drops), the player's picks and drops, the declare countdown and the hand's score.
class RummyTurnFlow : private RummyTableFlowBase {
  public:
    // Explicit, so a RummyTable is never turned into a flow by an implicit conversion; the table
    // has to exist first, since it is taken by reference.
    explicit RummyTurnFlow(RummyTable& table);

    void onGamePlayNotif(const RummyMessage::GamePlayNotif& notif);
    void pickCardRequest(bool isOpenCard);
    void showPickCardFirst();
    void sendDropRequest();
    // The time left comes before the total here and in startPlayerTurn.
    void showDeclareTime(int64_t timeLeft, int64_t totalTime, bool isRecon);
    void clearDeclareTimer(bool clearStoredValue);
    void clearPlayerItems(bool clearHandCards, bool showDropState);
    void setMyHandScore(int32_t handScore, bool isFirstSeq, bool isSecondSeq);
    void removeTurnNuj();

  private:
    void turn(const RummyMessage::GamePlayNotif& notif, int64_t player, bool me);
    void startPlayerTurn(int64_t player, int64_t timeLeft, int64_t totalTime);
    void playerPickedACard(int64_t player, bool me, const std::string& card, bool isOpen,
                           float closedDeckSize, int64_t currentStake);
    void playerDiscardedACard(int64_t player, bool me, const std::string& card, int64_t currentStake,
                              bool isNotOnFinish);
    void playerFinished(int64_t player, const RummyMessage::GamePlayNotif& notif, bool me);
    // The total time comes before the time left here, the reverse of startPlayerTurn and
    // showDeclareTime. Both are int64_t, so the compiler accepts swapped arguments without a word.
    void startDeclaring(int64_t player, int64_t totalTime, int64_t timeLeft, const std::string& discardCard,
                        int64_t currentStake, bool me);
    void playerDeclared(int64_t player, bool isRecon, bool me, bool noShowWinner);
    void playerDrop(int64_t player, int32_t points, int64_t chips, bool createChips, bool me);
    void wrongShow(bool me);
    void showObjectiveWindow();
};

}  // namespace rummy
