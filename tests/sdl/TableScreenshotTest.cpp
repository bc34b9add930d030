#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
#include "table/widgets/RayEffect.h"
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

// Which of the samples round a ring of the shot (pixels) are lit whiter than in the shot before.
std::vector<bool> litRound(const Texture& before, const Texture& now, int cx, int cy, int radius) {
    constexpr int kSamples = 720;
    std::vector<bool> lit(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double a = 2 * 3.14159265358979 * i / kSamples;
        const int x = cx + static_cast<int>(std::lround(radius * std::cos(a)));
        const int y = cy - static_cast<int>(std::lround(radius * std::sin(a)));
        const Rgb was = at(before, x, y), is = at(now, x, y);
        // White light takes every channel the same share of the way to white.
        std::array<double, 3> towards{};
        for (std::size_t c = 0; c < 3; ++c)
            towards[c] = was[c] < 255 ? static_cast<double>(is[c] - was[c]) / (255 - was[c]) : 0;
        const auto [low, high] = std::minmax_element(towards.begin(), towards.end());
        lit[static_cast<std::size_t>(i)] = *low > 0.04 && *high - *low < 0.04;
    }
    return lit;
}

// The separate runs of lit samples round the ring.
int runsRound(const std::vector<bool>& lit) {
    int n = 0;
    for (std::size_t i = 0; i < lit.size(); ++i)
        n += lit[i] && !lit[(i + lit.size() - 1) % lit.size()];
    return n;
}

double share(const std::vector<bool>& lit) {
    return static_cast<double>(std::count(lit.begin(), lit.end(), true)) / static_cast<double>(lit.size());
}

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

TEST(TableScreenshot, AWinnersRaysLightTwelveWedgesThatTurnAndThenGo) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    ManualClock clock;
    Engine engine(clock);
    auto& table = table::TableScene::build<table::StandInGameTable>(engine, "RummyGameController");
    // Rays 400 units across on the bare felt left of the cards: design (-380, 40), pixel (260, 320).
    engine::Node& holder = table.node().addChild("RayHolder");
    holder.setLocalPosition({-380, 40, 0});
    table::RayEffect& rays = table::RayEffect::create(holder, "Rays", {400, 400}, {1, 1, 1, 0});
    // The header settles at the top first.
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);
    auto bare = shotpixels::shoot(engine);
    ASSERT_TRUE(bare.ok()) << bare.error();

    rays.play(0, "");
    // At their brightest, a little past a quarter second in.
    for (int i = 0; i < 18; ++i)
        engine.step(1.0f / 60);
    auto shown = shotpixels::shoot(engine, "rays");
    ASSERT_TRUE(shown.ok()) << shown.error();
    // A ring 60 units out crosses every ray: twelve wedges, about a third of the way round.
    const auto lit = litRound(*bare, *shown, 260, 320, 60);
    EXPECT_EQ(runsRound(lit), 12) << "twelve rays";
    EXPECT_GT(share(lit), 0.22);
    EXPECT_LT(share(lit), 0.42) << "gaps between the rays";

    // A frame later they have turned: the same wedges, elsewhere round the ring.
    engine.step(1.0f / 60);
    auto later = shotpixels::shoot(engine, "rays-turned");
    ASSERT_TRUE(later.ok()) << later.error();
    const auto turned = litRound(*bare, *later, 260, 320, 60);
    EXPECT_EQ(runsRound(turned), 12);
    int moved = 0;
    for (std::size_t i = 0; i < lit.size(); ++i)
        moved += lit[i] != turned[i];
    EXPECT_GT(moved, 40) << "the rays turn";

    // Once the turn is over they are gone.
    for (int i = 0; i < 4 * 60; ++i)
        engine.step(1.0f / 60);
    auto after = shotpixels::shoot(engine);
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_EQ(share(litRound(*bare, *after, 260, 320, 60)), 0) << "the rays hide when done";

    shell::ControllerServices::instance().reset();
}
