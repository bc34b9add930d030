#pragma once

#include <array>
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
};

}  // namespace teenpatti
