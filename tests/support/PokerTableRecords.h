#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeat.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"

namespace testsupport {

// The records a poker server sends about table 900 and its chairs.
struct PokerTableRecords {
    static constexpr int64_t kTable = 900;

    static PokerMessage::TableSeat seat(int64_t player, const std::string& name, int64_t chips);
    // The seat list: the given players, the rest of the five chairs empty.
    static PokerMessage::TableSeats seats(std::vector<PokerMessage::TableSeat> taken);
    static std::optional<std::vector<std::optional<std::string>>> cardList(std::vector<std::string> codes);
    static PokerMessage::DealCards board(std::vector<std::string> codes);
    // Table 900 of template 4: blinds 10/20, buy-in 200 to 900.
    static PokerMessage::TableInfo tableInfo();
};

}  // namespace testsupport
