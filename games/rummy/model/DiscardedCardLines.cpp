/*
 * Spreads the card codes of the open pile over eight lines of numbers, a pair for each suit, and
 * turns a line into display text. fromPile fills and sorts the lines; text reads one of them
 * through label.
 */
#include "games/rummy/model/DiscardedCardLines.h"

#include <algorithm>

#include "table/model/CardData.h"

namespace rummy {

DiscardedCardLines DiscardedCardLines::fromPile(const std::vector<std::string>& pile) {
    DiscardedCardLines lines;
    for (const std::string& code : pile) {
        const table::CardData card(code, false, true);
        // A blank face (a code the server got wrong) is no card to list.
        if (card.cardNumber() == 0)
            continue;
        // Index of the suit's first line; its second line is the next index.
        std::size_t first = 0;
        const std::string& suit = card.cardSuit();
        if (suit == "s")
            first = 0;
        else if (suit == "d")
            first = 2;
        else if (suit == "h")
            first = 4;
        else if (suit == "c")
            first = 6;
        else
            continue;
        auto& one = lines.numbers[first];
        const bool held = std::find(one.begin(), one.end(), card.cardNumber()) != one.end();
        lines.numbers[held ? first + 1 : first].push_back(card.cardNumber());
    }
    for (auto& line : lines.numbers)
        std::sort(line.begin(), line.end());
    return lines;
}

std::string DiscardedCardLines::text(std::size_t line) const {
    std::string out;
    // An index past the last line reads as empty text.
    if (line >= LINES)
        return out;
    for (int32_t n : numbers[line])
        out += label(n) + "  ";
    return out;
}

std::string DiscardedCardLines::label(int32_t number) {
    switch (number) {
        case 1:
        case 14:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(number);
    }
}

}  // namespace rummy
