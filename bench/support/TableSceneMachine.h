#pragma once

// A game's table scene entered on the real scene machine over a manual clock, its views the real
// ones, the client around it quiet (no log, nothing sent, no widget or lobby popups), for the
// benchmarks that feed frames to a game's router.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "messages/Frame.h"
#include "messages/JavaWrapper.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/TableScene.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"

namespace benchsupport {

class TableSceneMachine {
  public:
    static constexpr float kStep = 1.0f / 60;

    // Signed in as `me`, in game `gameId`; the table scene `scene` built by `build`.
    TableSceneMachine(int32_t gameId, int64_t me, int scene, std::function<void(engine::Engine&)> build) {
        shell::LocalStorageUtility::attach(nullptr);
        shell::GameData& data = shell::GameData::instance();
        data.clearData();
        data.gameId = gameId;
        data.setCurrTableID(0);
        shell::UserData::instance() = shell::UserData{};
        shell::UserData::instance().playerID = me;
        shell::ControllerServices& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        services.sendMessage = [](CommonLibrary::AbstractMessage&) {};
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        engine_ = std::make_unique<engine::Engine>(clock_);
        engine_->registerScene(
            0, [](engine::Engine& e) { e.createRoot("Boot").addComponent<shell::BaseController>(); });
        engine_->registerScene(scene, std::move(build));
        engine_->loadScene(0);
        settle();
        shell::BaseController::SwitchScene(scene, {});
        settle();
    }
    ~TableSceneMachine() {
        engine_.reset();
        shell::WidgetRoles::reset();
        shell::ControllerServices::instance().reset();
    }
    TableSceneMachine(const TableSceneMachine&) = delete;
    TableSceneMachine& operator=(const TableSceneMachine&) = delete;

    engine::Engine& engine() { return *engine_; }
    const engine::Clock& clock() const { return clock_; }

    // Steps until the scene has loaded, and once more.
    void settle() {
        for (int i = 0; i < 100 && loading(); ++i)
            engine_->step(kStep);
        engine_->step(kStep);
    }

    static std::vector<uint8_t> bytesOf(const CommonLibrary::AbstractMessage& message) {
        const std::string json = CommonLibrary::JavaWrapper::write(message);
        return {json.begin(), json.end()};
    }

  private:
    static bool loading() {
        const shell::BaseController* base = shell::BaseController::Instance();
        return base && base->isLoading();
    }

    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace benchsupport
