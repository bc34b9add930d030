// The lobby's switch-game offer as a player sees it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "lobby/LobbyScene.h"
#include "lobby/TeenpattiLobbyController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameData.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"

using namespace engine;

namespace {

using shotpixels::count;
using shotpixels::Rgb;

shell::SwitchTableDetailCommon option(int32_t gid, int64_t reward) {
    shell::SwitchTableDetailCommon o;
    o.id = gid;
    o.target = "Table " + std::to_string(gid);
    o.targetGid = gid;
    o.targetGameLimit = 500;
    o.reward = reward;
    return o;
}

}  // namespace

TEST(SwitchLobbyScreenshot, TheOfferShowsOneColouredTilePerOptionAndABadgeOnlyWhereThereIsAReward) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    shell::GameData::instance().clearData();
    ManualClock clock;
    Engine engine(clock);
    auto& lobby = lobby::LobbyScene::build<lobby::TeenpattiLobbyController>(
        engine, lobby::TeenpattiLobbyController::kRootName);
    // Made after the lobby root, so it draws above it as the boot-time canvas does in the client.
    shell::PopupLayer::create(engine);
    engine.step(1.0f / 60);
    shell::SwitchPopUpResponseCommon offer;
    offer.header = "  Try Other Games";
    offer.content = "Pick a game";
    // A rummy option with a reward and a poker option without one; the third tile stays empty.
    offer.availableSwitchOPtion = {option(2, 1000), option(3, 0)};
    lobby.onSwitchPopupRes(offer);
    for (int i = 0; i < 90; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "switch-lobby");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // The tiles sit side by side below the title: left x 235-485, middle 515-765, right 795-1045.
    auto blue = [](Rgb c) { return c[2] > 110 && c[0] < 60 && c[1] > 60 && c[1] < 120; };
    auto green = [](Rgb c) { return c[1] > 80 && c[0] < 50 && c[2] < 80; };
    auto badge = [](Rgb c) { return c[0] > 200 && c[1] < 70 && c[2] < 70; };
    EXPECT_GT(count(shot, 235, 290, 485, 530, blue), 20000) << "the rummy tile";
    EXPECT_GT(count(shot, 515, 290, 765, 530, green), 20000) << "the poker tile";
    EXPECT_LT(count(shot, 795, 290, 1045, 530, blue) + count(shot, 795, 290, 1045, 530, green), 200)
        << "no third tile";
    EXPECT_GT(count(shot, 380, 255, 480, 295, badge), 1500) << "the rummy reward's badge";
    EXPECT_LT(count(shot, 660, 255, 760, 295, badge), 100) << "no badge without a reward";

    shell::GameData::instance().clearData();
    shell::ControllerServices::instance().reset();
}
