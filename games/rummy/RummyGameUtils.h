#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/model/CardGroups.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"

namespace rummy {

class RummyShellPort;

// What the rummy lobby and the rummy table share: the template a variant plays on, the stake
// the picker preselects, the road from a lobby button to a table or the store, the seat turn that
// keeps the player in view 0, the saved grouping of each table, and the snapshots the table
// replays after the background: the turn and declare timers and each player's last state.
class RummyGameUtils {
  public:
    static constexpr const char* CLASSNAME = "RummyGameUtils";
    // Storage key of the tables whose grouping is kept, most recent first.
    static constexpr const char* RUMMY_HAND_CARDS_TABLES = "rummyHandCardsTables";
    // Groupings kept; the key of an older table is removed.
    static constexpr std::size_t MAX_SAVED_TABLES = 5;
    // A timer with this much or less left is not worth restarting.
    static constexpr int64_t MIN_TIMER_MILLIS = 1000;

    static RummyGameUtils& Instance();

    // The client around the utilities; not owned. Without one nothing is sent or opened and
    // the clock stands still.
    void setPort(RummyShellPort* port) { port_ = port; }

    int32_t roundCount = 0;
    bool iAmFirstDeclarer = true;

    // --- templates and stakes ---
    std::optional<CommonMessage::TemplateDetailResponse> getTemplate(int32_t tableType) const;
    int32_t getStakesList(std::string_view buttonName, const CommonMessage::NLBootResponse& nlBootResponse);
    int32_t getLastPlayedStake() const;
    bool canUserJoinTable(int32_t tableType);
    void gotoGameTable(int32_t newTableType);
    // Sends nothing, and says why, without account details or a template to ask for.
    void sendFindMeAGameReq(int32_t tableType, int32_t templateID);

    // Turns the views' seat ids so that view 0 holds the player's seat, the others following in
    // the same circular order. Nothing moves when the player has no seat.
    static void rotateTableSeats(const std::vector<std::optional<RummyMessage::TableSeat>>& tableSeats,
                                 std::span<int32_t> viewSeatIds, int64_t myPlayerID);

    // --- saved grouping, one key per table ---
    void saveRummyHandCardsList(const CardGroups& cardsList, int64_t tableID);
    void saveRummyHandCardsList(std::string_view cardsList, int64_t tableID);
    // The saved grouping when it holds exactly the server's cards, duplicates counted; else the
    // server's grouping. Saved text that cannot be read counts as none.
    CardGroups getLatestCardsList(const CardGroups& currentList, int64_t tableID) const;
    static std::string handCardsKey(int64_t tableID);

    // --- player states ---
    void savePlayerState(int64_t playerID, int32_t score, int64_t chips, int32_t state);
    void removePlayerState(int64_t playerID);
    const std::vector<RummyMessage::PlayerState>& getPlayerState() const { return playerStateList_; }
    void clearPlayerStates() { playerStateList_.clear(); }

    // --- timers, in milliseconds on the monotonic clock ---
    void saveDeclareTimer(int64_t totalTime, int64_t timeLeft) { save(declare_, totalTime, timeLeft); }
    void clearDeclareTimer() { declare_ = {}; }
    int64_t getTotalDeclareTime() const { return declare_.total; }
    int64_t getLeftDeclareTime() const { return getTimeLeft(declare_.left, declare_.stamp); }
    int64_t getElapsedFinishTime() const;
    void savePlayerTurnTimer(int64_t totalTime, int64_t timeLeft) { save(turn_, totalTime, timeLeft); }
    void clearPlayerTurnTimer() { turn_ = {}; }
    int64_t getTotalTurnTime() const { return turn_.total; }
    int64_t getLeftTurnTime() const { return getTimeLeft(turn_.left, turn_.stamp); }
    int64_t getElapsedTurnTime() const { return turn_.total - getLeftTurnTime(); }
    // The time left now of a snapshot taken at `oldTimeStamp`; 0 or less stays as it was.
    int64_t getTimeLeft(int64_t savedTimeLeft, int64_t oldTimeStamp) const;

    // Forgets the stored set-up, status, seats, state and sequence of the last table.
    static void removeGameTableMessages();

  private:
    // A running timer as it stood when it was saved.
    struct TimerSnapshot {
        int64_t total = 0, left = 0, stamp = 0;
    };

    RummyGameUtils() = default;
    // Clears the snapshot instead when either time is too short to restart.
    void save(TimerSnapshot& snapshot, int64_t totalTime, int64_t timeLeft) const;
    int64_t nowMillis() const;
    void rememberTable(int64_t tableID);
    static void warn(const std::string& text);

    RummyShellPort* port_ = nullptr;
    std::vector<RummyMessage::PlayerState> playerStateList_;
    TimerSnapshot declare_;
    TimerSnapshot turn_;
};

}  // namespace rummy
