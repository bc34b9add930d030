#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/PlayerCardDetails.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "tests/support/PokerTableRecords.h"

namespace testsupport {

// The hold'em hand that the end-to-end tests and `make demo` play at table 900: Guest (77, 640
// chips) with Asha (11, 500) and Ravi (12, 120), the player on the button. Ravi's all-in leaves
// a side pot; on the board his three kings take the main pot, the player's three queens the side
// pot. The records the server sends for it.
struct HoldemHand : PokerTableRecords {
    static constexpr int64_t kUser = 77, kAsha = 11, kRavi = 12;
    // The server's game-play notifications (an action's notification has the action's type).
    enum Notif : int32_t {
        TURN = 1,
        SMALL_BLIND = 2,
        BIG_BLIND = 3,
        FOLD = 4,
        CALL = 5,
        RAISE = 6,
        ALL_IN = 7,
        CHECK = 8,
        POT_UPDATE = 10
    };
    static constexpr int64_t kBigBlind = 20;

    static PokerMessage::GamePlayNotif notif(int32_t type, int64_t player, int64_t bet = 0,
                                             int64_t total = 0);
    static PokerMessage::ChangeSeatBalance balance(int64_t player, int64_t chips, bool refill = false);
    // A player's hole cards, opened at the showdown.
    static PokerMessage::PlayerCardDetails hand(int64_t player, std::vector<std::string> codes);
    // A pot won with three of a kind.
    static PokerMessage::PotWinners pot(int64_t player, int32_t type, int64_t amount,
                                        std::vector<std::string> best);
    // The hand's result: Ravi's three kings take the main pot of 360, the player's three queens
    // the side pot of 120; the caller adds the hands shown.
    static PokerMessage::PotWinnerList result();

    // The three of them seated.
    static PokerMessage::TableSeats threeSeats();
    // Asha and Ravi in the blinds, the player's two queens.
    static PokerMessage::GameSetup handSetup();
    // The player's first turn: call the big blind, raise from 40, or fold.
    static PokerMessage::GamePlayTurn callOrRaise();
    // After Asha's raise to 60: call 40 more, raise from 120, or fold.
    static PokerMessage::GamePlayTurn reRaise();
    // The flop, the turn and the river.
    static const std::vector<std::string>& boardCards();
    // The board with its first `count` cards up.
    static PokerMessage::DealCards boardUpTo(std::size_t count);
    // The hole cards shown at the showdown.
    static PokerMessage::PlayerCardDetails ashasHand();
    static PokerMessage::PlayerCardDetails ravisHand();
    static PokerMessage::PlayerCardDetails usersHand();
};

}  // namespace testsupport
