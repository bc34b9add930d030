/*
 * Matches a hand against the joker list in two passes, exact codes first, so that a leftover code
 * is never given to one position while another still needs it.
 */
#include "games/teenpatti/model/JokerCards.h"

#include <algorithm>

namespace teenpatti {

// For hand A, B, C and jokers B, X, Y the first pass keeps B in the middle and the second fills X
// and Y around it.
std::array<std::string, JokerCards::kHand> JokerCards::pairWithHand(const std::vector<std::string>& hand,
                                                                    std::vector<std::string> jokers) {
    std::array<std::string, kHand> slots;
    const std::size_t cards = std::min(hand.size(), kHand);
    for (std::size_t i = 0; i < cards; ++i)
        if (const auto it = std::find(jokers.begin(), jokers.end(), hand[i]); it != jokers.end()) {
            slots[i] = hand[i];
            // Each list entry serves one card, so a code held twice needs two entries.
            jokers.erase(it);
        }
    auto next = jokers.begin();
    for (std::size_t i = 0; i < cards && next != jokers.end(); ++i)
        if (slots[i].empty() && !hand[i].empty())
            slots[i] = *next++;
    return slots;
}

int32_t JokerCards::markOffset(int32_t cardNumber, bool usersCard) {
    switch (cardNumber) {
        case 10:
            return usersCard ? 2 : -2;
        case 12:
            return usersCard ? 0 : -4;
        default:
            return usersCard ? -3 : -8;
    }
}

}  // namespace teenpatti
