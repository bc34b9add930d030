// The table's header and the switch-game offer as a player sees them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "table/TableScene.h"
#include "table/flow/StandInGameTable.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::at;
using shotpixels::Rgb;

int count(const Texture& t, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(at(t, x, y));
    return n;
}

shell::SwitchTableDetailCommon option(int32_t gid) {
    shell::SwitchTableDetailCommon o;
    o.id = gid;
    o.target = "Table " + std::to_string(gid);
    o.targetGid = gid;
    o.targetGameLimit = 500;
    o.reward = gid == 2 ? 0 : 1000;
    return o;
}

}  // namespace

TEST(TableChromeScreenshot, TheHeaderRunsAcrossTheTopAndTheOfferShowsOneColouredOptionPerGame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    ManualClock clock;
    Engine engine(clock);
    auto& table = table::TableScene::build<table::StandInGameTable>(engine, "RummyGameController");
    // Made after the table root, so it draws above it as the boot-time canvas does in the client.
    shell::PopupLayer::create(engine);
    engine.step(1.0f / 60);
    shell::SwitchPopUpResponseCommon offer;
    offer.header = "  Try Other Games";
    offer.content = "Pick a game";
    offer.availableSwitchOPtion = {option(1), option(2), option(3)};
    table.onSwitchPopupRes(offer);
    for (int i = 0; i < 90; ++i)
        engine.step(1.0f / 60);

    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const Texture& shot = *px;
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = ImageCodec::encodePng(shot))
            std::ofstream(std::filesystem::path(folder) / "table-chrome.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));

    // The header strip: dark across the top edge, the gold store button near its right end.
    auto dark = [](Rgb c) { return c[0] + c[1] + c[2] < 90; };
    EXPECT_GT(count(shot, 300, 2, 980, 8, dark), 600 * 4) << "the header's strip";
    auto gold = [](Rgb c) { return c[0] > 200 && c[1] > 140 && c[2] < 90; };
    EXPECT_GT(count(shot, 955, 10, 1105, 80, gold), 3000) << "the store button";

    // The offer: a teen patti (red), a rummy (blue) and a poker (green) option, each with its
    // game's name plate.
    auto red = [](Rgb c) { return c[0] > 110 && c[1] < 60 && c[2] < 70; };
    auto blue = [](Rgb c) { return c[2] > 120 && c[0] < 60 && c[1] < 120; };
    auto pokerPlate = [](Rgb c) { return c[1] > 140 && c[0] < 70 && c[2] < 120; };
    EXPECT_GT(count(shot, 0, 0, 1280, 720, red), 5000) << "the teen patti option";
    EXPECT_GT(count(shot, 0, 0, 1280, 720, blue), 5000) << "the rummy option";
    EXPECT_GT(count(shot, 0, 0, 1280, 720, pokerPlate), 1500) << "the poker option's name";

    shell::ControllerServices::instance().reset();
}
