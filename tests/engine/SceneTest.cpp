/*
 * Exercises the engine's frame loop from outside: scene changes, work posted from another thread,
 * and pausing the app. Scene loads and posted work are queued and take effect in a later step(),
 * so the tests check the state both before and after stepping. Pause notices reach components
 * straight from setAppPaused, without a step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Engine.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"

using namespace engine;

namespace {
struct SceneTest : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
};
}  // namespace

TEST_F(SceneTest, SceneLoadCompletesOnALaterFrameAndKeepsKeptRoots) {
    engine.registerScene(0, [](Engine& e) { e.createRoot("Boot").keepAcrossScenes(); });
    engine.registerScene(1, [](Engine& e) { e.createRoot("Splash"); });
    engine.registerScene(2, [](Engine& e) { e.createRoot("Login"); });
    engine.loadScene(0);
    auto op = engine.loadSceneAsync(1);
    bool completed = false;
    op->onCompleted([&] { completed = true; });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.find("Splash"), nullptr);
    engine.step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.currentSceneIndex(), 1);
    EXPECT_NE(engine.find("Boot"), nullptr);
    EXPECT_NE(engine.find("Splash"), nullptr);

    // A Ref turns false once its node is destroyed, so it can be tested after the scene change,
    // when a plain pointer would dangle.
    Ref<Node> splash(engine.find("Splash"));
    engine.loadSceneAsync(2);
    engine.step(0.016f);
    EXPECT_FALSE(splash);
    EXPECT_NE(engine.find("Login"), nullptr);
    EXPECT_NE(engine.find("Boot"), nullptr);
    // An unregistered index throws from the call itself rather than from a later step.
    EXPECT_THROW(engine.loadSceneAsync(42), std::out_of_range);
}

TEST_F(SceneTest, PostedWorkRunsOnTheMainThreadInOrder) {
    std::vector<int> seen;
    std::thread other([&] {
        for (int i = 0; i < 100; ++i)
            engine.post([&, i] { seen.push_back(i); });
    });
    // Joining first means all 100 posts are queued before the step. The list needs no lock,
    // because the posted functions run on the thread that calls step().
    other.join();
    EXPECT_TRUE(seen.empty());
    engine.step(0.016f);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST_F(SceneTest, AppPauseReachesComponents) {
    struct P : Component {
        std::vector<bool> seen;
        void onAppPause(bool p) override { seen.push_back(p); }
    };
    auto& p = engine.createRoot("R").addComponent<P>();
    engine.setAppPaused(true);
    engine.setAppPaused(false);
    EXPECT_EQ(p.seen, (std::vector<bool>{true, false}));
}

// In the background the game's frame stands still, as on a phone: no update, delayed call or
// tween moves on, so a countdown that its resume hook moves by the time away is not moved twice.
// Posted work and the components that serve the device still run.
TEST_F(SceneTest, WhileAwayOnlyPostedWorkAndDeviceComponentsRun) {
    // Sums the time it is given, so the total shows which frames reached it. The same type plays
    // both parts, and the flag decides whether it runs during a pause.
    struct Counter : Component {
        bool device = false;
        float seen = 0;
        void update(float dt) override { seen += dt; }
        bool runsWhilePaused() const override { return device; }
    };
    Node& root = engine.createRoot("R");
    auto& game = root.addComponent<Counter>();
    auto& device = root.addComponent<Counter>();
    device.device = true;
    bool called = false;
    engine.scheduler().invoke(root, "later", 0.5f, [&] { called = true; });
    engine.tweens().move(root, {100, 0, 0}, 1.0f);
    engine.step(0.25f);
    const float before = root.localPosition().x;
    ASSERT_GT(before, 0.0f);

    engine.setAppPaused(true);
    bool posted = false;
    engine.post([&] { posted = true; });
    // Two seconds pass, longer than both the 0.5 s call and the 1 s tween, so either would finish
    // here if its time moved on.
    for (int i = 0; i < 8; ++i)
        engine.step(0.25f);
    EXPECT_TRUE(posted);
    EXPECT_FLOAT_EQ(game.seen, 0.25f);
    // 0.25 from the step before the pause plus 8 × 0.25 during it.
    EXPECT_FLOAT_EQ(device.seen, 2.25f);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(root.localPosition().x, before);
    EXPECT_DOUBLE_EQ(engine.timeSinceStart(), 0.25);

    engine.setAppPaused(false);
    engine.step(0.25f);
    EXPECT_FLOAT_EQ(game.seen, 0.5f);
    // The delayed call has now had 0.25 s before the pause and 0.25 s after it, which makes up its
    // 0.5 s without the time away.
    EXPECT_TRUE(called);
    EXPECT_GT(root.localPosition().x, before);
}
