/*
 * Rewrites a poker card code as a plain rank number and a lower-case suit letter, so "14S" becomes
 * "1s".
 */
#include "games/poker/model/PokerCardCode.h"

#include <cctype>

namespace poker {

std::string PokerCardCode::toCardCode(std::string_view code) {
    if (code == "j" || code == "J")
        return "j";
    // The length limit leaves one or two rank characters, so the number built below stays under
    // 100 and cannot overflow.
    if (code.size() < 2 || code.size() > 3)
        return "";
    int rank = 0;
    for (const char c : code.substr(0, code.size() - 1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return "";
        rank = rank * 10 + (c - '0');
    }
    if (rank == 14)
        rank = 1;
    if (rank < 1 || rank > 13)
        return "";
    char suit = 's';
    switch (std::tolower(static_cast<unsigned char>(code.back()))) {
        case 'd':
            suit = 'd';
            break;
        case 'c':
            suit = 'c';
            break;
        case 'h':
            suit = 'h';
            break;
        default:
            break;
    }
    // Printing the number drops a leading zero: "05h" gives "5h".
    return std::to_string(rank) + suit;
}

}  // namespace poker
