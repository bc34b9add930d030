// The raise slider's positions and amounts from the server's minimum, maximum and step, including
// the steps and ranges a server should not send.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "games/poker/model/RaiseSlider.h"

namespace {

using poker::RaiseSlider;

RaiseSlider slider(int64_t min, int64_t max, int64_t step) {
    RaiseSlider s;
    s.updateBetValues({min, max, step});
    return s;
}

TEST(RaiseSliderTest, PositionsSnapToTheAllowedAmounts) {
    struct Case {
        int64_t min, max, step, position, amount;
    };
    const Case cases[] = {
        // Three steps: twenty positions of 45, each snapping down to 100, 350, 600, 850.
        {100, 1000, 250, 0, 100},
        {100, 1000, 250, 6, 350},
        {100, 1000, 250, 12, 600},
        {100, 1000, 250, 19, 850},
        {100, 1000, 250, 20, 1000},
        // Ninety steps: one position per step.
        {100, 1000, 10, 0, 100},
        {100, 1000, 10, 37, 470},
        {100, 1000, 10, 89, 990},
        {100, 1000, 10, 90, 1000},
        // Positions outside the slider are held at its ends.
        {100, 1000, 10, -5, 100},
        {100, 1000, 10, 500, 1000},
        // min = max: every position is the maximum.
        {500, 500, 50, 0, 500},
        {500, 500, 50, 7, 500},
    };
    for (const auto& c : cases) {
        const RaiseSlider s = slider(c.min, c.max, c.step);
        EXPECT_EQ(s.amountAt(c.position), c.amount)
            << c.min << ".." << c.max << " step " << c.step << " position " << c.position;
    }
}

TEST(RaiseSliderTest, PositionCountFollowsTheNumberOfSteps) {
    EXPECT_EQ(slider(100, 1000, 250).highestPosition(), 20);
    EXPECT_TRUE(slider(100, 1000, 250).hasLesserIncrements());
    EXPECT_EQ(slider(100, 1000, 10).highestPosition(), 90);
    EXPECT_FALSE(slider(100, 1000, 10).hasLesserIncrements());
    EXPECT_EQ(slider(0, 2000, 100).highestPosition(), 20);
    EXPECT_FALSE(slider(0, 2000, 100).hasLesserIncrements());
}

TEST(RaiseSliderTest, ABadStepOrRangeIsDefinedAndNeverLoops) {
    for (const int64_t step : {int64_t{0}, int64_t{-250}, std::numeric_limits<int64_t>::min()}) {
        const RaiseSlider s = slider(100, 1000, step);
        EXPECT_EQ(s.highestPosition(), 20) << step;
        EXPECT_EQ(s.amountAt(0), 100) << step;
        EXPECT_EQ(s.amountAt(10), 100) << step;
        EXPECT_EQ(s.amountAt(20), 1000) << step;
    }
    // A maximum below the minimum is the minimum; a negative minimum is 0.
    const RaiseSlider inverted = slider(900, 100, 10);
    EXPECT_EQ(inverted.maximum(), 900);
    EXPECT_EQ(inverted.amountAt(0), 900);
    EXPECT_EQ(inverted.amountAt(20), 900);
    EXPECT_EQ(slider(-50, 100, 10).minimum(), 0);
}

TEST(RaiseSliderTest, AmountsStayExactInSixtyFourBits) {
    constexpr int64_t big = int64_t{1} << 40;
    const RaiseSlider s = slider(big, big + 3'000'000'000'000, 1'000'000'000);
    EXPECT_EQ(s.highestPosition(), 3000);
    EXPECT_EQ(s.amountAt(1), big + 1'000'000'000);
    EXPECT_EQ(s.amountAt(3000), big + 3'000'000'000'000);
    EXPECT_EQ(s.stepOne(), big + 1'000'000'000'000);
    EXPECT_EQ(s.stepTwo(), big + 2'000'000'000'000);

    // The whole 64-bit range: no overflow in the positions or the scale labels.
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    const RaiseSlider wide = slider(0, top, 1);
    EXPECT_EQ(wide.highestPosition(), top);
    EXPECT_EQ(wide.amountAt(top - 1), top - 1);
    EXPECT_EQ(wide.amountAt(top), top);
    EXPECT_EQ(wide.stepTwo(), top / 3 * 2);
    const RaiseSlider coarse = slider(0, top, top / 7);
    // Position 13 of 20 is 0.65 of the range, which snaps down to the fourth step.
    EXPECT_EQ(coarse.amountAt(13), 4 * (top / 7));
}

TEST(RaiseSliderTest, MovingChoosesTheAmountAndATurnWithoutAmountsKeepsTheSlider) {
    RaiseSlider s = slider(100, 1000, 250);
    EXPECT_EQ(s.currentBetAmount(), 100);
    EXPECT_EQ(s.moveTo(12), 600);
    EXPECT_EQ(s.currentBetAmount(), 600);
    s.updateBetValues({});
    EXPECT_EQ(s.maximum(), 1000);
    EXPECT_EQ(s.currentBetAmount(), 600);
    s.updateBetValues({200, 400, 100});
    EXPECT_EQ(s.currentBetAmount(), 200);
}

}  // namespace
