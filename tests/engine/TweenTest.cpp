/*
 * Exercises the tween manager by stepping an engine with fixed frame times and reading back the
 * nodes, components or plain variables being animated. A tween is made through the manager,
 * configured by chained setters, and then advanced by engine steps, while its handle allows
 * pausing, completing or killing it. The expected numbers mostly use linear easing, so that
 * progress is simply elapsed time over duration. Callbacks capture test locals by reference, so
 * those locals have to outlive every step in which the tween can still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
    // The engine is built from the clock and the references from the engine, so the declaration
    // order matters.
    ManualClock clock;
    Engine engine{clock};
    TweenManager& tweens = engine.tweens();
    Node& root = engine.createRoot("Root");

    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }
};

// A colour and an opacity as a widget would expose them.
struct Tint : Component, ColorTarget, AlphaTarget {
    Color color = Color::white();
    float alpha = 1;
    Color tweenColor() const override { return color; }
    void setTweenColor(Color c) override { color = c; }
    float tweenAlpha() const override { return alpha; }
    void setTweenAlpha(float a) override { alpha = a; }
};

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct EaseCase {
    Ease ease;
    const char* name;
    float at[5];  // progress 0, 0.25, 0.5, 0.75, 1 from the closed-form curves
};

// Only eases with a row here are tested, so a new ease needs one too. As an example, OutQuad at
// 0.25 is 1 - 0.75 * 0.75 = 0.4375. The Back and Elastic rows leave the range 0 to 1, so results
// must not be clamped.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", {0.0f, 0.250000f, 0.500000f, 0.750000f, 1.0f}},
    {Ease::InQuad, "InQuad", {0.0f, 0.062500f, 0.250000f, 0.562500f, 1.0f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.437500f, 0.750000f, 0.937500f, 1.0f}},
    {Ease::InOutQuad, "InOutQuad", {0.0f, 0.125000f, 0.500000f, 0.875000f, 1.0f}},
    {Ease::InCubic, "InCubic", {0.0f, 0.015625f, 0.125000f, 0.421875f, 1.0f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.578125f, 0.875000f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, "InOutCubic", {0.0f, 0.062500f, 0.500000f, 0.937500f, 1.0f}},
    {Ease::InQuart, "InQuart", {0.0f, 0.003906f, 0.062500f, 0.316406f, 1.0f}},
    {Ease::OutQuart, "OutQuart", {0.0f, 0.683594f, 0.937500f, 0.996094f, 1.0f}},
    {Ease::InOutQuart, "InOutQuart", {0.0f, 0.031250f, 0.500000f, 0.968750f, 1.0f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.005524f, 0.031250f, 0.176777f, 1.0f}},
    {Ease::OutExpo, "OutExpo", {0.0f, 0.823223f, 0.968750f, 0.994476f, 1.0f}},
    {Ease::InOutExpo, "InOutExpo", {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.0f}},
    {Ease::InSine, "InSine", {0.0f, 0.076120f, 0.292893f, 0.617317f, 1.0f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.382683f, 0.707107f, 0.923880f, 1.0f}},
    {Ease::InOutSine, "InOutSine", {0.0f, 0.146447f, 0.500000f, 0.853553f, 1.0f}},
    {Ease::InBack, "InBack", {0.0f, -0.064137f, -0.087698f, 0.182590f, 1.0f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.817410f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, "InOutBack", {0.0f, -0.099682f, 0.500000f, 1.099682f, 1.0f}},
    {Ease::InElastic, "InElastic", {0.0f, -0.005524f, -0.015625f, 0.088388f, 1.0f}},
    {Ease::OutElastic, "OutElastic", {0.0f, 0.911612f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, "InOutElastic", {0.0f, 0.011969f, 0.500000f, 0.988031f, 1.0f}},
};

}  // namespace

TEST_F(TweenTest, EveryEaseMatchesItsCurveDirectlyAndOnTheClock) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(ease(c.ease, 0.25f * static_cast<float>(i)), c.at[i], 2e-5f);
        // A 2 s value tween stepped in half seconds passes the same fractions.
        float v = 10;
        // The getter supplies the start value and the setter receives each new one. Both refer to
        // v, which lives for one pass of the loop, so the tween has to finish within the four
        // steps below.
        tweens.value([&] { return v; }, [&](float x) { v = x; }, 30, 2.0f).setEase(c.ease);
        // A frame of zero length starts the tween without advancing it, so the value must still be
        // the start value.
        engine.step(0);
        EXPECT_FLOAT_EQ(v, 10);
        for (int i = 1; i <= 4; ++i) {
            engine.step(0.5f);
            // For InQuad the first step expects 10 + 20 * 0.0625 = 11.25. The tolerance is wider
            // than for the bare curve because the range of 20 magnifies its error.
            EXPECT_NEAR(v, 10 + 20 * c.at[i], 5e-4f) << "at step " << i;
        }
    }
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndsExactlyOnTheGoal) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // The comparison is exact because the plain exponential formula gives 2^-10, about 0.001, at
    // zero, so the end points need their own treatment.
    EXPECT_EQ(ease(Ease::InExpo, 0), 0);
    EXPECT_EQ(ease(Ease::OutExpo, 1), 1);
    Node& n = root.addChild("N");
    tweens.moveLocal(n, {100, 0, 0}, 1.0f);
    engine.step(0.5f);
    // No ease was set, so this is the default curve: OutQuad at half time is 0.75, which gives 75
    // of 100.
    EXPECT_NEAR(n.localPosition().x, 75, 1e-3f);
    engine.step(0.3f);
    engine.step(0.3f);  // overshoots the end
    // The steps add up to 1.1 s, and the position must equal the goal exactly, with neither
    // overshoot nor rounding left over.
    EXPECT_EQ(n.localPosition(), (Vec3{100, 0, 0}));
}

TEST_F(TweenTest, MadeDuringAFrameStartsAtTheNextUpdateAndReadsStartAfterItsDelay) {
    // Creates its tween from inside update, once only, and keeps the handle for the test to
    // inspect.
    struct Starter : Component {
        TweenHandle tween;
        bool made = false;
        void update(float) override {
            if (made)
                return;
            made = true;
            tween = engine().tweens().moveLocalX(node(), 10, 1.0f).setEase(Ease::Linear);
        }
    };
    Node& a = root.addChild("A");
    auto& s = a.addComponent<Starter>();
    engine.step(0.25f);  // made in update: starts, but this frame's time is not counted
    EXPECT_TRUE(s.tween.isPlaying());
    EXPECT_FLOAT_EQ(a.localPosition().x, 0);
    engine.step(0.25f);
    EXPECT_NEAR(a.localPosition().x, 2.5f, 1e-4f);

    // Made between frames: the next frame counts whole. The start is read when the delay ends.
    Node& b = root.addChild("B");
    bool started = false;
    auto t = tweens.moveLocal(b, {10, 10, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onStart([&] {
        started = true;
    });
    engine.step(0.25f);
    EXPECT_FALSE(started);
    b.setLocalPosition({-10, -10, 0});  // moved while the tween waits
    engine.step(0.25f);
    EXPECT_TRUE(started);
    // The delay ends exactly with this frame, so no time is left to move the node, and it stays
    // where it was put during the wait.
    EXPECT_EQ(b.localPosition(), (Vec3{-10, -10, 0}));
    engine.step(0.5f);
    // Half way from the late start of -10 to 10 is 0. Had the start been read when the tween was
    // made, at 0, this would be 5.
    expectNear(b.localPosition(), {0, 0, 0});
    // One second has passed, but the 0.5 s delay counts neither as elapsed time nor towards the
    // duration.
    EXPECT_FLOAT_EQ(t.elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.duration(), 1.0f);
}

TEST_F(TweenTest, SingleAxisMovesComposeAndWorldMovesLandOnTheWorldGoal) {
    Node& n = root.addChild("N");
    n.setLocalPosition({1, 2, 3});
    tweens.moveLocalX(n, 11, 1.0f).setEase(Ease::Linear);
    tweens.moveLocalY(n, 22, 1.0f).setEase(Ease::Linear);
    engine.step(0.5f);
    // Each tween writes only its own axis: x is half way from 1 to 11, y half way from 2 to 22,
    // and z keeps its 3.
    expectNear(n.localPosition(), {6, 12, 3});
    engine.step(0.5f);
    expectNear(n.localPosition(), {11, 22, 3});

    Node& parent = root.addChild("P");
    parent.setLocalPosition({100, 50, 0});
    parent.setLocalScale(2.0f);
    Node& child = parent.addChild("C");
    tweens.move(child, {300, 150, 0}, 1.0f);
    tweens.moveY(child, -50, 1.0f);  // later tween, same property: it wins on y
    engine.step(1.0f);
    expectNear(child.position(), {300, -50, 0}, 1e-3f);
    // The parent's offset and scale are undone: (300 - 100) / 2 = 100 on x and (-50 - 50) / 2 =
    // -50 on y.
    expectNear(child.localPosition(), {100, -50, 0}, 1e-3f);
}

TEST_F(TweenTest, SnappingWritesWholeUnits) {
    Node& n = root.addChild("N");
    tweens.moveLocal(n, {10, -10, 0}, 1.0f).setEase(Ease::Linear).setSnapping();
    float v = 0;
    tweens.value([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f).setEase(Ease::Linear).setSnapping();
    engine.step(0.33f);
    // The linear values here are 3.3 and -3.3, and after the next step 6.6 and -6.6, which become
    // 7 and -7. Values go to the nearest whole number and are not cut off.
    EXPECT_EQ(n.localPosition(), (Vec3{3, -3, 0}));
    EXPECT_EQ(v, 0);
    engine.step(0.33f);
    EXPECT_EQ(n.localPosition(), (Vec3{7, -7, 0}));
    // The value goes from 0.33, written as 0, to 0.66, written as 1, so progress is not computed
    // from the snapped value.
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, CountedAndEndlessLoops) {
    Node& n = root.addChild("N");
    int loops = 0, completes = 0;
    // Two cycles back and forth end where they began.
    auto yoyo = tweens.moveLocalX(n, 10, 1.0f)
                    .setEase(Ease::Linear)
                    .setLoops(2, LoopType::Yoyo)
                    .onLoop([&] { ++loops; })
                    .onComplete([&] { ++completes; });
    engine.step(0.75f);
    EXPECT_NEAR(n.localPosition().x, 7.5f, 1e-4f);
    engine.step(0.5f);  // 1.25 s: on the way back
    EXPECT_NEAR(n.localPosition().x, 7.5f, 1e-4f);
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(yoyo.elapsed(), 1.25f, 1e-5f);
    // Passing false gives the time within the current cycle, 1.25 - 1 = 0.25 s. It runs forward
    // even while the yoyo moves back.
    EXPECT_NEAR(yoyo.elapsed(false), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(yoyo.duration(), 2.0f);
    engine.step(0.75f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 0);
    // The end of the last cycle counts as a loop too, so two cycles give two loop calls besides
    // the one completion.
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(yoyo.isActive());

    // Restart loops jump back to the start value each cycle; endless ones never complete.
    Node& m = root.addChild("M");
    int restarts = 0;
    bool done = false;
    auto endless = tweens.scaleX(m, 3, 1.0f)
                       .setEase(Ease::Linear)
                       .setLoops(-1)
                       .onLoop([&] { ++restarts; })
                       .onComplete([&] { done = true; });
    steps(10, 0.25f);  // 2.5 cycles
    // Half way through the third cycle the scale is midway between its start of 1 and the goal of
    // 3.
    EXPECT_NEAR(m.localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(endless.isPlaying());
    EXPECT_TRUE(std::isinf(endless.duration()));
    // One long frame passes several cycles: each still counts.
    engine.step(3.0f);
    // The total is now 2.5 + 3 = 5.5 cycles, so five cycle ends have been passed, three of them in
    // the one frame.
    EXPECT_EQ(restarts, 5);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, KillSkipsCompletionAndCompleteRunsIt) {
    Node& n = root.addChild("N");
    std::vector<std::string> seen;
    auto killed = tweens.moveLocalX(n, 10, 1.0f)
                      .setEase(Ease::Linear)
                      .onComplete([&] { seen.push_back("complete-a"); })
                      .onKill([&] { seen.push_back("kill-a"); });
    engine.step(0.5f);
    killed.kill();
    engine.step(0.5f);
    // Killing leaves the node where the last update put it, half way, and neither finishes nor
    // undoes the move.
    EXPECT_FLOAT_EQ(n.localPosition().x, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"kill-a"}));
    EXPECT_FALSE(killed.isActive());
    // A stale handle is harmless.
    killed.kill(true);
    killed.restart();
    killed.setEase(Ease::InQuad).onComplete([&] { seen.push_back("late"); });
    // A handle whose tween is gone reports zero, and the setters above could still be chained on
    // it without effect.
    EXPECT_FLOAT_EQ(killed.elapsed(), 0);

    Node& m = root.addChild("M");
    auto completed =
        tweens.moveLocalX(m, 10, 1.0f).onComplete([&] { seen.push_back("complete-b"); }).onKill([&] {
            seen.push_back("kill-b");
        });
    engine.step(0.25f);
    completed.complete();
    EXPECT_FLOAT_EQ(m.localPosition().x, 10);
    // Completion takes effect inside the call, with no step needed: the goal is written, then the
    // completion callback runs before the kill callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"kill-a", "complete-b", "kill-b"}));
    EXPECT_FALSE(completed.isActive());
    engine.step(1.0f);
    EXPECT_EQ(seen.size(), 3u);

    // Completing an endless tween ends its current cycle.
    Node& k = root.addChild("K");
    auto endless = tweens.moveLocalX(k, 4, 1.0f).setLoops(-1, LoopType::Yoyo).setEase(Ease::Linear);
    engine.step(1.5f);
    endless.complete();
    // At 1.5 s the yoyo is in its second cycle, heading back, so the end of that cycle is the
    // start position and not the goal of 4.
    EXPECT_FLOAT_EQ(k.localPosition().x, 0);
    EXPECT_FALSE(endless.isActive());
}

TEST_F(TweenTest, KillByIdTargetGroupAndAll) {
    Node& a = root.addChild("A");
    Node& b = root.addChild("B");
    auto& tint = b.addComponent<Tint>();
    int completes = 0;
    auto count = [&] { ++completes; };
    // The number 20 and the text "20" are separate ids, so killing by the number must leave the
    // next tween running.
    auto byNumber = tweens.moveLocalX(a, 1, 1.0f).setId(20).onComplete(count);
    auto byText = tweens.moveLocalY(a, 1, 1.0f).setId("20").onComplete(count);
    auto onB = tweens.moveLocalX(b, 1, 1.0f).onComplete(count);
    auto onTint = tweens.color(tint, Color::black(), 1.0f).setGroup("table").onComplete(count);
    auto popup = tweens.scale(a, 2, 1.0f).setGroup("popup").onComplete(count);
    auto table = tweens.scale(b, 2, 1.0f).setGroup("table").onComplete(count);
    engine.step(0.1f);

    EXPECT_EQ(tweens.kill(20), 1);
    EXPECT_FALSE(byNumber.isActive());
    EXPECT_TRUE(byText.isActive());
    // The node and the colour target on it are different targets.
    EXPECT_EQ(tweens.killTarget(&b), 2);
    EXPECT_FALSE(onB.isActive());
    EXPECT_FALSE(table.isActive());
    EXPECT_TRUE(onTint.isActive());
    // A table killing its own group leaves popup tweens running.
    EXPECT_EQ(tweens.killGroup("table"), 1);
    EXPECT_TRUE(popup.isPlaying());
    EXPECT_EQ(tweens.killGroup("table"), 0);
    EXPECT_EQ(completes, 0);
    // Killing with complete runs the completions.
    EXPECT_EQ(tweens.killAll(true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
    Node& n = root.addChild("N");
    Node& w = root.addChild("W");
    auto& tint = w.addComponent<Tint>();
    int calls = 0;
    // Completion and kill callbacks share one counter, so its final zero shows that destroying a
    // target runs neither kind.
    auto onNode = tweens.moveLocalX(n, 10, 1.0f).onComplete([&] { ++calls; }).onKill([&] { ++calls; });
    auto onTint = tweens.fade(static_cast<ColorTarget&>(tint), 0, 1.0f).onKill([&] { ++calls; });
    auto other = tweens.moveLocalX(root, 10, 1.0f);
    // A widget under a node whose parent goes: its tween would finish in that same frame.
    Node& parent = root.addChild("P");
    auto& deep = parent.addChild("Q").addComponent<Tint>();
    auto onDeep =
        tweens.color(deep, Color::black(), 1.0f).onComplete([&] { ++calls; }).onKill([&] { ++calls; });
    engine.step(0.5f);
    n.destroy();
    EXPECT_FALSE(onNode.isActive());  // already at the destroy call
    // Only the component is destroyed here and its node stays, so the tween must follow the life
    // of its own target.
    tint.destroy();
    parent.destroy();
    EXPECT_FALSE(onDeep.isActive());
    engine.step(0.5f);
    // By now 1.5 s have passed, more than any of these tweens lasts, so a survivor would have run
    // its callback. The one on root finishes normally, which shows that the others did not disturb
    // it.
    engine.step(0.5f);
    EXPECT_FALSE(onTint.isActive());
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(root.localPosition().x, 10);
    EXPECT_FALSE(other.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ColourAndAlphaTargets) {
    auto& tint = root.addComponent<Tint>();
    tint.color = {1, 0, 0, 1};
    tweens.color(tint, {0, 0, 1, 1}, 1.0f).setEase(Ease::Linear);
    tweens.fade(static_cast<AlphaTarget&>(tint), 0, 1.0f).setEase(Ease::Linear);
    engine.step(0.5f);
    // Red to blue at half time gives 0.5 in both channels. The separate alpha member is changed
    // only by the AlphaTarget fade.
    EXPECT_EQ(tint.color, (Color{0.5f, 0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(tint.alpha, 0.5f);
    // A colour fade changes alpha only and leaves the channels to the colour tween.
    tweens.fade(static_cast<ColorTarget&>(tint), 0, 0.5f).setEase(Ease::Linear);
    engine.step(0.25f);
    EXPECT_NEAR(tint.color.b, 0.75f, 1e-5f);
    EXPECT_NEAR(tint.color.a, 0.5f, 1e-5f);
    engine.step(0.25f);
    // The colour tween's own goal has alpha 1, yet alpha ends at 0 because the fade made later
    // decides it.
    EXPECT_EQ(tint.color, (Color{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(tint.alpha, 0);
}

TEST_F(TweenTest, RotationShortestAndBeyond360) {
    Node& a = root.addChild("A");
    a.setLocalRotation(350);
    tweens.rotateLocal(a, 10, 1.0f).setEase(Ease::Linear);
    engine.step(0.5f);
    // From 350 to 10 the short way is +20 degrees, so half time gives 360 and not 0: the angle is
    // not wrapped on the way. At the end the goal is written as given, 10 and not 370.
    EXPECT_NEAR(a.localRotation(), 360, 1e-3f);  // through 0, not back through 180
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(a.localRotation(), 10);

    Node& b = root.addChild("B");
    tweens.rotateLocal(b, -1440, 4.0f, RotateMode::Beyond360).setEase(Ease::Linear);
    engine.step(1.0f);
    // In this mode the whole difference is turned, four turns in four seconds, so one second gives
    // -360.
    EXPECT_NEAR(b.localRotation(), -360, 1e-3f);
    engine.step(3.0f);
    EXPECT_FLOAT_EQ(b.localRotation(), -1440);

    // World rotation under a turned parent.
    Node& p = root.addChild("P");
    p.setLocalRotation(30);
    Node& c = p.addChild("C");
    tweens.rotate(c, 90, 1.0f);
    engine.step(1.0f);
    EXPECT_NEAR(c.rotation(), 90, 1e-3f);
    // The parent contributes 30 degrees, so a world angle of 90 leaves 60 for the local one.
    EXPECT_NEAR(c.localRotation(), 60, 1e-3f);
}

TEST_F(TweenTest, JumpPathAndScale) {
    Node& j = root.addChild("J");
    // The height is 80 and the count is 2, so each jump takes half the time and covers 50 units.
    // The peaks fall at 0.25 s and 0.75 s.
    tweens.jumpLocal(j, {100, 0, 0}, 80, 2, 1.0f).setEase(Ease::Linear);
    engine.step(0.25f);  // top of the first jump
    expectNear(j.localPosition(), {25, 80, 0});
    engine.step(0.25f);  // between the jumps
    expectNear(j.localPosition(), {50, 0, 0});
    engine.step(0.5f);
    expectNear(j.localPosition(), {100, 0, 0});

    // The path passes through its points at even speed: a straight line is linear.
    Node& p = root.addChild("P");
    tweens.pathLocal(p, {{50, 0, 0}, {100, 0, 0}}, 1.0f).setEase(Ease::Linear);
    engine.step(0.5f);
    expectNear(p.localPosition(), {50, 0, 0}, 0.5f);
    engine.step(0.5f);
    expectNear(p.localPosition(), {100, 0, 0});
    // A bent path goes through its middle point.
    Node& q = root.addChild("Q");
    // Starts below any height on the path, so the first update replaces it.
    float maxY = -1e9f;
    tweens.pathLocal(q, {{50, 40, 0}, {100, 0, 0}}, 1.0f).setEase(Ease::Linear).onUpdate([&] {
        maxY = std::max(maxY, q.localPosition().y);
    });
    steps(100, 0.01f);
    // The peak is only sampled once a frame and may fall between two samples, hence the tolerance
    // of a whole unit.
    EXPECT_NEAR(maxY, 40, 1.0f);
    expectNear(q.localPosition(), {100, 0, 0});

    Node& s = root.addChild("S");
    tweens.scale(s, 3, 1.0f).setEase(Ease::Linear);
    tweens.scaleY(s, 0.5f, 1.0f).setEase(Ease::Linear);
    engine.step(1.0f);
    // Both tweens reach y, and the single-axis one was made later, so it decides y while x and z
    // follow the uniform scale.
    expectNear(s.localScale(), {3, 0.5f, 3});
}

TEST_F(TweenTest, ShakeStaysWithinStrengthEndsAtRestAndRepeatsWithASeed) {
    // Plays a whole one-second shake on a fresh node and returns the position seen at each update.
    // The seed is set before the shake is made, so equal seeds should give equal trails.
    auto run = [&](uint32_t seed) {
        tweens.setRandomSeed(seed);
        Node& n = root.addChild("N");
        n.setLocalPosition({5, 5, 0});
        std::vector<Vec3> trail;
        tweens.shake(n, 1.0f, {10, 10, 0}, 20, 0).onUpdate([&] { trail.push_back(n.localPosition()); });
        steps(60, 1.0f / 60);
        // The comparison is exact: the node must return to its rest position without any drift.
        EXPECT_EQ(n.localPosition(), (Vec3{5, 5, 0}));
        float far = 0;
        for (Vec3 p : trail)
            far = std::max(far, std::hypot(p.x - 5, p.y - 5));
        // The lower bound proves that the node really moves, since a shake that does nothing would
        // pass the limit below.
        EXPECT_GT(far, 3.0f);
        // The limit applies to the distance from rest. Limiting each axis to 10 separately would
        // allow about 14.1 on the diagonal.
        EXPECT_LE(far, 10.0f + 1e-3f);
        n.destroy();
        return trail;
    };
    auto first = run(7);
    auto again = run(7);
    auto other = run(8);
    // A fatal check, because the loop below indexes both trails by the size of the first.
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], again[i]);
    // A sample from the middle is compared, since both shakes end at the same rest position
    // whatever the seed.
    EXPECT_NE(first[10], other[10]);
}

TEST_F(TweenTest, PauseRestartAndRewindOfAKeptTween) {
    Node& n = root.addChild("N");
    int completes = 0;
    // Without automatic killing the tween outlives its completion, so the same handle can replay
    // it below.
    auto t = tweens.moveLocalX(n, 10, 1.0f).setEase(Ease::Linear).setAutoKill(false).onComplete([&] {
        ++completes;
    });
    engine.step(0.5f);
    t.pause();
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 5);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    // The paused half second does not count, so this step brings the running time to exactly 1 s.
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 10);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    EXPECT_EQ(completes, 1);

    t.restart();
    // Restarting writes the start value at once, before the next step, and the tween then plays
    // again.
    EXPECT_FLOAT_EQ(n.localPosition().x, 0);
    engine.step(0.25f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 2.5f);
    t.rewind();
    // Rewinding also returns to the start but does not play on, so this step must leave the node
    // at 0.
    engine.step(0.25f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 0);
    t.complete();
    EXPECT_FLOAT_EQ(n.localPosition().x, 10);
    // A kept tween runs its completion callback each time it completes, here once by time and once
    // by the call.
    EXPECT_EQ(completes, 2);
    // With automatic killing off, the explicit kill is what ends the tween.
    t.kill();
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    Node& n = root.addChild("N");
    Node& m = root.addChild("M");
    TweenHandle second;
    // The completion of one kills the other and starts a follow-up, which begins next frame.
    auto other = tweens.moveLocalX(m, 10, 2.0f);
    // The callback runs while the manager is updating its tweens, so adding and killing from here
    // changes the set being worked through, including the tween whose completion this is.
    tweens.moveLocalX(n, 10, 0.5f).onComplete([&] {
        other.kill();
        second = tweens.moveLocalY(n, 10, 1.0f).setEase(Ease::Linear);
        tweens.killAll();  // kills only what is already there, the new one included
    });
    engine.step(0.5f);
    EXPECT_FALSE(other.isActive());
    EXPECT_FALSE(second.isActive());
    // Nothing is left over: the finished tween, the one it killed and the follow-up are all gone
    // after the same frame.
    EXPECT_EQ(tweens.activeCount(), 0u);
}
