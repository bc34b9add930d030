#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "lobby/LobbyScene.h"
#include "lobby/MainLobbyController.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;
using namespace engine::sdl;

using shotpixels::at;
using shotpixels::Rgb;

TEST(LobbyScreenshot, TheMainLobbyShowsItsTilesSpreadEvenlyUnderTheProfileBarAndHeader) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    ManualClock clock;
    Engine engine(clock);
    auto answer = std::make_shared<CommonMessage::XJMainLobbyResponse>();
    answer->mainLobbyItemList = std::vector<int32_t>{1, 2, 3};
    answer->lastbonustime = clock.localMillisSince0001() + 100000;
    shell::GameData::instance().setSocketMessage(answer);
    lobby::MainLobbyController& lobby =
        lobby::LobbyScene::build<lobby::MainLobbyController>(engine, lobby::MainLobbyController::kRootName);
    engine.step(1.0f / 60);
    lobby.onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(int16_t{2})}});
    // The lobby fades its strip in once its logo has played.
    lobby.playNowCanvasGroup()->setAlpha(1);
    engine.step(1.0f / 60);

    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const Texture& shot = *px;

    // The strip's middle is design y -40: pixel row 400.
    const auto runs = shotpixels::lobbyButtonRuns(shot, 400);
    ASSERT_EQ(runs.size(), 3u) << "three play buttons across the screen";
    const int gapLeft = runs[0].first;
    const int gap1 = runs[1].first - runs[0].second;
    const int gap2 = runs[2].first - runs[1].second;
    const int gapRight = shot.width - runs[2].second;
    for (int gap : {gapLeft, gap1, gap2, gapRight})
        EXPECT_NEAR(gap, 95, 4) << "spread evenly: (1280 - 3 x 300) / 4";
    // Each button carries its game's name in light text.
    for (const auto& [x0, x1] : runs) {
        int light = 0;
        for (int y = 320; y < 360; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = at(shot, x, y);
                light += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        EXPECT_GT(light, 300) << "no label on the button at x " << x0;
    }
    // Each button has its own game colour.
    EXPECT_NE(at(shot, (runs[0].first + runs[0].second) / 2, 300),
              at(shot, (runs[1].first + runs[1].second) / 2, 300));
    // The profile bar top left: its dark panel, the player's picture and the buy button on it.
    const Rgb background = at(shot, 640, 150);
    const Rgb bar = at(shot, 560, 40);
    EXPECT_LT(bar[0] + bar[1] + bar[2], 200);
    EXPECT_NE(bar, background);
    EXPECT_NE(at(shot, 210, 78), bar) << "the picture";
    EXPECT_NE(at(shot, 585, 100), bar) << "the buy button";
    // The header top right: its grey buttons, none on the left half of the top.
    const Rgb settings = at(shot, 912, 45);
    EXPECT_GT(settings[0], 90);
    EXPECT_NEAR(settings[0], settings[2], 30);
    EXPECT_EQ(at(shot, 700, 45), background);
    // Kept as a PNG for a look by eye when CARDCLIENT_KEEP_SCREENSHOTS names a folder.
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = ImageCodec::encodePng(shot))
            std::ofstream(std::filesystem::path(folder) / "main-lobby.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    shell::GameData::instance().clearAllSocketMessages();
    shell::ControllerServices::instance().reset();
}
