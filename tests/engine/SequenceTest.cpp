#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

struct SequenceTest : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    TweenManager& tweens = engine.tweens();
    Node& node = engine.createRoot("N");
    std::vector<std::string> log;

    // Steps until `seconds` of frames of dt have run, noting which frame each entry came in.
    void run(float seconds, float dt) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.step(dt);
            log.push_back("|");
        }
    }
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // The frame (1-based) in which an entry was logged.
    int frameOf(const std::string& what) const {
        int frame = 1;
        for (const auto& e : log) {
            if (e == "|")
                ++frame;
            else if (e == what)
                return frame;
        }
        return -1;
    }
};

}  // namespace

TEST_F(SequenceTest, PlacesTweensAndCallbacksAtTheirTimes) {
    auto seq = tweens.sequence();
    seq.append(tweens.moveLocalX(node, 10, 1.0f).setEase(Ease::Linear).onComplete(note("moved")))
        .join(tweens.scale(node, 2, 0.5f).setEase(Ease::Linear))
        .appendCallback(note("after-move"))
        .appendInterval(0.5f)
        .append(tweens.moveLocalY(node, 10, 0.5f).setEase(Ease::Linear).onStart(note("y-start")))
        .insertCallback(0.25f, note("quarter"))
        .insert(1.25f, tweens.rotateLocal(node, 90, 0.25f).setEase(Ease::Linear));
    seq.onComplete(note("done"));
    EXPECT_FLOAT_EQ(seq.duration(), 2.0f);

    run(0.2f, 0.1f);
    EXPECT_NEAR(node.localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(node.localScale().x, 1.4f, 1e-4f);  // joined: runs alongside the first move
    run(1.8f, 0.1f);
    // Frames of 0.1 s: frame k ends at k * 0.1 s.
    EXPECT_EQ(frameOf("quarter"), 3);
    EXPECT_EQ(frameOf("moved"), 10);
    EXPECT_EQ(frameOf("after-move"), 10);
    EXPECT_EQ(frameOf("y-start"), 15);
    EXPECT_EQ(frameOf("done"), 20);
    // Same frame, timeline order: the move completes before the callback placed after it.
    auto moved = std::find(log.begin(), log.end(), "moved");
    auto after = std::find(log.begin(), log.end(), "after-move");
    EXPECT_LT(moved, after);
    EXPECT_EQ(node.localPosition(), (Vec3{10, 10, 0}));
    EXPECT_FLOAT_EQ(node.localRotation(), 90);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, LaterTweensReadTheirStartWhenTheyAreReached) {
    auto seq = tweens.sequence();
    seq.append(tweens.moveLocalX(node, 10, 0.5f).setEase(Ease::Linear))
        .append(tweens.moveLocalX(node, 20, 0.5f).setEase(Ease::Linear));
    engine.step(0.75f);
    EXPECT_NEAR(node.localPosition().x, 15, 1e-4f);
    engine.step(0.25f);
    EXPECT_FLOAT_EQ(node.localPosition().x, 20);
}

TEST_F(SequenceTest, StartDelayAndEaseCoverTheWholeTimeline) {
    // A 1 s delay then a 1 s interval with a callback at its end, eased InQuad over 2 s:
    // the callback at timeline 2 s is reached at 2 s, the move's start (timeline 1 s)
    // at sqrt(0.5) * 2 = 1.414 s.
    auto seq = tweens.sequence();
    seq.append(tweens.moveLocalX(node, 10, 1.0f).setEase(Ease::Linear).onStart(note("start")))
        .appendCallback(note("end"))
        .setDelay(1.0f)
        .setEase(Ease::InQuad);
    EXPECT_FLOAT_EQ(seq.duration(), 2.0f);
    run(1.4f, 0.1f);
    EXPECT_EQ(frameOf("start"), -1);
    EXPECT_FLOAT_EQ(node.localPosition().x, 0);
    run(0.1f, 0.1f);
    EXPECT_EQ(frameOf("start"), 15);
    run(0.5f, 0.1f);
    EXPECT_EQ(frameOf("end"), 20);
    EXPECT_FLOAT_EQ(node.localPosition().x, 10);

    // Loops repeat the delay too.
    log.clear();
    auto looped = tweens.sequence();
    looped.appendCallback(note("tick")).setDelay(0.5f).setLoops(3);
    run(1.5f, 0.25f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 3);
    EXPECT_EQ(frameOf("tick"), 2);
}

TEST_F(SequenceTest, YoyoPlaysBackAndPassesCallbacksBothWays) {
    int sheen = 0;
    auto seq = tweens.sequence();
    seq.append(tweens.moveLocalX(node, 10, 1.0f).setEase(Ease::Linear).onComplete(note("forward-only")))
        .appendCallback([&] { ++sheen; })
        .setLoops(4, LoopType::Yoyo);
    engine.step(0.5f);
    EXPECT_NEAR(node.localPosition().x, 5, 1e-4f);
    engine.step(1.0f);  // 1.5 s: half way back
    EXPECT_NEAR(node.localPosition().x, 5, 1e-4f);
    EXPECT_EQ(sheen, 1);  // once at the turn, not twice
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(node.localPosition().x, 0);
    engine.step(2.0f);
    EXPECT_FLOAT_EQ(node.localPosition().x, 0);
    EXPECT_EQ(sheen, 2);
    // The nested tween completes only on its forward passes.
    EXPECT_EQ(std::count(log.begin(), log.end(), "forward-only"), 2);
}

TEST_F(SequenceTest, RestartLoopsPutChildrenBackAtTheirStart) {
    Node& other = engine.createRoot("O");
    auto seq = tweens.sequence();
    seq.append(tweens.moveLocalX(node, 10, 0.5f).setEase(Ease::Linear))
        .append(tweens.moveLocalX(node, 20, 0.5f).setEase(Ease::Linear))
        .insert(0.5f, tweens.moveLocalX(other, 5, 0.5f).setEase(Ease::Linear))
        .setLoops(2);
    int loops = 0;
    seq.onLoop([&] { ++loops; });
    engine.step(1.25f);  // a quarter into the second cycle
    EXPECT_NEAR(node.localPosition().x, 5, 1e-4f);
    EXPECT_FLOAT_EQ(other.localPosition().x, 0);
    EXPECT_EQ(loops, 1);
    engine.step(0.75f);
    EXPECT_FLOAT_EQ(node.localPosition().x, 20);
    EXPECT_FLOAT_EQ(other.localPosition().x, 5);
    EXPECT_EQ(loops, 2);
}

TEST_F(SequenceTest, PrependIntervalShiftsEverything) {
    auto seq = tweens.sequence();
    seq.insertCallback(0.5f, note("a")).prependInterval(1.0f).join(tweens.moveLocalX(node, 1, 0.5f));
    EXPECT_FLOAT_EQ(seq.duration(), 2.0f);  // the join lands at 1.5 s, where "a" now is
    run(2.0f, 0.25f);
    EXPECT_EQ(frameOf("a"), 6);
    EXPECT_FLOAT_EQ(node.localPosition().x, 1);
}

TEST_F(SequenceTest, KillStopsNestedCallbacksAndCompleteRunsThemInOrder) {
    auto killed = tweens.sequence();
    killed.append(tweens.moveLocalX(node, 10, 1.0f).onComplete(note("k-move")))
        .appendCallback(note("k-cb"))
        .onComplete(note("k-done"));
    auto completed = tweens.sequence();
    completed.append(tweens.moveLocalY(node, 10, 1.0f).onComplete(note("c-move")))
        .appendCallback(note("c-cb"))
        .appendInterval(1.0f)
        .onComplete(note("c-done"));
    engine.step(0.5f);
    killed.kill();
    completed.complete();
    engine.step(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c-move", "c-cb", "c-done"}));
    EXPECT_NE(node.localPosition().x, 10);
    EXPECT_FLOAT_EQ(node.localPosition().y, 10);
}

TEST_F(SequenceTest, OnlyUnstartedTweensCanBePlacedAndTheSequenceControlsThem) {
    auto running = tweens.moveLocalX(node, 10, 1.0f).setEase(Ease::Linear);
    engine.step(0.5f);
    auto seq = tweens.sequence();
    auto child = tweens.moveLocalY(node, 10, 1.0f).setEase(Ease::Linear).setLoops(-1);
    seq.append(running).append(child);
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);  // the running tween stays out; endless plays once
    child.kill();                           // controlled through the sequence only
    child.pause();
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(node.localPosition().x, 10);
    EXPECT_NEAR(node.localPosition().y, 5, 1e-4f);
    EXPECT_EQ(tweens.activeCount(), 1u);
    // Nothing can be placed once it runs.
    seq.appendInterval(5.0f);
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    // Killing the nested tween's target skips it; the sequence plays on.
    bool done = false;
    seq.onComplete([&] { done = true; });
    node.destroy();
    engine.step(0.5f);
    engine.step(0.5f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, DelayedCallRunsOnceAndDiesWithItsGroup) {
    int calls = 0;
    tweens.delayedCall(0.5f, [&] { ++calls; });
    auto table = tweens.delayedCall(0.5f, [&] { calls += 100; }).setGroup("table");
    engine.step(0.25f);
    tweens.killGroup("table");
    EXPECT_FALSE(table.isActive());
    engine.step(0.25f);
    engine.step(1.0f);
    EXPECT_EQ(calls, 1);
    // Completing a delayed call runs it at once.
    auto early = tweens.delayedCall(10.0f, [&] { calls += 10; });
    early.complete();
    EXPECT_EQ(calls, 11);
}

TEST_F(SequenceTest, SequencesNestAndKeepTheirOwnTimeline) {
    auto inner = tweens.sequence();
    inner.append(tweens.moveLocalY(node, 10, 0.5f).setEase(Ease::Linear))
        .appendCallback(note("inner-end"))
        .setDelay(0.5f);
    auto outer = tweens.sequence();
    outer.append(tweens.moveLocalX(node, 10, 1.0f).setEase(Ease::Linear))
        .append(inner)
        .appendCallback(note("outer-end"));
    EXPECT_FLOAT_EQ(outer.duration(), 2.0f);
    inner.kill();  // controlled through the outer sequence only
    run(1.5f, 0.25f);
    EXPECT_FLOAT_EQ(node.localPosition().y, 0);  // the inner delay is still running
    run(0.25f, 0.25f);
    EXPECT_NEAR(node.localPosition().y, 5, 1e-4f);
    run(0.25f, 0.25f);
    EXPECT_EQ(frameOf("inner-end"), 8);
    EXPECT_EQ(frameOf("outer-end"), 8);
    EXPECT_EQ(node.localPosition(), (Vec3{10, 10, 0}));
}
