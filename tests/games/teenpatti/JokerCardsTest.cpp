#include "games/teenpatti/model/JokerCards.h"

#include <gtest/gtest.h>

namespace teenpatti {
namespace {

using Codes = std::vector<std::string>;
using Slots = std::array<std::string, JokerCards::kHand>;

// The hand paired with the round's joker list: own codes where the list holds them, the list's
// next codes elsewhere, and empty slots where the hand or the list has nothing more.
TEST(JokerCards, EachPositionKeepsItsCodeOrTakesTheListsNext) {
    struct Case {
        const char* what;
        Codes hand, jokers;
        Slots slots;
    };
    const Case cases[] = {
        {"the list in another order", {"5h", "2c", "9s"}, {"9s", "5h", "9h"}, {"5h", "9h", "9s"}},
        {"the list equal to the hand", {"5h", "13d", "1s"}, {"5h", "13d", "1s"}, {"5h", "13d", "1s"}},
        {"a joker in third place", {"5h", "13d", "1s"}, {"5h", "13d", "2s"}, {"5h", "13d", "2s"}},
        {"a list that runs out", {"5h", "2c", "9s"}, {"9h"}, {"9h", "", ""}},
        {"an empty list", {"5h", "2c", "9s"}, {}, {"", "", ""}},
        {"a hand of two", {"5h", "2c"}, {"3d", "4d", "6d"}, {"3d", "4d", ""}},
        {"a hand of four", {"5h", "2c", "9s", "7d"}, {"7d", "1s", "2s"}, {"7d", "1s", "2s"}},
        {"a card repeated", {"5h", "5h", "9s"}, {"5h", "6h", "7h"}, {"5h", "6h", "7h"}},
        {"a missing card", {"5h", "", "9s"}, {"1s", "2s", "3s"}, {"1s", "", "2s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Codes given = c.jokers;
        EXPECT_EQ(JokerCards::pairWithHand(c.hand, c.jokers), c.slots);
        EXPECT_EQ(c.jokers, given) << "the caller's list is left as it was";
    }
}

}  // namespace
}  // namespace teenpatti
