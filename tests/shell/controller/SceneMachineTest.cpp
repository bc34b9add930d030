/*
 * Steps the engine frame by frame to check how BaseController moves between scenes, and what each
 * new controller is told when its scene has loaded. A request enters through SwitchScene, the
 * machine goes through its load over several frames, and the fixture adds an entry to loads with
 * the scene, the previous scene, the request's data, the frame and the controller's serial.
 * Meanwhile the dispatcher holds back messages until the new controller is ready. The last tests
 * cover the duties around it: pause and resume, game initialisation, the launch link and shutdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/util/StackedPopup.h"
#include "tests/shell/controller/ControllerFixture.h"

namespace shell::testing {
namespace {

using State = BaseController::SceneState;

class SceneMachineTest : public ControllerFixture {};

// Before the first frame the splash, scene 1, is only the next scene, and -1 stands for no current
// scene. That same -1 is handed to the first controller as its previous scene.
TEST_F(SceneMachineTest, BootLoadsTheSplashWithNoPreviousScene) {
    EXPECT_EQ(base->nextSceneIndex(), 1);
    EXPECT_EQ(base->currSceneIndex(), -1);
    settle();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, 1);
    EXPECT_EQ(loads[0].prevSceneIndex, -1);
    EXPECT_EQ(base->currSceneIndex(), 1);
    EXPECT_EQ(base->sceneState(), State::RUN);
}

// From one shown scene to another: the new controller hears of it no sooner than six frames
// after the request, with the scene before it and the request's own data.
TEST_F(SceneMachineTest, ASwitchReachesTheNewControllerAfterSixFramesWithThePreviousScene) {
    // The pairs mix lobbies, tables and the splash, so the delay and the previous scene are
    // checked for different kinds of scene.
    struct Case {
        int16_t from, to;
    };
    for (const Case c : {Case{3, 6}, Case{1, 2}, Case{6, 7}, Case{7, 3}, Case{10, 11}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        showScene(c.from);
        // Read before the request, so that the difference checked below covers the whole wait. Six
        // frames is a lower bound, not an exact count.
        const uint64_t requested = engine->frameCount();
        BaseController::SwitchScene(c.to, tagged("go"));
        // Holding starts inside SwitchScene itself, before a single frame has run, so there is no
        // gap in which a message could still go to the outgoing controller.
        EXPECT_TRUE(dispatcher->isSceneChangeQueue());
        settle();
        // A count of one relies on showScene leaving loads empty, so the load of the starting
        // scene is not included.
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, c.to);
        EXPECT_EQ(loads[0].prevSceneIndex, c.from);
        EXPECT_EQ(loads[0].tag, "go");
        EXPECT_GE(loads[0].frame - requested, 6u);
        EXPECT_EQ(base->currSceneIndex(), c.to);
        // The new controller's scene load lets the held frames flow again.
        EXPECT_FALSE(dispatcher->isSceneChangeQueue());
    }
}

TEST_F(SceneMachineTest, TwoRequestsDuringOneLoadEndOnTheSecondWithItsOwnData) {
    showScene(3);
    BaseController::SwitchScene(6, tagged("first"));
    // A switch takes at least six frames, so after three the new controller has not been told
    // anything yet.
    step(3);  // the load of scene 6 is under way
    ASSERT_TRUE(base->isLoading());
    BaseController::SwitchScene(7, tagged("second"));
    settle();
    // The first load is not abandoned: scene 6 is completed and gets its own data, and only then
    // does scene 7 load. Its previous scene is therefore 6, not the 3 that was shown when the
    // request was made.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].scene, 6);
    EXPECT_EQ(loads[0].tag, "first");
    EXPECT_EQ(loads[0].prevSceneIndex, 3);
    EXPECT_EQ(loads[1].scene, 7);
    EXPECT_EQ(loads[1].tag, "second");
    EXPECT_EQ(loads[1].prevSceneIndex, 6);
    EXPECT_EQ(base->currSceneIndex(), 7);
    EXPECT_EQ(base->nextSceneIndex(), 7);
}

// Asking again for the scene that is being loaded (or for the scene it replaces) during the load
// is a request of its own: it is not lost.
TEST_F(SceneMachineTest, ARequestDuringALoadIsNeverLost) {
    struct Case {
        int16_t during;
        int expectedLoads;
    };
    // Scene 6 is the one being loaded and scene 3 the one being replaced. Dropping either as
    // "already there" would leave one load instead of two.
    for (const Case c : {Case{6, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.during);
        showScene(3);
        BaseController::SwitchScene(6, tagged("first"));
        step(3);
        // Makes sure that the second request really falls inside the load; in the RUN state the
        // test would pass without touching this case.
        ASSERT_EQ(base->sceneState(), State::LOAD);
        BaseController::SwitchScene(c.during, tagged("again"));
        settle();
        ASSERT_EQ(static_cast<int>(loads.size()), c.expectedLoads);
        EXPECT_EQ(loads.back().scene, c.during);
        EXPECT_EQ(loads.back().tag, "again");
        EXPECT_EQ(base->currSceneIndex(), c.during);
    }
}

// Counts closings by either route, so the test does not depend on which one the scene change uses.
class CountingPopup : public StackedPopup {
  public:
    bool backKeyClose() const override { return true; }
    void removeFromOutside() override { ++closed; }
    void removingFromBackKey() override { ++closed; }
    int closed = 0;
};

TEST_F(SceneMachineTest, RequestsWhileOfflineChangeNothing) {
    showScene(3);
    auto& popup = engine->createRoot("Popups").addChild("Layer").addComponent<CountingPopup>();
    // The popup has to be registered as open, since a scene change closes the popups that
    // GamePlayUtils knows of.
    GamePlayUtils::instance().setNewPopup(popup);
    GamePlayUtils::instance().setNetConnected(false);

    // One request names another scene and one the scene already shown, because a switch and a
    // reload take different paths and both must be refused offline.
    BaseController::SwitchScene(6, tagged("offline"));
    BaseController::SwitchScene(3, tagged("offline"));
    // Ten frames are more than the five in which a reload is finished, so a load that was merely
    // postponed would have a chance to show up.
    step(10);

    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(base->currSceneIndex(), 3);
    EXPECT_EQ(base->nextSceneIndex(), 3);
    EXPECT_FALSE(base->isLoading());
    // A refused request must not turn the holding on: it is a new controller's load that ends it,
    // and no load would follow here.
    EXPECT_FALSE(dispatcher->isSceneChangeQueue());
    EXPECT_EQ(popup.closed, 0);
    EXPECT_EQ(GamePlayUtils::instance().openedPopupCount(), 1u);

    // Back online, the same request goes through and closes the open popups.
    GamePlayUtils::instance().setNetConnected(true);
    BaseController::SwitchScene(6);
    // Checked before any frame runs: the popups close during the SwitchScene call, not when the
    // new scene arrives.
    EXPECT_EQ(popup.closed, 1);
    settle();
    EXPECT_EQ(base->currSceneIndex(), 6);
}

TEST_F(SceneMachineTest, TheSameSceneReloadsWithoutLeavingRunAndTheNewControllerGetsTheData) {
    showScene(3);
    // The serial tells one controller from another, which the scene number cannot do when a scene
    // is loaded again.
    const int before = current()->serial;
    BaseController::SwitchScene(3, tagged("reload"));
    // A reload is finished within five frames and, unlike a switch, does not pass through LOAD.
    // Code that looks at the state alone therefore cannot notice a reload.
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_EQ(base->sceneState(), State::RUN);
        EXPECT_EQ(base->currSceneIndex(), 3);
    }
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, 3);
    EXPECT_EQ(loads[0].tag, "reload");
    // For a reload the previous scene is the scene itself.
    EXPECT_EQ(loads[0].prevSceneIndex, 3);
    EXPECT_NE(loads[0].controller, before);
    EXPECT_EQ(loads[0].controller, current()->serial);
    EXPECT_FALSE(dispatcher->isSceneChangeQueue());
}

TEST_F(SceneMachineTest, ARequestDuringAReloadWaitsForItAndThenLoads) {
    showScene(3);
    BaseController::SwitchScene(3, tagged("reload"));
    // No frame has run since the reload was asked for, yet the second request does not replace it:
    // both loads take place, in the order of the requests.
    BaseController::SwitchScene(6, tagged("next"));
    settle();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].scene, 3);
    EXPECT_EQ(loads[1].scene, 6);
    EXPECT_EQ(loads[1].tag, "next");
    EXPECT_EQ(base->currSceneIndex(), 6);
}

TEST_F(SceneMachineTest, PauseAndResumeReachTheControllerWithTheTimeAway) {
    showScene(6);
    engine->setAppPaused(true);
    EXPECT_TRUE(GameData::instance().isGamePaused());
    // 31 minutes are 1,860 seconds, which the controller must receive as 1,860,000 milliseconds.
    clock.advance(31 * 60);
    engine->setAppPaused(false);
    EXPECT_FALSE(GameData::instance().isGamePaused());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "pause");
    // A search that may only match at position 0 is a test for the prefix; the number starts after
    // the seven characters of "resume ".
    ASSERT_EQ(events[1].rfind("resume ", 0), 0u);
    const long long away = std::stoll(events[1].substr(7));
    // One millisecond of tolerance leaves room for rounding when the clock's seconds are turned
    // into whole milliseconds.
    EXPECT_NEAR(static_cast<double>(away), 1860000.0, 1.0);
}

TEST_F(SceneMachineTest, OnlyTheThreeTablesCountAsGameScenes) {
    // Lets the splash finish first, so that each request in the loop starts from a scene at rest.
    settle();
    for (int16_t scene = 2; scene <= 11; ++scene) {
        SCOPED_TRACE(scene);
        BaseController::SwitchScene(scene);
        settle();
        EXPECT_EQ(base->isInGameScene(), scene == 5 || scene == 7 || scene == 9);
    }
}

TEST_F(SceneMachineTest, AnUnknownSceneLeavesTheShownOne) {
    showScene(3);
    // Scene 12 lies beyond the last scene used here, 11. No load is reported, and the next scene
    // goes back to 3 so that later requests start from a consistent state.
    BaseController::SwitchScene(12);
    settle();
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(base->currSceneIndex(), 3);
    EXPECT_EQ(base->nextSceneIndex(), 3);
}

TEST_F(SceneMachineTest, GameInitialisationRunsItsStepsInOrder) {
    std::vector<std::string> steps;
    auto& s = ControllerServices::instance();
    // Makes a callback that adds its name to steps. The name is captured by value because the
    // parameter is gone by the time the callback runs, while steps outlives all of them.
    auto note = [&steps](const char* name) { return [&steps, name] { steps.push_back(name); }; };
    s.initEngineCallBackSystem = note("callbacks");
    s.initializeSocialSdk = note("social");
    s.setDeviceDetails = note("deviceDetails");
    s.getDeviceDetails = note("nativeDeviceDetails");
    s.getSessionID = [&steps] {
        // The id returned here has to travel on: to the tracking callback as "trackingSession
        // session-7", and into GameData.
        steps.push_back("sessionId");
        return std::string("session-7");
    };
    s.setTrackingSessionId = [&steps](const std::string& id) { steps.push_back("trackingSession " + id); };
    s.trackLaunch = note("launch");
    s.setWebCollectorURL = [&steps](const std::string&) { steps.push_back("server"); };
    s.setBundleVersionCode = note("versionCode");
    GameData::instance().app.packageIdentifier = "com.brennick.kestova.playstore";

    // Run twice to find out which steps repeat: all but the launch record do.
    base->initializeGame();
    base->initializeGame();

    const std::vector<std::string> once = {"callbacks",     "social",
                                           "deviceDetails", "nativeDeviceDetails",
                                           "sessionId",     "trackingSession session-7",
                                           "launch",        "server",
                                           "versionCode"};
    // The expected list is two copies of the nine steps without the second "launch", 17 entries in
    // all. The search for it starts at the second copy, so the first one stays.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // The launch record goes out once per run.
    twice.erase(std::find(twice.begin() + static_cast<long>(once.size()), twice.end(), "launch"));
    EXPECT_EQ(steps, twice);
    EXPECT_EQ(GameData::instance().sessionId, "session-7");
    EXPECT_TRUE(GameData::instance().currentConfig().has_value());
    EXPECT_TRUE(base->trackedWebCollector());
}

TEST_F(SceneMachineTest, ALaunchFromTheStoreRedirectNotificationOpensTheStorePage) {
    engine::PlatformFacts facts;
    facts.platform = engine::RunningPlatform::Android;
    facts.appIdentifier = "com.brennick.palvane.playstore";
    engine::Platform platform(facts);
    std::vector<std::string> opened;
    // Records the address instead of opening it, and reports success to the caller.
    platform.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ControllerServices::instance().platform = &platform;
    ControllerServices::instance().notiCode = [] { return std::string("gpredirect_1"); };
    // Called twice on purpose: the redirect must be used up by the first call.
    base->sendWebCollector();
    base->sendWebCollector();
    // The deep link is no web address, so the store's web page opens, once.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], BaseController::STORE_WEB_LINK + "com.brennick.palvane.playstore");
}

TEST_F(SceneMachineTest, ShutdownClearsTheSharedStateInOrder) {
    settle();
    GameData::instance().setSocketMessage(CommonMessage::AccountDetailResponse{});
    UserData::instance().playerID = 42;
    bool storeEmptyAtLogin = false;
    int64_t playerAtLogin = 0;
    // Runs in the middle of the shutdown and notes what is left at that moment: the stored
    // messages are already gone, but the player id is still 42. Login cleanup that needs the id
    // depends on this order.
    ControllerServices::instance().clearLoginFlowData = [&] {
        storeEmptyAtLogin = !GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
        playerAtLogin = UserData::instance().playerID;
    };
    // Switched on so that the check at the end can see the shutdown switch it off.
    dispatcher->setLoginFlow(true);
    engine->find("Boot")->destroy();
    // Destroying the node is followed by one frame before anything is checked, so the removal has
    // taken effect.
    step();
    EXPECT_EQ(BaseController::Instance(), nullptr);
    EXPECT_TRUE(storeEmptyAtLogin);
    EXPECT_EQ(playerAtLogin, 42);
    EXPECT_EQ(UserData::instance().appScopedFbUserID, -1);
    EXPECT_FALSE(dispatcher->isLoginFlow());
}

}  // namespace
}  // namespace shell::testing
