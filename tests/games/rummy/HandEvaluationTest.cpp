/*
 * Runs evaluateHand on grouped hands and checks the points, the two sequence flags and the meld
 * flags. A table of fixed hands pins down the rules: without a pure sequence nothing counts, with
 * a single sequence the sets stay worthless, and a second sequence, pure or impure, brings them
 * in. A randomized test then checks just limits and consistency, because it has no expected score
 * for a shuffled hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "games/rummy/model/HandEvaluation.h"

namespace rummy {
namespace {

// One table row: the hand, the wild number as text ("" for none) and the expected result. melds
// holds one flag per group, in group order.
struct HandCase {
    const char* name;
    CardGroups groups;
    std::string wild;
    int32_t points;
    bool first, second;
    std::vector<bool> melds;
};

// Unmelded cards cost their number, with ace, jack, queen and king at 10 and jokers at 0. In the
// second hand 5c 6d 13c 1h give 5+6+10+10 = 31, and the two sets that do not count add 21 and 27,
// making 79. The first hand would come to 101 and is held at 80.
TEST(HandEvaluation, WholeHands) {
    const HandCase cases[] = {
        {"no pure sequence: nothing counts, the points are capped",
         {{"5h", "j", "7h"}, {"13s", "13h", "13d"}, {"12c", "11d", "9s", "1c"}, {"10d", "2s", "8c"}},
         "",
         80,
         false,
         false,
         {false, false, false, false}},
        {"one pure sequence and two sets without a second sequence: only the pure one",
         {{"2s", "3s", "4s"}, {"7h", "7s", "7d"}, {"9c", "9d", "9h"}, {"5c", "6d", "13c", "1h"}},
         "",
         79,
         true,
         false,
         {true, false, false, false}},
        {"pure, impure and a set: all three, the impure one found before the set left of it",
         {{"2s", "3s", "4s"}, {"7h", "7s", "7d"}, {"9c", "j", "11c"}, {"5c", "6d", "13c", "1h"}},
         "",
         31,
         true,
         true,
         {true, true, true, false}},
        {"two pure sequences make the sets count",
         {{"9h", "10h", "11h"}, {"4c", "4d", "4h"}, {"1d", "2d", "3d"}, {"8s", "13c", "6s", "2h"}},
         "",
         26,
         true,
         true,
         {true, true, true, false}},
        {"a group of jokers counts as an impure sequence, not a set",
         {{"1c", "2c", "3c"}, {"j", "j", "j"}, {"6s", "6h", "6d"}, {"4h", "8d", "13s", "9c"}},
         "",
         31,
         true,
         true,
         {true, true, true, false}},
        {"two-card groups are never melds; wild jokers score nothing",
         {{"4d", "5d", "6d"}, {"8c", "8s"}, {"9h", "9s"}, {"7c", "7h"}, {"12h", "13h", "2c"}},
         "7",
         56,
         true,
         false,
         {true, false, false, false, false}},
        {"the 14th card counts among the points until it joins a meld",
         {{"1s", "2s", "3s"}, {"5h", "6h", "j"}, {"10c", "10d", "10s", "10h"}, {"3d", "4c", "9d", "12d"}},
         "",
         26,
         true,
         true,
         {true, true, true, false}},
        {"no groups", {}, "", 0, false, false, {}},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HandEvaluation result = evaluateHand(c.groups, c.wild);
        EXPECT_EQ(result.points, c.points);
        EXPECT_EQ(result.isFirstSeq, c.first);
        EXPECT_EQ(result.isSecondSeq, c.second);
        EXPECT_EQ(result.melds, c.melds);
    }
}

// Random hands from a double deck with printed jokers: evaluation never changes its input and
// the points stay within 0 and 80.
TEST(HandEvaluation, RandomHandsKeepTheirGroupsAndStayWithinTheCap) {
    std::vector<std::string> deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (const char* suit : {"s", "h", "c", "d"})
            for (int n = 1; n <= 13; ++n)
                deck.push_back(std::to_string(n) + suit);
        deck.push_back("j");
    }
    // A fixed seed repeats the same hands on each run with the same library, so a failing round
    // can be reproduced.
    std::mt19937 random(20261226);
    for (int round = 0; round < 2000; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        // Even rounds deal 13 cards, odd rounds 14, the size of a hand after a pick.
        const std::size_t size = 13 + round % 2;
        CardGroups groups(1 + random() % 6);
        // Cards land in random groups, so some groups may stay empty; these still need their entry
        // in melds.
        for (std::size_t i = 0; i < size; ++i)
            groups[random() % groups.size()].push_back(deck[i]);
        const std::string wild = round % 3 == 0 ? "" : std::to_string(1 + random() % 13);
        const CardGroups before = groups;
        const HandEvaluation result = evaluateHand(groups, wild);
        ASSERT_EQ(groups, before);
        ASSERT_GE(result.points, 0);
        ASSERT_LE(result.points, HandEvaluation::MAX_POINTS);
        ASSERT_EQ(result.melds.size(), groups.size());
        // Without a first sequence no group may be flagged, not even a valid set.
        if (!result.isFirstSeq) {
            ASSERT_EQ(std::count(result.melds.begin(), result.melds.end(), true), 0);
        }
    }
}

}  // namespace
}  // namespace rummy
