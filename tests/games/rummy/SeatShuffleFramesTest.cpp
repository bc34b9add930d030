#include <gtest/gtest.h>

#include <vector>

#include "games/rummy/model/SeatShuffleFrames.h"

namespace rummy {
namespace {

template <class Real>
class SeatShuffleFramesIn : public ::testing::Test {};
using Arithmetics = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SeatShuffleFramesIn, Arithmetics);

TYPED_TEST(SeatShuffleFramesIn, SpinsUpRunsAndSlowsOntoTheLastChairsFrame) {
    using F = SeatShuffleFrames;
    // Chair 1 to chair 4: 32 frames, past frame 94 twice, onto chair 4's frame.
    EXPECT_EQ(F::build<TypeParam>(1, 4),
              (std::vector<int32_t>{10, 11, 12, 13, 14, 16, 19, 22, 26, 31, 38, 47, 58, 72, 90, 13,
                                    31, 49, 62, 76, 88, 3,  11, 17, 22, 26, 30, 33, 35, 37, 39, 40}));
    // The same chair at both ends still speeds up, runs and slows down.
    const std::vector<int32_t> same = F::build<TypeParam>(0, 0);
    EXPECT_EQ(same.size(), 36u);
    EXPECT_EQ(same.front(), 25);
    EXPECT_EQ(same.back(), 25);
    // Chair 2 to chair 3: the slowing run starts at 3, below the last full-speed frame, so the
    // full speed runs on to 49, 67, 85 first; the joining frame -3 is raised to 92.
    const std::vector<int32_t> late = F::build<TypeParam>(2, 3);
    const std::vector<int32_t> middle(late.begin() + F::STEPS, late.end() - F::STEPS);
    ASSERT_GE(middle.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(middle.end() - 4, middle.end()), (std::vector<int32_t>{49, 67, 85, 92}));
    EXPECT_EQ(late[late.size() - F::STEPS], 3);
    EXPECT_EQ(late.back(), 62);
    for (int from = 0; from < 6; ++from)
        for (int to = 0; to < 6; ++to) {
            const std::vector<int32_t> frames = F::build<TypeParam>(from, to);
            ASSERT_FALSE(frames.empty());
            EXPECT_EQ(frames.back(), F::PLAYER_POSITION_VALUES[static_cast<std::size_t>(to)]) << from << to;
            for (int32_t f : frames)
                EXPECT_TRUE(f >= 0 && f < F::FRAMES_PER_TURN) << from << " to " << to << ": " << f;
        }
    EXPECT_TRUE(F::build<TypeParam>(-1, 2).empty());
    EXPECT_TRUE(F::build<TypeParam>(0, 6).empty());
}

TEST(SeatShuffleFrames, PointsTheNeedleAtEachChair) {
    // Bottom, right low, right high, left high, left low.
    EXPECT_FLOAT_EQ(SeatShuffleFrames::angleOf(25), 270);
    EXPECT_GT(SeatShuffleFrames::angleOf(10), 270);
    EXPECT_LT(SeatShuffleFrames::angleOf(87), 90);
    EXPECT_GT(SeatShuffleFrames::angleOf(62), 90);
    EXPECT_LT(SeatShuffleFrames::angleOf(62), 180);
    EXPECT_GT(SeatShuffleFrames::angleOf(40), 180);
    EXPECT_LT(SeatShuffleFrames::angleOf(40), 270);
}

}  // namespace
}  // namespace rummy
