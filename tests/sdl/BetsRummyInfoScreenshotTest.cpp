#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Texture.h"
#include "games/rummy/views/BetsRummyInfoScript.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

class BetsRummyInfoScreenshot : public shell::ShellFixture {};

}  // namespace

// The explanation is drawn as text on the panel, with the green play button below it.
TEST_F(BetsRummyInfoScreenshot, TheExplanationShowsItsTextAndThePlayButton) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    auto& popup = rummy::BetsRummyInfoScript::on(*layer->layer(1));
    popup.showPopup(0);
    step(60);  // past the opening animation

    auto px = shotpixels::shoot(engine, "bets-rummy-info");
    ASSERT_TRUE(px.ok());
    constexpr shotpixels::Rgb kPlay{41, 140, 82}, kText{255, 255, 255};
    EXPECT_GT(shotpixels::countNear(*px, kPlay, 12), 200 * 50) << "no play button";
    EXPECT_GT(shotpixels::countNear(*px, kText, 40), 2000) << "no explanation text";
}
