// The twenty-nine table's scene load on a running scene machine: which load data asks the server
// for a table and which asks for nothing.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "games/twentynine/flow/TwentyNineGameController.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "table/TableScene.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"

namespace {

using shell::GamePlayConstants;
using Dictionary = shell::CommonData::Dictionary;
// Must differ from 0, the number under which SetUp registers the boot scene.
constexpr int kTableScene = 11;

// Runs the real scene machine on a manual clock and keeps the table requests the game sends. The
// shell's data and services are singletons, so each test has to start from values set here and
// leave the services reset.
class TwentyNineGameControllerTest : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        shell::GameData::instance().clearData();
        shell::GameData::instance().setCurrTableID(0);
        shell::UserData::instance() = shell::UserData{};
        shell::UserData::instance().playerID = 77;
        shell::ControllerServices& services = shell::ControllerServices::instance();
        // The reset comes before the quiet roles and the two hooks are installed, as it would
        // otherwise wipe them out again.
        services.reset();
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        services.writeLog = [](const std::string&) {};
        // Only FindMeAGame is kept; other messages are dropped, so the size of found is the number
        // of table requests.
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            if (m.classID == CommonMessage::FindMeAGame::CLASS_ID)
                found.push_back(CommonLibrary::JavaWrapper::write(m));
        };
        engine = std::make_unique<engine::Engine>(clock);
        shell::PopupLayer::create(*engine);
        engine->registerScene(
            0, [](engine::Engine& e) { e.createRoot("Boot").addComponent<shell::BaseController>(); });
        engine->registerScene(kTableScene, [](engine::Engine& e) {
            table::TableScene::build<twentynine::TwentyNineGameController>(e, "TwentyNineGameController");
        });
        // The boot scene creates the BaseController, so its instance can be fetched only after
        // this load, and settle needs that pointer.
        engine->loadScene(0);
        base = shell::BaseController::Instance();
        settle();
    }
    void TearDown() override {
        // The engine and its scenes go first, while the services they may call are still set. The
        // reset then drops the hook that captured this fixture.
        engine.reset();
        shell::ControllerServices::instance().reset();
        shell::PrefsFixture::TearDown();
    }
    // Steps frames of 1/60 second until loading ends, with a limit of 100 so a stuck load cannot
    // hang the test. One more frame then runs after the load.
    void settle() {
        for (int i = 0; i < 100 && base->isLoading(); ++i)
            engine->step(1.0f / 60);
        engine->step(1.0f / 60);
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    shell::BaseController* base = nullptr;
    std::vector<std::string> found;
};

TEST_F(TwentyNineGameControllerTest, OnlyALoadWithoutSwitchOrSetUpAsksForATable) {
    struct Case {
        const char* what;
        Dictionary data;
        bool asks;
    };
    // A switch carries a list of ids; the lost-ids case puts a plain bool under the same key, and
    // must still count as a switch.
    const std::vector<int64_t> ids{900, 3};
    const Case cases[] = {
        {"no load data: table index 1", {}, true},
        {"the lobby's table", {{GamePlayConstants::TABLE_INDEX, std::any(std::string("1"))}}, true},
        {"the private table index", {{GamePlayConstants::TABLE_INDEX, std::any(std::string("2"))}}, false},
        {"a switch with its ids", {{GamePlayConstants::SWITCH_TABLE, std::any(ids)}}, false},
        {"a switch that lost its ids", {{GamePlayConstants::SWITCH_TABLE, std::any(true)}}, false},
        {"a set-up", {{GamePlayConstants::SEND_SETUP, std::any(true)}}, false},
    };
    // Each case loads the table scene again, as a switch of tables does.
    for (const Case& c : cases) {
        // Requests from the previous case would otherwise be counted again.
        found.clear();
        shell::BaseController::SwitchScene(kTableScene, c.data);
        settle();
        // Proves the table scene really came up; without this, the cases that expect no request
        // would also pass when nothing had loaded.
        ASSERT_NE(twentynine::TwentyNineGameController::Instance(), nullptr) << c.what;
        EXPECT_EQ(found.size(), c.asks ? 1u : 0u) << c.what;
    }
}

}  // namespace
