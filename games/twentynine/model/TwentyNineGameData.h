#pragma once

#include <cstdint>

namespace twentynine {

// The numbers the twenty-nine server uses for its notifications, table states and table types.
class TwentyNineGameData {
  public:
    // `GamePlayNotif.notifType`.
    enum GamePlayNotifTypes : int32_t {
        PLAYER_BID = 0,
        PLAYER_TURN = 1,
        TRUMP_SET = 2,
        TURN_WINNER = 3,
        ASK_TRUMP = 4,
        ASK_ROYALS = 5,
        ROYALS_WIN = 6,
        DISCARD = 7,
        TRUMP_OVER = 8,
    };

    // `TableState.tableState`; 8 is not used.
    enum TableStatusValues : int32_t {
        TABLE_OPEN = 1,
        REGISTERING = 2,
        STARTING = 3,
        IN_PROGRESS = 4,
        IN_BETWEEN_MATCHES = 5,
        COMPLETED = 6,
        WAITING_FOR_GAME_END = 7,
        CRASHED = 9,
        TRN_END = 10,
        IN_BETWEEN_QZ_DEALS = 11,
    };

    // The lobby's button types; the table reads none of them.
    enum GameTableType : int32_t {
        BUT_TYPE_PLAYNOW = 1,
        BUT_TYPE_NOLIMIT = 2,
        BUT_TYPE_PRIVATETABLE = 8,
        BUT_TYPE_VARIATIONS = 9,
    };

    static TwentyNineGameData& instance() {
        static TwentyNineGameData data;
        return data;
    }
};

}  // namespace twentynine
