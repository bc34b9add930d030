/*
 * Checks the stake ladder, the ascending list of stakes a player may pick from, as plain function
 * calls without an engine. build() makes the ladder from a table update, either from listed stakes
 * and a chip balance or by fixed steps up to a maximum. shown(), raised() and lowered() then pick
 * from a finished ladder, and chipCap() turns a balance into the highest stake it allows.
 */
#include "games/rummy/model/RummyStakeLadder.h"

#include <gtest/gtest.h>

namespace rummy {
namespace {

using Ladder = std::vector<int64_t>;

TEST(RummyStakeLadder, BuildsTheStakesThePlayerMayChoose) {
    struct Case {
        const char* name;
        RummyStakeLadder::Update update;
        bool rulesOn;
        std::optional<int64_t> chips;
        Ladder expected;
    };
    const Ladder list = {10, 20, 50, 100, 200};
    // The update reads as stake, maximum, step, raises and listed stakes. With the rules on, the
    // third raise in the list is 50 and 2400 chips cap the stake at 30, so the ladder ends 10, 20,
    // 30. With them off, 10 in steps of 15 gives 10, 25, 40, and then the maximum 50 because 55
    // would pass it.
    const Case cases[] = {
        {"up to the last raise allowed", {10, 0, 0, 3, list}, true, 4000, {10, 20, 50}},
        {"up to the player's cap", {10, 0, 0, 3, list}, true, 2400, {10, 20, 30}},
        {"a cap not above the stake is the whole ladder", {10, 0, 0, 3, list}, true, 400, {5}},
        {"more raises than stakes", {10, 0, 0, 9, list}, true, 80000, {10, 20, 50, 100, 200}},
        {"no stakes listed", {10, 0, 0, 3, {}}, true, 4000, {10}},
        {"no raise allowed", {10, 0, 0, 0, list}, true, 4000, {10}},
        {"no account balance", {10, 0, 0, 3, list}, true, std::nullopt, {10}},
        // Odd server lists, built as given: a descending list repeats its top.
        {"a descending list", {10, 0, 0, 3, {50, 20, 10}}, true, 4000, {10, 10}},
        {"stakes below the table's are skipped", {20, 0, 0, 4, {5, 10, 40, 80}}, true, 4000, {20, 40, 50}},
        {"steps to the maximum", {10, 50, 15, 0, {}}, false, std::nullopt, {10, 25, 40, 50}},
        {"a maximum on a step", {10, 50, 20, 0, {}}, false, std::nullopt, {10, 30, 50}},
        {"a stake at the maximum", {60, 50, 15, 0, {}}, false, std::nullopt, {50}},
        {"no step", {10, 50, 0, 0, {}}, false, std::nullopt, {10, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RummyStakeLadder::build(c.update, c.rulesOn, c.chips), c.expected);
    }
}

// Steps of 1 up to INT64_MAX stop at kMaxSteps, and the maximum is still added as the last stake.
// In the second ladder INT64_MAX - 1 plus 4 would overflow, so the climb must end before that
// addition.
TEST(RummyStakeLadder, AStepFromTheServerCannotMakeAnEndlessLadder) {
    const Ladder ladder = RummyStakeLadder::build({1, INT64_MAX, 1, 0, {}}, false, std::nullopt);
    EXPECT_EQ(ladder.size(), RummyStakeLadder::kMaxSteps + 1);
    EXPECT_EQ(ladder.back(), INT64_MAX);
    EXPECT_EQ(RummyStakeLadder::build({INT64_MAX - 5, INT64_MAX, 4, 0, {}}, false, std::nullopt).back(),
              INT64_MAX);
}

TEST(RummyStakeLadder, ShowsTheNearestStakeOnTheOwnTurn) {
    const Ladder l = {10, 20, 50};
    struct Case {
        int64_t chosen, shown;
    };
    // 34 is 14 away from 20 and 16 from 50, so it shows 20. 35 lies exactly halfway and goes up.
    // Values outside the ladder show its nearest end.
    for (const Case& c :
         {Case{20, 20}, Case{34, 20}, Case{35, 50}, Case{36, 50}, Case{5, 10}, Case{50, 50}, Case{70, 50}}) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(RummyStakeLadder::shown(l, true, c.chosen), c.shown);
    }
    // Off the own turn the choice is ignored and the first stake shows.
    EXPECT_EQ(RummyStakeLadder::shown(l, false, 50), 10);
}

TEST(RummyStakeLadder, ArrowsStepAlongTheLadder) {
    const Ladder l = {10, 20, 50};
    EXPECT_EQ(RummyStakeLadder::raised(l, 20), 50);
    EXPECT_EQ(RummyStakeLadder::raised(l, 50), 50);
    // A stake that is not on the ladder has no next step, so it stays as it is.
    EXPECT_EQ(RummyStakeLadder::raised(l, 30), 30);
    EXPECT_EQ(RummyStakeLadder::lowered(l, 50, 10), 20);
    EXPECT_EQ(RummyStakeLadder::lowered(l, 20, 10), 10);
    EXPECT_EQ(RummyStakeLadder::lowered(l, 10, 10), 10);
    EXPECT_EQ(RummyStakeLadder::lowered(l, 50, 30), 30) << "never below the table's stake";
    // One stake unit needs 80 chips and the division rounds down: 4000 / 80 is 50, while 79 chips
    // allow nothing.
    EXPECT_EQ(RummyStakeLadder::chipCap(4000), 50);
    EXPECT_EQ(RummyStakeLadder::chipCap(79), 0);
}

}  // namespace
}  // namespace rummy
