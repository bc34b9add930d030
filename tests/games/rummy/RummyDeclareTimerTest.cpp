/*
 * Checks the declare timer's bar, first its starting fill as a plain calculation and then the
 * running bar in an engine stepped by hand. The bar starts at the share of time already gone,
 * fills over the time left and then calls back once, unless it is hidden before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/views/RummyDeclareTimer.h"

namespace rummy {
namespace {

// The fill is (total - left) / total, held within 0 and 1: 30 and 12 give 18/30 = 0.6, while 10
// and -3 would give 1.3 and end at 1.
TEST(DeclareTimerFill, StartsAtTheShareOfTheTimeGoneAndNeverAtNaN) {
    struct Case {
        int64_t total, left;
        float fill;
    };
    const Case cases[] = {
        {30, 12, 0.6f}, {30, 30, 0}, {30, 0, 1},  {0, 0, 1},  // no total: full, not 0/0
        {0, 5, 1},      {-4, 2, 1},  {10, 20, 0},             // more left than the total: empty, not below
        {10, -3, 1},
    };
    for (const Case& c : cases) {
        const float fill = RummyDeclareTimer::startFill(c.total, c.left);
        EXPECT_FALSE(std::isnan(fill)) << c.total << "/" << c.left;
        EXPECT_FLOAT_EQ(fill, c.fill) << c.total << "/" << c.left;
    }
}

TEST(DeclareTimer, FillsOverTheTimeLeftThenCallsBack) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyDeclareTimer& timer = RummyDeclareTimer::create(engine.createRoot("Table"));
    EXPECT_FALSE(timer.isShowing());
    int done = 0;
    timer.showDeclareTimer(30, 12, [&done] { ++done; });
    EXPECT_TRUE(timer.isShowing());
    EXPECT_FLOAT_EQ(timer.fill(), 0.6f) << "60% full at once";
    // Six of the twelve seconds left pass, so the bar gains half of the missing 0.4.
    for (int i = 0; i < 6 * 60; ++i)
        engine.step(1.0f / 60);
    EXPECT_NEAR(timer.fill(), 0.8f, 0.02f) << "half the time left: half the rest filled";
    // Two spare frames make sure rounded steps of 1/60 add up past the end.
    for (int i = 0; i < 6 * 60 + 2; ++i)
        engine.step(1.0f / 60);
    EXPECT_FLOAT_EQ(timer.fill(), 1);
    EXPECT_EQ(done, 1);

    // A total of 0 shows the bar full and is done at once.
    timer.showDeclareTimer(0, 0, [&done] { ++done; });
    EXPECT_FLOAT_EQ(timer.fill(), 1);
    engine.step(1.0f / 60);
    engine.step(1.0f / 60);
    EXPECT_EQ(done, 2);

    // Hidden mid-way, the callback never comes.
    timer.showDeclareTimer(10, 5, [&done] { ++done; });
    engine.step(1.0f / 60);
    timer.setActivateDeclareTime(false);
    EXPECT_FALSE(timer.isShowing());
    // Six seconds outlast the five that were left.
    for (int i = 0; i < 6 * 60; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace rummy
