#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/views/PokerBottomBar.h"
#include "shell/controller/ControllerServices.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::Rgb;

bool green(Rgb c) {
    return c[1] > 110 && c[1] > c[0] + 60 && c[1] > c[2] + 30;
}

}  // namespace

// The player's turn with fold, call and raise: three buttons side by side at the bottom of the
// screen, the call button carrying its amount, the table's limits gone from their place.
TEST(PokerBarScreenshot, ShowsTheTurnsThreeButtonsAtTheBottom) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    ManualClock clock;
    Engine engine(clock);
    auto& bar = poker::PokerBottomBar::create(engine.createRoot("PokerTable"), [](int32_t, int64_t) {});
    engine.step(1.0f / 60);
    PokerMessage::GamePlayTurn turn;
    turn.fold = turn.call = turn.raise = true;
    turn.callValue = 20;
    turn.betAmounts = std::vector<int64_t>{40, 640, 20};
    turn.time = 15000;
    bar.handleGamePlayTurn(turn);
    engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "poker-bar");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // The bar sits on design y -330 (pixel row 690), below the player's chips: three 136-wide
    // buttons, 146 apart, the middle one under the player's chair. Row 666 runs above the labels' ink.
    const auto buttons = shotpixels::runs(shot, 666, green);
    ASSERT_EQ(buttons.size(), 3u) << "fold, call and raise";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_NEAR((buttons[i].first + buttons[i].second) / 2, 494 + 146 * static_cast<int>(i), 6);
        EXPECT_NEAR(buttons[i].second - buttons[i].first, 136, 6);
    }
    // Nothing of the slider or the boxes shows above the bar.
    EXPECT_TRUE(shotpixels::runs(shot, 600, green).empty());

    shell::ControllerServices::instance().reset();
}
