#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Texture.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/views/DealsRummyTournamentLostPopup.h"
#include "games/rummy/views/DealsRummyTournamentResultPopup.h"
#include "shell/state/GameConstants.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;
constexpr Rgb kGold{242, 194, 51};  // the first place's badge
constexpr Rgb kOkay{41, 140, 82};   // the shell's button green
constexpr int kLobby = shell::GameConstants::QZ_LOBBY_SCENE;

class DealsRummyEndPopupsScreenshot : public shell::ShellFixture {};

}  // namespace

// A first place in the lobby shows the gold badge above the chips won, and the okay button.
TEST_F(DealsRummyEndPopupsScreenshot, AFirstPlaceShowsTheGoldBadgeAndTheOkayButton) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    RummyMessage::TrnPlayerDet entry;
    entry.rank = 1;
    entry.status = 1;
    entry.chipsWon = 5000;
    auto& popup = rummy::DealsRummyTournamentResultPopup::on(*layer->layer(1));
    popup.setData(entry, kLobby);
    popup.showPopup(0);
    step(60);  // past the opening animation

    auto px = shotpixels::shoot(engine, "deals-rummy-won");
    ASSERT_TRUE(px.ok());
    EXPECT_GT(shotpixels::countNear(*px, kGold, 12), 100 * 100) << "no badge";
    EXPECT_GT(shotpixels::countNear(*px, kOkay, 12), 150 * 50) << "no okay button";
}

// A place without a prize shows no badge, only the place text and the okay button.
TEST_F(DealsRummyEndPopupsScreenshot, APlaceWithoutAPrizeShowsNoBadge) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    auto& popup = rummy::DealsRummyTournamentLostPopup::on(*layer->layer(1));
    popup.setData(4, kLobby);
    popup.showPopup(0);
    step(60);

    auto px = shotpixels::shoot(engine, "deals-rummy-lost");
    ASSERT_TRUE(px.ok());
    EXPECT_EQ(shotpixels::countNear(*px, kGold, 12), 0);
    EXPECT_GT(shotpixels::countNear(*px, kOkay, 12), 150 * 50) << "no okay button";
}
