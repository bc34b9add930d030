/*
 * Gives lobby tests a small engine holding one TestLobby, with everything that would leave the
 * lobby recorded in vectors and counters. SetUp clears the shared state, connects the service
 * hooks and the popup roles, and only then creates the lobby, so its first frame is already
 * recorded. Tests then call the lobby, advance time with frame or run, and read the records. A
 * bonus window counts as showing until the test lowers the flag and calls the stored callback.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "lobby/LobbyParentController.h"
#include "messages/AbstractMessage.h"
#include "messages/JavaWrapper.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameData.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/QuietLobbyPopupRoles.h"

namespace lobby::testing {

// The promotion popups, recorded: each bonus window stays open until the test closes it.
class RecordingRoles : public testing_support::QuietLobbyPopupRoles {
  public:
    struct Window {
        int64_t type;
        int64_t chips;
        std::function<void()> closed;
    };
    // Both pointers lead to the fixture's own records and must be set before the roles are used,
    // since the methods below don't check them for null.
    std::vector<Window>* windows = nullptr;
    int* rateUs = nullptr;

    bool bonusWindowShowing() const override { return open; }
    // Raises the flag that bonusWindowShowing reports. Nothing here lowers it again, so the test
    // has to do that before running the callback.
    void showBonusWindow(int64_t type, const std::string&, int64_t chips, int64_t, engine::Node*, float,
                         std::function<void()> closed) override {
        open = true;
        windows->push_back({type, chips, std::move(closed)});
    }
    void showRateUs() override { ++*rateUs; }
    void setTargetDeal(const CommonMessage::TargetDealConfigResponse&, engine::Node*) override {
        ++dealsFilled;
    }
    void openTargetDeal() override { ++dealsOpened; }
    void openAdhocPopup() override { ++adhocOpened; }
    bool open = false;
    int dealsFilled = 0, dealsOpened = 0, adhocOpened = 0;
};

// A lobby that records what the base leaves to the game lobbies.
class TestLobby : public LobbyParentController {
  public:
    using LobbyParentController::LobbyParentController;
    void addPlayNowButtons() override { ++addCalls; }
    void playNowButtonClicked(const std::string& name) override { pressed.push_back(name); }
    void selectedNoLimitTemplate(const CommonMessage::TemplateDetailResponse& t, bool eligible) override {
        chosen.push_back({t.templateID, eligible});
    }
    void showNotEnoughChipsPopup() override { ++notEnough; }
    int addCalls = 0;
    int notEnough = 0;
    std::vector<std::string> pressed;
    std::vector<std::pair<int32_t, bool>> chosen;
};

// An engine on the manual clock with a lobby scene root (three layers and the test lobby), the
// sent messages and tracking events captured, and the promotion popups recorded.
class LobbyFixture : public shell::PrefsFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        shell::PrefsFixture::SetUp();
        // This state is shared by the whole process, so anything an earlier test left, such as a
        // queued bonus, would change what the lobby does here.
        auto& game = shell::GameData::instance();
        game.clearAllSocketMessages();
        game.bonusInfo.reset();
        game.gameId = 2;
        game.isMegaBonusEnabled = false;
        game.isSwitchGame = false;
        LobbyParentController::wideClaims().clear();
        auto& services = shell::ControllerServices::instance();
        services.reset();
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            // Both vectors grow together, so one index gives a message's class id and its text.
            // The text is taken at once, while the message is at hand.
            sent.push_back(m.classID);
            sentJson.push_back(CommonLibrary::JavaWrapper::write(m));
        };
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
        services.writeLog = [this](const std::string& line) { logLines.push_back(line); };
        auto roles = std::make_unique<RecordingRoles>();
        roles->windows = &windows;
        roles->rateUs = &rateUs;
        // The raw pointer is taken before ownership moves to install. It can be used until
        // TearDown installs nullptr.
        roles_ = roles.get();
        shell::LobbyPopupRoles::install(std::move(roles));
        engine_ = std::make_unique<engine::Engine>(clock_);
        engine::Node& root = engine_->createRoot("Lobby");
        LobbyParentController::Layers layers{&root.addChild("layer1"), &root.addChild("layer2"),
                                             &root.addChild("layer3")};
        lobby = &root.addComponent<TestLobby>("TestLobby", layers);
        frame();
    }

    void TearDown() override {
        // The roles and services go before the engine. After this, roles_ and lobby point to
        // nothing usable.
        shell::LobbyPopupRoles::install(nullptr);
        shell::ControllerServices::instance().reset();
        engine_.reset();
        shell::PrefsFixture::TearDown();
    }

    void frame() { engine_->step(kFrame); }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame. Otherwise a quotient just under a whole
        // number would lose one: 0.25 seconds is meant to be 15 frames, not 14.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            frame();
    }
    int sentCount(int32_t classId) const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), classId));
    }
    // Only whole names match, so an event whose name carries a prefix must be looked for in
    // tracked directly.
    int trackedCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : tracked)
            n += e.name == name;
        return n;
    }

    // Declared before engine_, which is built on it, so the clock is created first and destroyed
    // last.
    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
    TestLobby* lobby = nullptr;
    RecordingRoles* roles_ = nullptr;
    std::vector<RecordingRoles::Window> windows;
    int rateUs = 0;
    std::vector<int32_t> sent;
    std::vector<std::string> sentJson;
    std::vector<CommonLibrary::TrackingEvent> tracked;
    std::vector<std::string> logLines;
};

}  // namespace lobby::testing
