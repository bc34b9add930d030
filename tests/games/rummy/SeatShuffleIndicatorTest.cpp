/*
 * Drives the seat shuffle through a real engine at a fixed frame step and checks its timing, the
 * frames the needle shows and the callbacks. The fixture builds the needle and the seats under one
 * table and links them. Each test starts a shuffle, then moves time on with stepTo, which also
 * records the needle's frames for comparison with SeatShuffleFrames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/model/SeatShuffleFrames.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "games/rummy/views/SeatShuffleIndicator.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

class SeatShuffle : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        engine::Node& table = engine.createRoot("Table");
        needle = &SeatShuffleIndicator::create(table);
        seats = &RummyPlayerProfiles::create(table);
        seats->setShuffleIndicator(*needle);
        // This step is not added to elapsed, so a test's times count from the shuffle it starts at
        // 0.
        engine.step(kFrame);
    }
    // Steps to `seconds` after the start, recording each frame the needle showed.
    void stepTo(double seconds) {
        // Times are absolute, not added to the last call's. The half-frame margin keeps rounding
        // in the running sum from adding or dropping a step.
        while (elapsed + kFrame / 2 < seconds) {
            engine.step(kFrame);
            elapsed += kFrame;
            const int32_t f = needle->shownFrame();
            // At 0.05 s a frame and 60 steps a second, a frame stays up for about three steps, so
            // repeats in a row are dropped, as are negative values.
            if (f >= 0 && (shown.empty() || shown.back() != f))
                shown.push_back(f);
        }
    }
    bool needleShown() const { return engine.find("Table/SeatShuffleIndicator/needleImg")->activeSelf(); }

    static constexpr float kFrame = 1.0f / 60;
    // Declared before the engine, which takes it in its initializer, so it is constructed first
    // and destroyed last.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    SeatShuffleIndicator* needle = nullptr;
    RummyPlayerProfiles* seats = nullptr;
    double elapsed = 0;
    std::vector<int32_t> shown;
};

TEST_F(SeatShuffle, TheNeedleSpinsOntoTheNewChairWhileTheSeatsFadeOutAreReseatedAndFadeIn) {
    int reseated = 0;
    seats->shuffle(1, 4, [&] { ++reseated; });
    EXPECT_TRUE(needleShown());
    stepTo(0.9);
    EXPECT_FALSE(needle->isAnimStarted()) << "the spin waits for the fade-in and half a second";
    EXPECT_FLOAT_EQ(seats->seatsAlpha(), 1);
    stepTo(1.6);
    EXPECT_EQ(reseated, 1) << "re-seated once the seats faded out";
    EXPECT_FLOAT_EQ(seats->seatsAlpha(), 0);
    // 32 frames at 0.05 s from 1 s.
    stepTo(2.7);
    // The spin ends at 1 + 32 * 0.05 = 2.6 s.
    EXPECT_FALSE(needle->isAnimStarted());
    EXPECT_EQ(needle->shownFrame(), 40) << "chair 4's frame";
    EXPECT_EQ(shown, SeatShuffleFrames::build<float>(1, 4)) << "every frame shown once, in order";
    stepTo(3.5);
    EXPECT_FLOAT_EQ(seats->seatsAlpha(), 1) << "the seats faded in after the spin";
    EXPECT_FALSE(needleShown()) << "the needle fades out after the spin";
    EXPECT_EQ(reseated, 1);
}

TEST_F(SeatShuffle, WithoutASpinTheSeatsAreReseatedAtOnceAndAStopHidesTheNeedle) {
    int reseated = 0;
    // Chair 7 is beyond the last chair, 5. The callback must have run before shuffle returns, as
    // no step follows.
    seats->shuffle(0, 7, [&] { ++reseated; });
    EXPECT_EQ(reseated, 1);
    EXPECT_FALSE(needleShown());
    EXPECT_FLOAT_EQ(seats->seatsAlpha(), 1);

    int ended = 0;
    needle->setShuffleSeatData(0, 0);
    needle->startShufflingAnimation([&] { ++ended; });
    // From chair 0 to 0 is 36 frames, or 1.8 s, so the spin cannot have ended by 1.5 s.
    stepTo(1.5);
    needle->stopAnimations();
    EXPECT_FALSE(needleShown());
    stepTo(5);
    EXPECT_EQ(ended, 0) << "a stopped spin does not call back";
}

}  // namespace
}  // namespace rummy
