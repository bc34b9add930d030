#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "table/flow/StandInGameTable.h"
#include "table/views/CardFacePainter.h"
#include "table/widgets/SeatView.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using Rgb = std::array<int, 3>;
Rgb at(const Texture& t, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
}
bool light(Rgb c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

// Runs of light columns on a pixel row (card faces on the green cloth).
std::vector<std::pair<int, int>> lightRuns(const Texture& t, int y) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= t.width; ++x) {
        const bool on = x < t.width && light(at(t, x, y));
        if (on && start < 0)
            start = x;
        if (!on && start >= 0) {
            if (x - start > 20)
                runs.emplace_back(start, x);
            start = -1;
        }
    }
    return runs;
}

int count(const Texture& t, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(at(t, x, y));
    return n;
}

}  // namespace

TEST(TableScreenshot, ShowsFiveCardFacesTheTurnRingAndChipsOnTheirWayToTheSeat) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    table::CardFacePainter::install();
    ManualClock clock;
    Engine engine(clock);
    auto& table = table::TableScene::build<table::StandInGameTable>(engine, "RummyGameController");
    engine.step(1.0f / 60);
    // Half the turn gone, and the chips half way from the pot.
    table.seat()->startTurn(10, 20, false);
    table.flyChips();
    for (int i = 0; i < 24; ++i)
        engine.step(1.0f / 60);

    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const Texture& shot = *px;
    // Kept as a PNG for a look by eye when CARDCLIENT_KEEP_SCREENSHOTS names a folder.
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = ImageCodec::encodePng(shot))
            std::ofstream(std::filesystem::path(folder) / "table.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));

    // The cards lie on design y -200 (pixel rows 500 to 620), 120 apart, 90 wide; row 505 runs
    // above their ink.
    const auto cards = lightRuns(shot, 505);
    ASSERT_EQ(cards.size(), 5u) << "five card faces in a row";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR((cards[i].first + cards[i].second) / 2, 400 + 120 * static_cast<int>(i), 6);
        EXPECT_NEAR(cards[i].second - cards[i].first, 90, 6);
    }
    // Each face carries its rank and suit in ink: red on the hearts and diamonds, dark else.
    auto red = [](Rgb c) { return c[0] > 150 && c[1] < 90 && c[2] < 90; };
    auto dark = [](Rgb c) { return c[0] + c[1] + c[2] < 150; };
    EXPECT_GT(count(shot, 355, 500, 445, 620, dark), 40) << "ace of spades";
    EXPECT_GT(count(shot, 475, 500, 565, 620, red), 40) << "ten of hearts";
    EXPECT_GT(count(shot, 715, 500, 805, 620, red), 40) << "queen of diamonds";

    // The seat's ring (design (0, 170), pixel (640, 190)) is half filled with its turn colour.
    auto ringFill = [](Rgb c) { return c[2] > 180 && c[1] > 140 && c[0] < 120; };
    const int filled = count(shot, 570, 100, 710, 290, ringFill);
    EXPECT_GT(filled, 117 * 153 / 4) << "the ring shows the half of the turn that is gone";
    EXPECT_LT(filled, 117 * 153 * 3 / 4);

    // The pot (design (0, 0)) and chips in the air between it and the seat.
    auto gold = [](Rgb c) { return c[0] > 200 && c[1] > 140 && c[2] < 90; };
    EXPECT_GT(count(shot, 600, 345, 680, 375, gold), 1000) << "the pot";
    EXPECT_GT(count(shot, 580, 200, 700, 335, light), 400) << "no chips on their way to the seat";

    shell::ControllerServices::instance().reset();
}
