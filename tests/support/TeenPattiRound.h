#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"

namespace testsupport {

// The teen patti round that the end-to-end tests and `make demo` play at table 900: the user
// (77) with Ravi (55) and Meena (66), an empty seat between them. The user holds a pair of kings,
// which beats Ravi's and Meena's hands. The records the server sends for it.
struct TeenPattiRound {
    static constexpr int64_t kTable = 900, kUser = 77, kRavi = 55, kMeena = 66;
    // The server's game-play notifications.
    enum Notif : int32_t {
        BLIND = 2,
        CHAAL = 3,
        PACK = 4,
        SHOW = 5,
        SIDE_SHOW_ASKED = 6,
        SIDE_SHOW_ACCEPTED = 7,
        SIDE_SHOW_REFUSED = 8,
        TURN = 10,
        SIDE_SHOW_WON = 15
    };
    using Codes = std::vector<std::optional<std::string>>;

    static TeenpattiMessage::TableSeat seat(int32_t id, int64_t player, const std::string& name,
                                            int64_t balance);
    static TeenpattiMessage::TableSeats seats(std::vector<TeenpattiMessage::TableSeat> list);
    static TeenpattiMessage::GamePlayNotif notif(int32_t type, int64_t player, int64_t bet, int64_t pot);
    // The user's turn at these stakes (plus doubles them) with the cards seen, and the round's
    // jokers.
    static TeenpattiMessage::GamePlayTurn userTurn(std::vector<int64_t> stakes, Codes cards,
                                                   Codes jokers = {});
    // The user's turn at the first stake of 200, cards seen, a side show allowed.
    static TeenpattiMessage::GamePlayTurn sideShowTurn();
    static TeenpattiMessage::PlayerCardDetails hand(int64_t player, Codes cards);
    // Another player bets for a side show with the user, with 10 s to answer.
    static TeenpattiMessage::GamePlayNotif sideShowAsked(int64_t asker, int64_t bet, int64_t pot);
    // A pot won by one hand against another, or the two hands of a side show compared.
    static TeenpattiMessage::PotWinners potWinners(TeenpattiMessage::PlayerCardDetails winner,
                                                   TeenpattiMessage::PlayerCardDetails loser,
                                                   int64_t pot = 0);

    // Table 900: a boot of 100, chaal limit 1,000, pot limit 8,000.
    static TeenpattiMessage::TableInfo limitedTable();
    // The user, Ravi and Meena seated with their balances, the third seat empty.
    static TeenpattiMessage::TableSeats roundSeats();
    // The round set up with the three boots in the pot of 300 (`replay`: after a rejoin).
    static TeenpattiMessage::GameSetup roundSetup(bool replay);
    static constexpr int64_t kBootsInPot = 300;
    // The user's first turn with the cards seen: chaal at 200, or 400 with plus.
    static TeenpattiMessage::GamePlayTurn seenTurn();
    // The hands: the user's pair of kings, Ravi's and Meena's high cards.
    static TeenpattiMessage::PlayerCardDetails usersHand();
    static TeenpattiMessage::PlayerCardDetails ravisHand();
    static TeenpattiMessage::PlayerCardDetails meenasHand();
    // Meena's show against the user: the user's pair wins the pot.
    static TeenpattiMessage::PotWinners usersPairWins(int64_t pot);
};

}  // namespace testsupport
