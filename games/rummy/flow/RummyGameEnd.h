#pragma once

#include <cstdint>

#include "games/rummy/flow/RummyTableFlowBase.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"

namespace rummy {

// The end of a game: the table states, the game status, the players' results and the winner's
// chips, the result window and what follows it, and the deals tournament's deal, end and prize.
class RummyGameEnd : private RummyTableFlowBase {
  public:
    explicit RummyGameEnd(RummyTable& table);

    void onTableState(const RummyMessage::TableState& state);
    void onGameStatus(const RummyMessage::GameStatus& status);
    void onPlayerStateDetails(const RummyMessage::PlayerStateDetails& details);
    void setWinnerState(int64_t winnerID);
    void setPlayerState(const RummyMessage::PlayerState& record, bool animate, bool createChips,
                        bool saveData);
    void onGameWinner(const RummyMessage::GameWinner& winner);
    void onScoreWindow(const RummyMessage::ScoreWindow& scoreWindow);
    void afterResultWindow();
    void onScoreWindowClosed();
    void onDealInfo(const RummyMessage::DealInfo& dealInfo);
    void onTrnPlayerDetails(const RummyMessage::TrnPlayerList& list);
    void showDealsRummyBottomBar(bool isVisible, int64_t time);
    void updateChipsAfterTournamentPopup(int64_t wonChipAmount);
};

}  // namespace rummy
