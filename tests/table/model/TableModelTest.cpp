/*
 * Checks the small table models one at a time: seats to chairs, the turn countdown, pots, the
 * stake control and the grouped hand. They are plain values with no engine behind them, and the
 * clock is told the time in each call. Many checks depend on the state left by the lines before
 * them, so their order within a test matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "table/model/HandGroups.h"
#include "table/model/SeatMap.h"
#include "table/model/StakeStepper.h"
#include "table/model/TablePots.h"
#include "table/model/TurnClock.h"

namespace table {
namespace {

TEST(SeatMap, KeepsThePlayersChairForEverySeatCount) {
    for (int32_t count = 2; count <= 9; ++count) {
        std::vector<int32_t> seats;
        for (int32_t s = 0; s < count; ++s)
            seats.push_back(s + 1);  // server ids need not start at 0
        for (int32_t mine = 1; mine <= count; ++mine) {
            // First, middle and last chair; with two seats the last two are the same chair.
            for (int32_t myChair : {0, count / 2, count - 1}) {
                SCOPED_TRACE(testing::Message() << count << " seats, mine " << mine << ", chair " << myChair);
                const SeatMap map(seats, mine, myChair);
                ASSERT_EQ(map.chairCount(), std::size_t(count));
                EXPECT_EQ(map.chairOf(mine), myChair);
                // The others follow in the server's circular order.
                for (int32_t step = 1; step < count; ++step) {
                    // Seat ids start at 1, so they are shifted to 0 for the wrap and back again.
                    // With 5 seats, mine 4 and step 3: (3 + 3) % 5 + 1 = seat 2, expected 3 chairs
                    // after mine.
                    const int32_t seat = (mine - 1 + step) % count + 1;
                    EXPECT_EQ(map.chairOf(seat), (myChair + step) % count);
                }
            }
        }
    }
}

TEST(SeatMap, LeavesSeatsAloneWithoutThePlayerAndAnswersNothingOutside) {
    // With no own seat, or one that is not at the table, the server's order stands and the wanted
    // chair 2 is ignored.
    const SeatMap watching({10, 11, 12}, std::nullopt, 2);
    EXPECT_EQ(watching.chairs(), (std::vector<int32_t>{10, 11, 12}));
    const SeatMap unknownSeat({10, 11, 12}, 99, 2);
    EXPECT_EQ(unknownSeat.chairs(), (std::vector<int32_t>{10, 11, 12}));
    // A chair past the table puts the player in chair 0.
    const SeatMap twoSeats({4, 5}, 5, 2);
    EXPECT_EQ(twoSeats.chairOf(5), 0);
    EXPECT_EQ(twoSeats.seatAt(-1), std::nullopt);
    EXPECT_EQ(twoSeats.seatAt(2), std::nullopt);
    EXPECT_EQ(twoSeats.chairOf(7), std::nullopt);
    EXPECT_EQ(SeatMap({}, 1, 0).chairCount(), 0u);
}

TEST(TurnClock, CountsFromTheServersTimeLeftLessTheWait) {
    TurnClock clock;
    // Time left, total and wait are in milliseconds, the current time in seconds. At 115 s, 15 of
    // 30 seconds are gone, a share of 0.5.
    clock.start(30000, 30000, 0, 100.0);
    EXPECT_EQ(clock.wholeSecondsLeft(100.0), 30);
    EXPECT_DOUBLE_EQ(clock.elapsedShare(115.0), 0.5);
    // Ten of thirty seconds left, and the message waited two of them in the pause queue.
    clock.start(10000, 30000, 2000, 200.0);
    EXPECT_DOUBLE_EQ(clock.secondsLeft(200.0), 8.0);
    // The wait counts as elapsed: 8 of 30 seconds are left, so 22 are gone.
    EXPECT_NEAR(clock.elapsedShare(200.0), 22.0 / 30.0, 1e-9);
    EXPECT_TRUE(clock.running(207.9));
    // The turn ends at 200 + 8 = 208, and that moment already counts as over.
    EXPECT_FALSE(clock.running(208.0));
    EXPECT_EQ(clock.secondsLeft(300.0), 0);
    // No total: the turn is as long as its time left.
    clock.start(15000, 0, 0, 0);
    EXPECT_DOUBLE_EQ(clock.totalSeconds(), 15.0);
    EXPECT_DOUBLE_EQ(clock.elapsedShare(0), 0.0);
    // More left than the whole turn, a negative time or a wait longer than the turn.
    clock.start(40000, 30000, 0, 0);
    // 40 seconds left of 30 would give a share of -1/3; it is held at 0.
    EXPECT_DOUBLE_EQ(clock.elapsedShare(0), 0.0);
    clock.start(-5000, 30000, 0, 0);
    EXPECT_FALSE(clock.running(0));
    clock.start(5000, 30000, 9000, 0);
    EXPECT_EQ(clock.secondsLeft(0), 0);
    clock.stop();
    EXPECT_EQ(clock.elapsedShare(0), 0);
}

TEST(TablePots, IgnoresNonsenseAmountsAndNeverWraps) {
    TablePots pots;
    pots.addBet(100);
    pots.addBet(0);
    pots.addBet(-50);
    EXPECT_EQ(pots.mainPot(), 100);
    // A negative side pot becomes 0 but keeps its place, so the pots after it do not shift. The
    // total is 100 + 40 + 0 + 60 = 200.
    pots.setSidePots({40, -3, 60});
    EXPECT_EQ(pots.sidePots(), (std::vector<int64_t>{40, 0, 60}));
    EXPECT_EQ(pots.total(), 200);
    // Ten below the limit, so a bet of 100 would overflow. The main pot stops at the maximum, and
    // the total stays there although the side pots add another 100.
    const int64_t big = std::numeric_limits<int64_t>::max() - 10;
    pots.setMainPot(big);
    pots.addBet(100);
    EXPECT_EQ(pots.mainPot(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(pots.total(), std::numeric_limits<int64_t>::max());
    pots.clear();
    EXPECT_EQ(pots.total(), 0);
}

TEST(StakeStepper, StepsWithinItsRangeAndNotAtAllWithABadStep) {
    // Minimum, maximum, step; the value starts at the minimum, so there is nothing to step down
    // to.
    StakeStepper stake(100, 450, 100);
    EXPECT_FALSE(stake.stepDown());
    EXPECT_TRUE(stake.stepUp());
    EXPECT_TRUE(stake.stepUp());
    EXPECT_TRUE(stake.stepUp());
    EXPECT_EQ(stake.value(), 400);
    EXPECT_TRUE(stake.stepUp());  // the last step stops at the ceiling
    EXPECT_EQ(stake.value(), 450);
    EXPECT_FALSE(stake.stepUp());
    // A value off the step grid is accepted. Stepping down from 120 would reach 20, so it stops at
    // 100, and true tells that the value moved.
    stake.setValue(120);
    EXPECT_TRUE(stake.stepDown());
    EXPECT_EQ(stake.value(), 100);
    for (int64_t step : {0, -5}) {
        StakeStepper stuck(100, 500, step);
        EXPECT_FALSE(stuck.canStepUp());
        EXPECT_FALSE(stuck.stepUp());
        EXPECT_FALSE(stuck.stepDown());
        EXPECT_EQ(stuck.value(), 100);
    }
    // A maximum below the minimum is raised to it, which leaves 500 as the one possible value.
    StakeStepper inverted(500, 100, 50);
    EXPECT_EQ(inverted.maximum(), 500);
    EXPECT_FALSE(inverted.stepUp());
    // The first step lands one below the int64_t limit. The second has room for 1, and adding the
    // full step would overflow.
    StakeStepper huge(0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 1);
    EXPECT_TRUE(huge.stepUp());
    EXPECT_TRUE(huge.stepUp());
    EXPECT_EQ(huge.value(), std::numeric_limits<int64_t>::max());
}

TEST(HandGroups, MovesCardsOnlyBetweenPlacesThatExist) {
    HandGroups hand({{"1s", "2s", "3s"}, {"5h"}, {}});
    EXPECT_EQ(hand.cardCount(), 4u);
    // Source group and index, then target group and index: "3s" goes in front of "5h".
    EXPECT_TRUE(hand.moveCard(0, 2, 1, 0));
    EXPECT_EQ(hand.groups()[1], (HandGroups::Group{"3s", "5h"}));
    EXPECT_TRUE(hand.moveCard(1, 1, 2, 99));  // past the end appends
    EXPECT_EQ(hand.groups()[2], (HandGroups::Group{"5h"}));
    // Group 0 has two cards left, so index 5 is empty; the next two calls name groups that do not
    // exist. Refused moves must leave the hand as it was, since the later counts build on it.
    EXPECT_FALSE(hand.moveCard(0, 5, 1, 0));
    EXPECT_FALSE(hand.moveCard(3, 0, 1, 0));
    EXPECT_FALSE(hand.moveCard(0, 0, 7, 0));
    EXPECT_FALSE(hand.addCard(9, "j"));
    EXPECT_TRUE(hand.addCard(1, "j"));
    EXPECT_TRUE(hand.removeCard("3s"));
    EXPECT_FALSE(hand.removeCard("3s"));
    EXPECT_TRUE(hand.contains("j"));
    EXPECT_EQ(hand.cardCount(), 4u);
    hand.removeCard("j");
    // Without "j" the middle group is empty. Dropping it moves {"5h"} from index 2 to 1, so group
    // indexes taken earlier no longer fit.
    hand.dropEmptyGroups();
    EXPECT_EQ(hand.groups(), (std::vector<HandGroups::Group>{{"1s", "2s"}, {"5h"}}));
}

}  // namespace
}  // namespace table
