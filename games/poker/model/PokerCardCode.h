#pragma once

#include <string>
#include <string_view>

namespace poker {

// Poker sends card codes as a rank and a suit letter, with the ace as 1 or 14 and the suit in
// either case ("14S", "11h"); the shared card views read 1 to 13 and a lower-case suit. Any
// letter but d, c or h counts as spades; "j" is the joker. A rank that is not a number from 1 to
// 14 gives the empty code, which draws nothing and never wins.
struct PokerCardCode {
    static std::string toCardCode(std::string_view pokerCode);
};

}  // namespace poker
