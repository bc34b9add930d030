#pragma once

#include <cstdint>

#include "games/rummy/flow/RummyTableFlowBase.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"

namespace rummy {

// The table's set-up and seating: the table's record, the seats turned so that the player sits
// in chair 0, the order of play and the seat shuffle, the deal, the dealer mark, the joker check,
// seat balances, and the clearing of a game.
class RummyTableSeating : private RummyTableFlowBase {
  public:
    explicit RummyTableSeating(RummyTable& table);

    void onTableInfo(const RummyMessage::TableInfo& tableInfo);
    void onTableSeats(RummyMessage::TableSeats tableSeats, bool rotateSeats);
    void onPlayerSeq(RummyMessage::PlayerSeq sequence);
    void setPlayerAfterShuffle();
    void setupGame(const RummyMessage::GameSetup& gameSetup);
    void onResetCards(const RummyMessage::ResetCards& resetCards);
    void checkIsValidJoker();
    void changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& seatBalance);
    void showDealerIcon(bool animate);
    void gameComplete();
    void initValues();

  private:
    void dealCards(const CardGroups& cards, bool animate, float closedDeckSize, int64_t tableID);
    void dealCardsRelated(const CardGroups& cards, bool animate, float closedDeckSize);
};

}  // namespace rummy
