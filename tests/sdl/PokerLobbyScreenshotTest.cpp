/*
 * Renders the poker lobby without a visible display and judges it by its pixels. The item list
 * goes into the shared GameData first; then the scene is built, stepped, told that it has loaded
 * and stepped again before the shot. One row through the strip gives the horizontal extent of each
 * button, and those extents bound the search for label ink. GameData and ControllerServices are
 * singletons, so the test clears them at its end.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "games/poker/lobby/PokerLobbyController.h"
#include "lobby/LobbyScene.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"

using shotpixels::Rgb;

// The poker lobby's strip shows its two play buttons, high stakes and play now, each labelled;
// an item poker has no button for leaves no gap.
TEST(PokerLobbyScreenshot, TheStripShowsTheTwoPokerButtonsEachLabelled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    engine::ManualClock clock;
    engine::Engine engine(clock);
    auto& game = shell::GameData::instance();
    auto items = std::make_shared<CommonMessage::LobbyItemList>();
    items->itemId = std::vector<int32_t>{2, 7, 1};
    game.setSocketMessage(items);
    auto& lobby =
        lobby::LobbyScene::build<poker::PokerLobbyController>(engine, poker::PokerLobbyController::kRootName);
    engine.step(1.0f / 60);
    lobby.onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(int16_t{3})}});
    // Full alpha is set by hand, so the shot does not depend on how far a fade of this group has
    // come.
    lobby.playNowCanvasGroup()->setAlpha(1);
    engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "poker-lobby");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // The strip's middle is design y -40: pixel row 400.
    const auto runs = shotpixels::lobbyButtonRuns(shot, 400);
    // Stops the test on a wrong count: with no runs at all, the loop below would check nothing and
    // pass.
    ASSERT_EQ(runs.size(), 2u) << "HIGH STAKES and PLAY NOW";
    const auto light = [](Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    for (const auto& [x0, x1] : runs)
        EXPECT_GT(shotpixels::count(shot, x0, 320, x1, 360, light), 150)
            << "no label on the button at x " << x0;
    game.clearAllSocketMessages();
    shell::ControllerServices::instance().reset();
}
