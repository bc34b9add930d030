#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Engine.h"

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

    Ref<Node> splash(engine.find("Splash"));
    engine.loadSceneAsync(2);
    engine.step(0.016f);
    EXPECT_FALSE(splash);
    EXPECT_NE(engine.find("Login"), nullptr);
    EXPECT_NE(engine.find("Boot"), nullptr);
    EXPECT_THROW(engine.loadSceneAsync(42), std::out_of_range);
}

TEST_F(SceneTest, PostedWorkRunsOnTheMainThreadInOrder) {
    std::vector<int> seen;
    std::thread other([&] {
        for (int i = 0; i < 100; ++i)
            engine.post([&, i] { seen.push_back(i); });
    });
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
