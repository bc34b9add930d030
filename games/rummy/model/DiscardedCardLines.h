#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rummy {

// The open pile by suit: two lines per suit (spades, diamonds, hearts, clubs), the second
// taking a number the first already holds, each sorted.
class DiscardedCardLines {
  public:
    static constexpr std::size_t LINES = 8;
    // Line order: spades 1, spades 2, diamonds 1, diamonds 2, hearts 1, hearts 2, clubs 1, clubs 2.
    std::array<std::vector<int32_t>, LINES> numbers;

    // From the pile's codes in pile order; a code of another suit (the printed joker) is left out.
    static DiscardedCardLines fromPile(const std::vector<std::string>& pile);
    // A line's text: each number's label followed by two spaces.
    std::string text(std::size_t line) const;
    // 1 and 14 "A", 11 "J", 12 "Q", 13 "K", else the number.
    static std::string label(int32_t number);
};

}  // namespace rummy
