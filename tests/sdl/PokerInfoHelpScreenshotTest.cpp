#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/poker/PokerGameModule.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/views/PokerInfoHelp.h"
#include "shell/state/GameData.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

bool light(Rgb c) {
    return c[0] > 180 && c[1] > 180 && c[2] > 180;
}
bool gold(Rgb c) {
    return c[0] > 200 && c[1] > 150 && c[1] < 215 && c[2] < 90;
}
bool page(Rgb c) {
    return shotpixels::near(c, {18, 77, 51}, 12);
}

class PokerInfoHelpScreenshot : public shell::ShellFixture {
  protected:
    void registerTemplates() override { poker::PokerGameModule().registerTemplates(assets.templates()); }
};

}  // namespace

// A player at a table who opens the help sees the rules on their page and, below it, the
// table's buy-in range and blinds, each figure beside its caption.
TEST_F(PokerInfoHelpScreenshot, TheHelpShowsTheRulesAndTheTablesFourFigures) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    serve("xjpokerhelp");
    bool loaded = false;
    ASSERT_TRUE(loader->loadAssetsAsync(shell::GameLoader::Cat::k_ePokerHelpAssets, {},
                                        [&](shell::GameLoader::Cat, shell::GameLoader::LoadStatus status) {
                                            loaded = status == shell::GameLoader::LoadStatus::k_eLoaded;
                                        }));
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    auto info = std::make_shared<PokerMessage::TableInfo>();
    info->tableID = 900;
    info->minBuyin = 2000;
    info->maxBuyin = 90000;
    info->jackpotValue = 500;
    shell::GameData::instance().setSocketMessage(info);
    auto made = assets.templates().instantiate(poker::PokerInfoHelp::kTemplatePath, layer->layer(1));
    ASSERT_TRUE(made.ok()) << made.error();
    auto* popup = (*made)->getComponent<poker::PokerInfoHelp>();
    ASSERT_NE(popup, nullptr);
    popup->showPopup(0);
    step(60);  // past the opening animation
    ASSERT_TRUE((*made)->activeInHierarchy());
    EXPECT_FALSE(popup->isAnimating());

    auto px = shotpixels::shoot(engine, "poker-info");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // Design (x, y) with y up is pixel (640 + x, 360 - y). The rules' page spans x -450 to 450
    // and y -40 to 180, below the title; its five lines lie 40 apart from y 150 down.
    EXPECT_GT(shotpixels::count(shot, 200, 190, 1080, 390, page), 20000) << "no rules page";
    for (int line = 0; line < 5; ++line) {
        const int y = 360 - (150 - 40 * line);
        EXPECT_GT(shotpixels::count(shot, 200, y - 10, 1080, y + 10, light), 100) << "rule " << line;
    }
    // The four figures at y -80 to -200, their values right of the middle; the chip at the left.
    for (int row = 0; row < 4; ++row) {
        const int y = 360 - (-80 - 40 * row);
        EXPECT_GT(shotpixels::count(shot, 330, y - 10, 560, y + 10, light), 40) << "caption " << row;
        EXPECT_GT(shotpixels::count(shot, 700, y - 10, 900, y + 10, light), 15) << "figure " << row;
    }
    EXPECT_GT(shotpixels::count(shot, 230, 470, 290, 530, gold), 1000) << "no chip";
    shell::GameData::instance().removeSocketMessage<PokerMessage::TableInfo>();
}
