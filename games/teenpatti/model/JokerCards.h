#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace teenpatti {

// Pairs a three-card hand with the round's joker list. Each position keeps the hand's own code
// when the list holds it, and otherwise takes the next code of the list not yet used; that
// position is a joker, first drawn as the list's code and revealed as the hand's later. The
// caller's list is never changed. A position without a hand card, past the third card, or left
// over when the list runs out stays empty.
class JokerCards {
  public:
    static constexpr std::size_t kHand = 3;
    static std::array<std::string, kHand> pairWithHand(const std::vector<std::string>& hand,
                                                       std::vector<std::string> jokers);
    // How far right of its usual place the joker mark sits on a card of that number (1 to 13),
    // so it clears the number's own glyph; other players' smaller cards need it further left.
    static int32_t markOffset(int32_t cardNumber, bool usersCard);
    // Other players' cards also carry the mark this much lower.
    static constexpr int32_t kOthersMarkDrop = 10;
};

}  // namespace teenpatti
