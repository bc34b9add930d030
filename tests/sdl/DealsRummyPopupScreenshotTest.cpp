/*
 * Fills the tournament popup with a three-row list, renders it and counts the join buttons in the
 * picture. The list and the account go in before the popup opens, and the opening animation is
 * stepped through before the shot. Buttons are found by colour alone, so the test does not depend
 * on their exact positions.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Texture.h"
#include "games/rummy/views/DealsRummyPopup.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "shell/state/GameData.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

// Sums the differences of the three channels, so the tolerance is shared: against {41, 140, 82},
// {45, 143, 86} differs by 11 and passes, while {45, 144, 86} differs by 12 and fails.
bool near(Rgb c, Rgb want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 12;
}

class DealsRummyPopupScreenshot : public shell::ShellFixture {};

}  // namespace

// Three tournaments from the server: three rows, each with its green join button, and nothing
// where the other two rows would be.
TEST_F(DealsRummyPopupScreenshot, EachTournamentOfTheListShowsARowWithItsJoinButton) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    CommonMessage::TournamentResponse list;
    // The list is optional and must be created before rows can be added.
    list.dealsRummyDetList.emplace();
    for (int32_t i = 0; i < 3; ++i) {
        CommonMessage::RummyTournamentDet row;
        row.templateId = i;
        row.prizes = std::vector<int64_t>{1000, 500};
        row.noOfPlayers = 6;
        row.noOfDeals = 2;
        row.minBuyIn = 300;
        list.dealsRummyDetList->push_back(row);
    }
    CommonMessage::AccountDetailResponse account;
    account.chipsStck = 12500;
    // Puts the account, with its chip stack, into the shared game data before the popup is filled.
    shell::GameData::instance().setSocketMessage(account);
    rummy::DealsRummyPopup& popup = rummy::DealsRummyPopup::on(*layer->layer(1));
    popup.setData(list);
    popup.showPopup(0);
    step(60);  // past the opening animation

    auto px = shotpixels::shoot(engine, "deals-rummy");
    ASSERT_TRUE(px.ok());
    const engine::Texture& shot = *px;
    constexpr Rgb kJoin{41, 140, 82};  // the shell's button green
    // Searches from the right edge for the first column containing the button green, then moves 20
    // pixels left to land inside the buttons: green first met at x = 1000 gives column 980.
    int column = -1;
    for (int x = shot.width - 1; x >= 0 && column < 0; --x)
        for (int y = 0; y < shot.height; ++y)
            if (near(shotpixels::at(shot, x, y), kJoin)) {
                column = x - 20;
                break;
            }
    ASSERT_GE(column, 0) << "no join button";
    int buttons = 0;
    bool inside = false;
    // Counts runs of green down that column, adding one where a run begins. Miss, hit, hit, miss,
    // hit makes two, so a button's height does not matter.
    for (int y = 0; y < shot.height; ++y) {
        const bool hit = near(shotpixels::at(shot, column, y), kJoin);
        buttons += hit && !inside;
        inside = hit;
    }
    EXPECT_EQ(buttons, 3);
}
