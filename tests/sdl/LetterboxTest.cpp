/*
 * Checks how a 1280 by 720 canvas is fitted into outputs of other sizes, and how points map
 * between the centred world with y up and pixels counted down from the top left. Each test gets
 * its Letterbox from fit and reads scale and origin or maps points through it, so no window is
 * opened.
 */
#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

using namespace engine;
using engine::sdl::Letterbox;

TEST(Letterbox, FitsTheCanvasWithCentredBars) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    };
    // The scale is the smaller of w / 1280 and h / 720, and the other axis splits its spare pixels
    // into two equal bars. For 1000 x 1000 that is 0.78125 against about 1.39, so the canvas is
    // 562.5 high and each bar is (1000 - 562.5) / 2 = 218.75.
    const Case cases[] = {
        {1280, 720, 1.0f, 0, 0},     // exact
        {1920, 1080, 1.5f, 0, 0},    // same shape, larger
        {640, 360, 0.5f, 0, 0},      // same shape, smaller
        {1280, 1024, 1.0f, 0, 152},  // taller: bars above and below
        {2000, 720, 1.0f, 360, 0},   // wider: bars left and right
        {1000, 1000, 0.78125f, 0, 218.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Letterbox lb = Letterbox::fit({1280, 720}, c.w, c.h);
        EXPECT_FLOAT_EQ(lb.scale, c.scale);
        EXPECT_FLOAT_EQ(lb.origin.x, c.ox);
        EXPECT_FLOAT_EQ(lb.origin.y, c.oy);
        // The canvas's top-left and bottom-right corners land on the inner corners of the bars.
        const Vec2 tl = lb.toPixels().apply({-640, 360}), br = lb.toPixels().apply({640, -360});
        EXPECT_FLOAT_EQ(tl.x, c.ox);
        EXPECT_FLOAT_EQ(tl.y, c.oy);
        EXPECT_FLOAT_EQ(br.x, static_cast<float>(c.w) - c.ox);
        EXPECT_FLOAT_EQ(br.y, static_cast<float>(c.h) - c.oy);
    }
}

TEST(Letterbox, PixelsMapBackToWorldWithYUp) {
    const Letterbox lb = Letterbox::fit({1280, 720}, 1280, 1024);
    const Vec2 centre = lb.pixelsToWorld({640, 512});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    // The first canvas row lies under the 152 pixel bar, so the bar must come off before the flip
    // to y up.
    const Vec2 upLeft = lb.pixelsToWorld({0, 152});
    EXPECT_FLOAT_EQ(upLeft.x, -640);
    EXPECT_FLOAT_EQ(upLeft.y, 360);
    for (Vec2 world : {Vec2{0, 0}, Vec2{-300.5f, 200}, Vec2{639, -359}}) {
        const Vec2 back = lb.pixelsToWorld(lb.toPixels().apply(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
    }
    EXPECT_TRUE(lb.onCanvas({640, 512}));
    EXPECT_FALSE(lb.onCanvas({640, 100}));   // top bar
    EXPECT_FALSE(lb.onCanvas({640, 1000}));  // bottom bar
}

TEST(Letterbox, EmptyOutputHasNoScale) {
    // A scale of 0 cannot be inverted, so the way back to the world must give the zero vector
    // instead of dividing.
    for (auto [w, h] : {std::pair{0, 720}, std::pair{1280, 0}, std::pair{-5, -5}}) {
        const Letterbox lb = Letterbox::fit({1280, 720}, w, h);
        EXPECT_EQ(lb.scale, 0);
        EXPECT_FALSE(lb.onCanvas({0, 0}));
        EXPECT_EQ(lb.pixelsToWorld({10, 10}), Vec2{});
    }
}
