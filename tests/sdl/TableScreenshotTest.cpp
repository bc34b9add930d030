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
#include "table/views/CardFacePainter.h"
#include "table/widgets/SeatView.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInGameTable.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::at;
using shotpixels::Rgb;

bool light(Rgb c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

using shotpixels::count;

}  // namespace

TEST(TableScreenshot, ShowsFiveCardFacesTheTurnRingAndChipsOnTheirWayToTheSeat) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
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

    auto px = shotpixels::shoot(engine, "table");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // The cards lie on design y -200 (pixel rows 500 to 620), 120 apart, 90 wide; row 505 runs
    // above their ink.
    const auto cards = shotpixels::runs(shot, 505, light);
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

    // The seat's ring (design (0, 170), pixel (640, 190)) is half way round in its turn colour: its
    // band is about 3,300 pixels all round.
    auto ringFill = [](Rgb c) { return c[2] > 180 && c[1] > 140 && c[0] < 120; };
    const int filled = count(shot, 570, 100, 710, 290, ringFill);
    EXPECT_GT(filled, 3300 / 4) << "the ring shows the half of the turn that is gone";
    EXPECT_LT(filled, 3300 * 3 / 4);

    // The pot (design (0, 0)) and chips in the air between it and the seat.
    auto gold = [](Rgb c) { return c[0] > 200 && c[1] > 140 && c[2] < 90; };
    EXPECT_GT(count(shot, 600, 345, 680, 375, gold), 1000) << "the pot";
    EXPECT_GT(count(shot, 580, 200, 700, 335, light), 400) << "no chips on their way to the seat";

    shell::ControllerServices::instance().reset();
}
