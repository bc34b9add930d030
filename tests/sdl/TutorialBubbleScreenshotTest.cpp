#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "shell/popups/PopupLayer.h"
#include "shell/widgets/TutorialScript.h"
#include "tests/sdl/ShotPixels.h"

namespace {

using shotpixels::Rgb;

constexpr Rgb kBubble{255, 247, 219};

bool isBubble(Rgb c) {
    return shotpixels::near(c, kBubble, 30);
}
bool isInk(Rgb c) {
    return c[0] < 80 && c[1] < 80 && c[2] < 80;
}
// Rows of column x that show the bubble's colour between y0 and y1.
int bubbleRows(const engine::Texture& t, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += isBubble(shotpixels::at(t, x, y));
    return n;
}

}  // namespace

// The pot hint over a green table: its message inside the bubble, and the arrow sticking out of
// the bubble's left side near its upper end, narrowing to a point away from the bubble.
TEST(TutorialBubbleScreenshot, ThePotHintShowsItsMessageAndAnArrowOutOfItsLeftSide) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ManualClock clock;
    engine::Engine engine(clock);
    shell::PopupLayer& layer = shell::PopupLayer::create(engine);
    engine::Node& table = engine.createRoot("Table");
    table.setSiblingIndex(0);
    table.setSize(engine.designSize());
    table.addComponent<engine::Image>().setColor({0.1f, 0.35f, 0.2f, 1});
    shell::TutorialScript::addPotHint(*layer.layer(1));
    engine.step(1.0f / 60);
    auto px = shotpixels::shoot(engine, "tutorial-pot-hint");
    ASSERT_TRUE(px.ok()) << px.error();
    // The bubble: 360 x 144 around (840, 160) on the screen.
    const int left = 840 - 180, top = 160 - 72, bottom = 160 + 72;
    EXPECT_GT(shotpixels::count(*px, left + 10, top + 10, left + 350, bottom - 10, isBubble), 300 * 100)
        << "no bubble";
    EXPECT_GT(shotpixels::count(*px, left + 10, top + 10, left + 350, bottom - 10, isInk), 800)
        << "no message";
    // Left of the bubble only the arrow shows, around 22 above its middle (row 138).
    EXPECT_EQ(bubbleRows(*px, left - 4, top - 20, 112), 0) << "the arrow reaches too high";
    EXPECT_EQ(bubbleRows(*px, left - 4, 164, bottom + 20), 0) << "the arrow reaches too low";
    const int nearSide = bubbleRows(*px, left - 2, top, bottom),
              farOut = bubbleRows(*px, left - 8, top, bottom);
    EXPECT_GT(nearSide, 8) << "no arrow beside the bubble";
    EXPECT_GT(farOut, 0) << "the arrow stops at the bubble";
    EXPECT_GT(nearSide, farOut) << "the arrow does not narrow away from the bubble";
}
