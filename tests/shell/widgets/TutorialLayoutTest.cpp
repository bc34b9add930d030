#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/widgets/TutorialLayout.h"

namespace shell {
namespace {

using Pointer = TutorialLayout::ArrowPointer;
using Position = TutorialLayout::ArrowPosition;
using Point = TutorialLayout::Point;

Pointer pointer(int32_t v) {
    return static_cast<Pointer>(v);
}
Position position(int32_t v) {
    return static_cast<Position>(v);
}

TEST(TutorialLayout, EachSizeGrowsTheBackgroundAndPicksItsInfoText) {
    struct Case {
        int32_t size;
        float factor;
        std::string info;
    } cases[] = {{1, 1.0f, "InfoText1"}, {2, 1.2f, "InfoText2"}, {3, 1.4f, "InfoText3"}};
    for (const auto& c : cases) {
        const auto s = TutorialLayout::sizing(c.size);
        ASSERT_TRUE(s) << c.size;
        EXPECT_FLOAT_EQ(s->factor, c.factor) << c.size;
        EXPECT_EQ(s->infoTextName, c.info) << c.size;
    }
    for (int32_t other : {0, 4, -1, 12})
        EXPECT_FALSE(TutorialLayout::sizing(other)) << other;
}

TEST(TutorialLayout, TheHeaderSitsOneAndAHalfOfItsHeightsBelowTheTopEdge) {
    EXPECT_FLOAT_EQ(TutorialLayout::headerY({5, -8, 360, 144}, 30), -8 + 72 - 45);
    EXPECT_FLOAT_EQ(TutorialLayout::headerY({0, 0, 300, 120}, 0), 60);
}

TEST(TutorialLayout, TheArrowTurnsToPointFromItsSide) {
    struct Case {
        int32_t pointer;
        float turn;
    } cases[] = {{1, 270}, {2, 180}, {3, 90}, {4, 0}, {0, 0}, {5, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TutorialLayout::arrowTurn(pointer(c.pointer)), c.turn) << c.pointer;
}

// A background off the bubble's centre, so a position that ignores it shows.
TEST(TutorialLayout, TheArrowStandsAlongItsSideForEveryPointerAndPosition) {
    const TutorialLayout::Box box{5, -8, 360, 144};
    const float left = 5 - 180 + 10, right = 5 + 180 - 11, top = -8 + 72 - 10, bottom = -8 - 72 + 12;
    struct Case {
        int32_t pointer, position;
        Point want;
    } cases[] = {
        // Left and right sides: the far end is the upper one; "left" and any other value mean 0.
        {1, 3, {left, 14}},
        {1, 2, {left, -8}},
        {1, 1, {left, -20}},
        {1, 0, {left, 0}},
        {1, 7, {left, 0}},
        {3, 3, {right, 14}},
        {3, 2, {right, -8}},
        {3, 1, {right, -20}},
        {3, 0, {right, 0}},
        // Top and bottom sides: the far end is the right one; "bottom" and any other mean 0.
        {2, 3, {115, top}},
        {2, 2, {5, top}},
        {2, 1, {0, top}},
        {2, 0, {-105, top}},
        {2, -2, {0, top}},
        {4, 3, {115, bottom}},
        {4, 2, {5, bottom}},
        {4, 1, {0, bottom}},
        {4, 0, {-105, bottom}},
        // No side: the bubble's centre, wherever the background is.
        {0, 3, {0, 0}},
        {5, 2, {0, 0}},
        {-1, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        const Point got = TutorialLayout::arrowPosition(pointer(c.pointer), position(c.position), box);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.pointer << "/" << c.position;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.pointer << "/" << c.position;
    }
    // The named ends share their value, so either name works for its kind of side.
    EXPECT_EQ(TutorialLayout::arrowPosition(Pointer::Top, Position::Right, box), (Point{115, top}));
    EXPECT_EQ(TutorialLayout::arrowPosition(Pointer::Left, Position::Top, box), (Point{left, 14}));
}

}  // namespace
}  // namespace shell
