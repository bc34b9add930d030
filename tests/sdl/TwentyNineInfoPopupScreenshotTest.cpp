#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/twentynine/TwentyNineGameModule.h"
#include "games/twentynine/views/InfoPopup_TwentyNine.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

bool light(Rgb c) {
    return c[0] > 180 && c[1] > 180 && c[2] > 180;
}

class TwentyNineInfoPopupScreenshot : public shell::ShellFixture {
  protected:
    void registerTemplates() override {
        twentynine::TwentyNineGameModule().registerTemplates(assets.templates());
    }
};

}  // namespace

// A player who opens the table's help sees a framed popup with its title and the four lines of
// rules one under another, each starting at the same left edge.
TEST_F(TwentyNineInfoPopupScreenshot, TheHelpShowsItsTitleAndFourRuleLinesInAFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    auto made =
        assets.templates().instantiate(twentynine::InfoPopup_TwentyNine::kTemplatePath, layer->layer(1));
    ASSERT_TRUE(made.ok()) << made.error();
    auto* popup = (*made)->getComponent<twentynine::InfoPopup_TwentyNine>();
    ASSERT_NE(popup, nullptr);
    popup->showPopup(0);
    step(60);  // past the opening animation
    ASSERT_TRUE((*made)->activeInHierarchy());

    auto px = shotpixels::shoot(engine, "twentynine-info");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // Design (x, y) with y up is pixel (640 + x, 360 - y); the rules lie at y 120, 40, -40, -120
    // and start 450 left of the middle.
    int leftEdges[4];
    for (int line = 0; line < 4; ++line) {
        const int y = 360 - (120 - 80 * line);
        const int text = shotpixels::count(shot, 190, y - 14, 1090, y + 14, light);
        EXPECT_GT(text, 150) << "rule " << line << " shows no text";
        leftEdges[line] = -1;
        for (int x = 150; x < 640 && leftEdges[line] < 0; ++x)
            for (int dy = -14; dy <= 14; ++dy)
                if (light(shotpixels::at(shot, x, y + dy))) {
                    leftEdges[line] = x;
                    break;
                }
        EXPECT_GE(leftEdges[line], 185) << "rule " << line;
        EXPECT_LE(leftEdges[line], 200) << "rule " << line << " is not left-aligned";
    }
    // The title above the rules, and the table dimmed outside the frame.
    EXPECT_GT(shotpixels::count(shot, 340, 70, 940, 200, light), 150) << "no title";
    EXPECT_EQ(shotpixels::count(shot, 0, 0, 60, 720, light), 0) << "the outside is not dimmed";
}
