#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "games/rummy/flow/RummyTableServices.h"
#include "games/rummy/flow/RummyTableViews.h"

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

    // --- the flow's pieces, each beside its own side of the table ---
    // Set-up and seating; the turns; the end of a game and the tournament; the bet-rummy stakes.
    RummyTableSeating& seating() { return *seating_; }
    RummyTurnFlow& turns() { return *turns_; }
    RummyGameEnd& gameEnd() { return *end_; }
    RummyBetStakes& stakes() { return *stakes_; }

    // --- deals tournament ---
    // The leave guard while a tournament runs; its yes leaves for the lobby (exit) or for
    // another table (join a new table).
    void showTournamentExitAlert(int alertType);
    void onTournamentAlertYesClick(int alertType);
    // The chip box shows the account's chips, else the main lobby's tokens.
    void updateMainChipCount();
    // Grouped below 100000, the short form from there.
    static std::string chipBoxText(int64_t chips);

    // --- back from the background ---
    // The seats redrawn from the stored seats, the kept player states, rings and declare bar
    // restarted with the time really left, and a game that ended while away cleared.
    void redrawAfterResume();

    // --- queries ---
    // The player is in the stored order of play, as a playing seat is.
    bool inPlayOrder(int64_t playerID) const;
    const std::array<Chair, kChairs>& chairs() const { return chairs_; }
    std::optional<int> chairOfPlayer(int64_t playerID) const;
    std::optional<int> chairOfSeat(int32_t seatID) const;
    bool isMyTurn() const;
    // In this game's order of play and still in it, as the player's chair shows.
    bool amPlaying() const {
        return chairs_[0].playerID == myID() && chairs_[0].playing && views_.seats.isPlayingPlayer(0);
    }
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
    std::unique_ptr<RummyTableSeating> seating_;
    std::unique_ptr<RummyTurnFlow> turns_;
    std::unique_ptr<RummyGameEnd> end_;
    std::unique_ptr<RummyBetStakes> stakes_;
};

}  // namespace rummy
