/*
 * Renders the rummy lobby offscreen with four lobby items and two feature switches, then checks
 * for four labelled buttons. Both messages are put into the shared GameData before the scene is
 * built, and the scene is stepped once before and once after it is told that it has loaded. A
 * single pixel row finds the buttons, and a band above it is searched for the labels.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "games/rummy/lobby/RummyLobbyController.h"
#include "lobby/LobbyScene.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"

using shotpixels::Rgb;

// With bet and deals rummy switched on, the rummy lobby's strip shows its four buttons across the
// screen, each with its own label.
TEST(RummyLobbyScreenshot, TheStripShowsTheFourRummyButtonsEachLabelled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    engine::ManualClock clock;
    engine::Engine engine(clock);
    auto& game = shell::GameData::instance();
    auto items = std::make_shared<CommonMessage::LobbyItemList>();
    items->itemId = std::vector<int32_t>{1, 2, 3, 4};
    game.setSocketMessage(items);
    auto features = std::make_shared<CommonMessage::ABFeatures>();
    features->isExtreamStake = true;
    features->dealsRummyEnable = true;
    game.setSocketMessage(features);
    auto& lobby =
        lobby::LobbyScene::build<rummy::RummyLobbyController>(engine, rummy::RummyLobbyController::kRootName);
    engine.step(1.0f / 60);
    // std::any keeps the exact type it is given and any_cast matches only that type, so the
    // int16_t matters: a bare 3 would be held as an int.
    lobby.onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(int16_t{3})}});
    lobby.playNowCanvasGroup()->setAlpha(1);
    engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "rummy-lobby");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // The strip's middle is design y -40: pixel row 400.
    const auto runs = shotpixels::lobbyButtonRuns(shot, 400);
    ASSERT_EQ(runs.size(), 4u) << "PLAY NOW, BET RUMMY, HOW TO PLAY and DEALS RUMMY";
    const auto light = [](Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    // Each label is counted only between its own button's edges, so one long caption cannot make
    // up for a missing one. Rows 320 to 359 are design y 40 down to 1, above the row that found
    // the buttons.
    for (const auto& [x0, x1] : runs)
        EXPECT_GT(shotpixels::count(shot, x0, 320, x1, 360, light), 150)
            << "no label on the button at x " << x0;
    game.clearAllSocketMessages();
    shell::ControllerServices::instance().reset();
}
