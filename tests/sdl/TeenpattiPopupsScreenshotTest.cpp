#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/teenpatti/TeenpattiGameModule.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/ForceCardUseConfirmPopup.h"
#include "games/teenpatti/views/InfoHelp.h"
#include "games/teenpatti/views/JackpotWinningPopup.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/state/GameData.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

bool light(Rgb c) {
    return c[0] > 180 && c[1] > 180 && c[2] > 180;
}
bool yesGreen(Rgb c) {
    return c[1] > 110 && c[0] < 60 && c[2] < 100;
}
bool rankingGreen(Rgb c) {
    return shotpixels::near(c, {31, 89, 56}, 12);
}

class TeenpattiPopupsScreenshot : public shell::ShellFixture {
  protected:
    void registerTemplates() override {
        teenpatti::TeenpattiGameModule().registerTemplates(assets.templates());
    }
};

}  // namespace

// A player who opens the table help sees the hands in their order on the ranking picture and,
// below it, the table's limits, "No Limit" where the table has none.
TEST_F(TeenpattiPopupsScreenshot, TheHelpShowsTheHandRankingAndTheTablesLimits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    ASSERT_TRUE(loadCategory(shell::GameLoader::Cat::k_eTeenpattiHelpAssets, "xjteenpattihelp"));
    auto info = std::make_shared<TeenpattiMessage::TableInfo>();
    info->tableID = 900;
    info->chaalLimit = 0;
    info->ante = 500;
    shell::GameData::instance().setSocketMessage(info);
    auto* help = shell::PrefabInstantiator::Instance().getLoadedPopup<teenpatti::InfoHelp>(1, false);
    ASSERT_NE(help, nullptr);
    help->showPopup(0);
    step(60);  // past the opening animation

    auto px = shotpixels::shoot(engine, "teenpatti-info");
    shell::GameData::instance().removeSocketMessage<TeenpattiMessage::TableInfo>();
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // Design (x, y) with y up is pixel (640 + x, 360 - y). The picture spans x -350 to 350 and
    // y -70 to 180, just under the header; its six hands lie 38 apart from y 150 down.
    EXPECT_GT(shotpixels::count(shot, 290, 180, 990, 430, rankingGreen), 60000) << "no ranking picture";
    for (int hand = 0; hand < 6; ++hand) {
        const int y = 360 - (150 - 38 * hand);
        EXPECT_GT(shotpixels::count(shot, 500, y - 10, 780, y + 10, light), 60) << "hand " << hand;
    }
    // The four figures from y -95 down, 36 apart; captions left of the middle, values right.
    for (int row = 0; row < 4; ++row) {
        const int y = 360 - (-95 - 36 * row);
        EXPECT_GT(shotpixels::count(shot, 400, y - 10, 600, y + 10, light), 40) << "caption " << row;
        EXPECT_GT(shotpixels::count(shot, 700, y - 10, 880, y + 10, light), 10) << "figure " << row;
    }
}

// The confirmation before hammers are spent: the price in the middle, Yes and No below it.
TEST_F(TeenpattiPopupsScreenshot, TheForceConfirmationShowsThePriceAboveYesAndNo) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    ASSERT_TRUE(loadCategory(shell::GameLoader::Cat::k_eTeenpattiAssets));
    auto* confirm =
        shell::PrefabInstantiator::Instance().getLoadedPopup<teenpatti::ForceCardUseConfirmPopup>(1, false);
    ASSERT_NE(confirm, nullptr);
    confirm->setData(8, 1);
    confirm->showPopup(0);
    step(60);

    auto px = shotpixels::shoot(engine, "teenpatti-force-confirm");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // The price at design (0, 10), Yes at (-120, -80) and No at (120, -80).
    EXPECT_GT(shotpixels::count(shot, 610, 330, 670, 370, light), 60) << "the price";
    EXPECT_GT(shotpixels::count(shot, 430, 415, 610, 465, yesGreen), 5000) << "Yes";
    EXPECT_GT(shotpixels::count(shot, 670, 415, 850, 465, light), 40) << "No";
}

// The jackpot's consolation: its amount in the middle, Know more and Close below it.
TEST_F(TeenpattiPopupsScreenshot, TheJackpotConsolationShowsItsAmountAboveItsTwoButtons) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    ASSERT_TRUE(loadCategory(shell::GameLoader::Cat::k_eTeenpattiAssets));
    auto* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<teenpatti::JackpotWinningPopup>(1, false);
    ASSERT_NE(popup, nullptr);
    popup->setAmount(12345678);
    popup->showPopup(0);
    step(60);

    auto px = shotpixels::shoot(engine, "teenpatti-jackpot-consolation");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    const auto gold = [](Rgb c) { return c[0] > 200 && c[1] > 160 && c[2] < 110; };
    // The amount at design (0, -5), Know more at (-120, -90) and Close at (120, -90).
    EXPECT_GT(shotpixels::count(shot, 500, 345, 780, 385, gold), 300) << "the amount";
    EXPECT_GT(shotpixels::count(shot, 430, 425, 610, 475, yesGreen), 5000) << "Know more";
    EXPECT_GT(shotpixels::count(shot, 670, 425, 850, 475, light), 40) << "Close";
}
