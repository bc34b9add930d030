#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "table/model/CardData.h"

namespace rummy {

// The rummy meld tests on one group of cards. They read the cards' numbers, suits and joker
// flags and never reorder the group they are given.
class MeldRules {
  public:
    MeldRules() = delete;

    // The printed joker, or a card whose number part is the wild value as text. An empty wild
    // value (no joker known yet) and a code too short to carry a number make no wild joker.
    static bool isJokerCard(std::string_view code, std::string_view wildValue);

    // One suit and consecutive numbers; jokers count as their own number and suit.
    static bool isPureSequence(std::span<const table::CardData> group);
    // One suit among the cards that are not jokers, the jokers filling the gaps.
    static bool isSecondSequence(std::span<const table::CardData> group);
    // Three or four cards of one number in different suits, jokers standing in for any.
    static bool isSet(std::span<const table::CardData> group);
    // Whether the numbers make a run once up to `totalJokers` gaps are filled. The ace plays
    // low or high, never both. Works on its own copy of the numbers.
    static bool hasSequence(std::span<const int32_t> numbers, int32_t totalJokers);
};

}  // namespace rummy
