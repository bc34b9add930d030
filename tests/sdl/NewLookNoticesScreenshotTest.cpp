#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/rummy/views/QZtoXJNuj.h"
#include "games/rummy/views/WelcomeNewQZ.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

class NewLookNoticesScreenshot : public shell::ShellFixture {};

constexpr shotpixels::Rgb kText{255, 255, 255}, kButton{41, 140, 82}, kGrey{115, 120, 133};

}  // namespace

// The welcome dims the whole lobby and shows its title and message on a panel; its close button
// comes later.
TEST_F(NewLookNoticesScreenshot, TheWelcomeShowsItsMessageOverTheDimmedLobby) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    auto& welcome = rummy::WelcomeNewQZ::on(*layer->layer(3));
    welcome.node().setActive(true);
    step(2);
    auto px = shotpixels::shoot(engine, "welcome-new-look");
    ASSERT_TRUE(px.ok());
    EXPECT_GT(shotpixels::countNear(*px, kText, 40), 3000) << "no title and message";
    EXPECT_LT(shotpixels::countNear(*px, kGrey, 10), 100) << "the close button shows at once";
    step(8 * 60);
    auto later = shotpixels::shoot(engine, "welcome-new-look-close");
    ASSERT_TRUE(later.ok());
    EXPECT_GT(shotpixels::countNear(*later, kGrey, 10), 150 * 40) << "no close button after 8 s";
}

// The hint: the home button at the left and the message with its two buttons in the middle.
TEST_F(NewLookNoticesScreenshot, TheHintShowsTheHomeButtonAndItsMessage) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    auto& hint = rummy::QZtoXJNuj::on(*layer->layer(3));
    hint.showAll();
    step(60);  // past the message's opening
    auto px = shotpixels::shoot(engine, "more-games-hint");
    ASSERT_TRUE(px.ok());
    // The home button's green round design (-570, 120), left of the message, above its dimming.
    EXPECT_EQ(shotpixels::at(*px, 640 - 570 + 45, 360 - 120 - 45), kButton);
    EXPECT_GT(shotpixels::countNear(*px, kButton, 12), 110 * 110 + 150 * 50) << "the home and OK buttons";
    EXPECT_GT(shotpixels::countNear(*px, kText, 40), 1500) << "no message";
}
