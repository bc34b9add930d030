/*
 * Opens the rating popup through the lobby's popup role, as the lobby would, clicks the third star
 * and reads the result from one row of pixels. The row is found from the picture itself, by
 * searching for the topmost lit pixel, so the test holds no fixed height for the stars.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "store/StoreTemplates.h"
#include "store/promotions/PromotionRoles.h"
#include "store/promotions/RateUsScript.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

// Summed channel difference. The lit and unlit colours lie 161 + 110 + 66 = 337 apart, so no pixel
// can match both.
bool near(Rgb c, Rgb want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 10;
}

// The first row where the colour shows at all.
int firstRow(const engine::Texture& t, Rgb colour) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (near(shotpixels::at(t, x, y), colour))
                return y;
    return -1;
}

class RateUsScreenshot : public shell::ShellFixture {
  protected:
    void TearDown() override {
        // The role installed by the test is shared state; it is taken out before the fixture's own
        // teardown runs.
        shell::LobbyPopupRoles::install(nullptr);
        ShellFixture::TearDown();
    }
};

}  // namespace

// A player who taps the third star sees three lit stars followed by two unlit ones.
TEST_F(RateUsScreenshot, TheChosenRatingLightsThatManyStarsFromTheLeft) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    store::StoreTemplates::registerAll(assets.templates());
    loadStartupBundles();
    store::PromotionRoles::installAll();
    shell::LobbyPopupRoles::instance().showRateUs();
    auto* popup = dynamic_cast<store::RateUsScript*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::RateUsScript::CLASSNAME));
    ASSERT_NE(popup, nullptr);
    step(60);  // past the opening animation
    popup->rowButtonClicked(3);

    auto px = shotpixels::shoot(engine, "rateus");
    ASSERT_TRUE(px.ok());
    const engine::Texture& shot = *px;

    constexpr Rgb kLit{250, 204, 41}, kUnlit{89, 94, 107};
    const int top = firstRow(shot, kLit);
    ASSERT_GE(top, 0) << "no lit star";
    // The first lit row only grazes the stars' upper edge. Ten rows down the scan crosses their
    // bodies: a top of 300 gives row 310.
    const int y = top + 10;
    const auto lit = shotpixels::runs(shot, y, [&](Rgb c) { return near(c, kLit); });
    const auto unlit = shotpixels::runs(shot, y, [&](Rgb c) { return near(c, kUnlit); });
    // Both counts must hold before the last line, because back() and front() need lists that are
    // not empty.
    ASSERT_EQ(lit.size(), 3u);
    ASSERT_EQ(unlit.size(), 2u);
    EXPECT_LT(lit.back().second, unlit.front().first) << "the lit stars come first";
}
