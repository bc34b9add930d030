#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/rummy/flow/RummyTableServices.h"
#include "games/rummy/flow/RummyTableViews.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"

namespace rummy {

class RummyBetStakes;
class RummyGameEnd;
class RummyTableSeating;
class RummyTurnFlow;

// The rummy table's game flow, apart from the engine: it turns the server's table messages
// (set-up and seating, the turns, the end of a game and the tournament, the bet-rummy stakes)
// into calls on the views, and sends the player's picks and drops. The scene controller owns
// it and hands it every message of the current table. It keeps which seat and player each chair
// shows; every rule is the server's.
class RummyTable {
  public:
    static constexpr int kChairs = 5;

    // What a chair shows.
    struct Chair {
        int32_t seatID = 0;
        int64_t playerID = 0;  // 0: empty
        std::string name;
        int64_t balance = 0;
        int64_t stake = 0;
        bool playing = false;
    };

    RummyTable(RummyTableViews views, RummyTableServices& services);
    ~RummyTable();
    RummyTable(const RummyTable&) = delete;
    RummyTable& operator=(const RummyTable&) = delete;

    // --- set-up and seating ---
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

    // --- turns ---
    void onGamePlayNotif(const RummyMessage::GamePlayNotif& notif);
    void pickCardRequest(bool isOpenCard);
    // A card thrown from the hand before the pick.
    void showPickCardFirst();
    void sendDropRequest();
    void showDeclareTime(int64_t timeLeft, int64_t totalTime, bool isRecon);
    void clearDeclareTimer(bool clearStoredValue);
    void clearPlayerItems(bool clearHandCards, bool showDropState);
    void setMyHandScore(int32_t handScore, bool isFirstSeq, bool isSecondSeq);
    void removeTurnNuj();

    // --- end of a game ---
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

    // --- deals tournament ---
    // The leave guard while a tournament runs; its yes leaves for the lobby (exit) or for
    // another table (join a new table).
    void showTournamentExitAlert(int alertType);
    void onTournamentAlertYesClick(int alertType);
    // The chip box shows the account's chips, else the main lobby's tokens.
    void updateMainChipCount();
    void updateChipsAfterTournamentPopup(int64_t wonChipAmount);
    // Grouped below 100000, the short form from there.
    static std::string chipBoxText(int64_t chips);

    // --- bet-rummy stakes ---
    void onStakeUpdate(RummyMessage::StakeUpdate update);
    void updateWithStakesMessage(bool tick);
    void onBetsRummyUpArrowClicked();
    void onBetsRummyDownArrowClicked();
    void incrementStake(int64_t stake);
    // A tap on a seat's stake bubble: that seat's stake against the table's, for 5 s.
    void showPlayerExtreamStakeInfo(int64_t playerId, int64_t currentBet);
    // The player is in the stored order of play, as a playing seat is.
    bool inPlayOrder(int64_t playerID) const;
    // Every playing seat without a stake takes the stored stake update's stake.
    void initiatePlayerStake();
    void showStakeIncreaseAnnoucement(int64_t playerId, int64_t chips);

    // --- back from the background ---
    // The seats redrawn from the stored seats, the kept player states, rings and declare bar
    // restarted with the time really left, and a game that ended while away cleared.
    void redrawAfterResume();

    // --- queries ---
    const std::array<Chair, kChairs>& chairs() const { return chairs_; }
    std::optional<int> chairOfPlayer(int64_t playerID) const;
    std::optional<int> chairOfSeat(int32_t seatID) const;
    bool isMyTurn() const;
    bool amPlaying() const { return chairs_[0].playerID == myID() && chairs_[0].playing; }
    int64_t playingPlayer = 0;
    bool isAutoDropSelected() const { return views_.buttons.isCheckBoxSelected(); }
    void resetAutoDropInPause() { views_.buttons.unCheckCheckBox(); }

    // --- controller state the flow shares with the scene controller ---
    bool animateShuffle = false;
    bool isStatusInProgress = false;
    bool isHideTryOtherGames = false;
    bool jokerOneTimeFlag = false;
    // The objective panel is on this table (neither bet nor deals rummy).
    bool hasObjective = false;
    int64_t winPlayerStake = 0;

  private:
    friend class RummyTableFlowBase;
    static int64_t myID();
    bool isMe(int64_t playerID) const { return playerID > 0 && playerID == myID(); }

    RummyTableViews views_;
    RummyTableServices& services_;
    std::array<Chair, kChairs> chairs_{};
    // The flow in four pieces, each beside its own side of the table: set-up and seating, the
    // turns, the end of a game, the bet-rummy stakes.
    std::unique_ptr<RummyTableSeating> seating_;
    std::unique_ptr<RummyTurnFlow> turns_;
    std::unique_ptr<RummyGameEnd> end_;
    std::unique_ptr<RummyBetStakes> stakes_;
};

}  // namespace rummy
