/*
 * Feeds an engine with chosen frame times and checks when calls registered with its scheduler run,
 * judged by the engine's frame counter. Tests register a callback under an owner and usually a
 * name, step the engine, then compare the recorded frames or counters. Cancelling, destroying the
 * owner, due order and calls registered from inside other code are covered too. Frame numbers keep
 * counting through a test, so later expectations depend on how many steps came before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

struct SchedulerTest : ::testing::Test {
    // Members are built in declaration order: the engine takes the clock, and the references below
    // come from the engine, so this order must stay.
    ManualClock clock;
    Engine engine{clock};
    Scheduler& scheduler = engine.scheduler();
    Node& node = engine.createRoot("N");
    Component& owner = node.addComponent<Component>();
    std::vector<uint64_t> fired;  // frame numbers

    std::function<void()> mark() {
        return [this] { fired.push_back(engine.frameCount()); };
    }
    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }
};

}  // namespace

TEST_F(SchedulerTest, ANamedCallFiresOnceOnTheFrameThatReachesItsTime) {
    struct Case {
        float delay, dt;
        uint64_t frame;
    };
    // Float frame times that sum a hair short of the delay still reach it.
    for (Case c : {Case{1.0f, 0.25f, 4}, Case{1.0f, 0.1f, 10}, Case{1.0f, 1.0f / 60, 60},
                   Case{0.3f, 0.25f, 2}, Case{0, 0.25f, 1}}) {
        SCOPED_TRACE(c.delay);
        // Each case gets its own clock and engine so that its frame count starts from zero.
        ManualClock clk;
        Engine e(clk);
        auto& own = e.createRoot("R").addComponent<Component>();
        std::vector<uint64_t> at;
        e.scheduler().invoke(own, "Go", c.delay, [&] { at.push_back(e.frameCount()); });
        EXPECT_TRUE(e.scheduler().isInvoking(own, "Go"));
        // Running far past the due frame lets the comparison with a one-element vector catch a
        // second firing as well as a late one.
        for (int i = 0; i < 100; ++i)
            e.step(c.dt);
        // With a 0.3 s delay and 0.25 s frames, frame 1 ends at 0.25 s, too early, and frame 2 at
        // 0.5 s, so the call runs on frame 2.
        EXPECT_EQ(at, std::vector<uint64_t>{c.frame});
        EXPECT_FALSE(e.scheduler().isInvoking(own, "Go"));
    }
}

TEST_F(SchedulerTest, CancelTakesEveryCallOfThatNameAndOwnerOnly) {
    Component& other = node.addComponent<Component>();
    int a = 0, b = 0, c = 0;
    scheduler.invoke(owner, "A", 0.5f, [&] { ++a; });
    scheduler.invoke(owner, "A", 0.75f, [&] { ++a; });
    scheduler.invoke(owner, "B", 0.5f, [&] { ++b; });
    scheduler.invoke(other, "A", 0.5f, [&] { ++c; });
    engine.step(0.25f);
    // At 0.25 s both "A" calls, due at 0.5 s and 0.75 s, are still pending, so one cancel has to
    // remove two entries.
    scheduler.cancel(owner, "A");
    EXPECT_FALSE(scheduler.isInvoking(owner, "A"));
    // Without a name the query covers all calls of the owner, and "B" is still waiting.
    EXPECT_TRUE(scheduler.isInvoking(owner));
    steps(4, 0.25f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);

    scheduler.invoke(owner, "A", 0.5f, [&] { ++a; });
    scheduler.invoke(owner, "B", 0.5f, [&] { ++b; });
    scheduler.cancelAll(owner);
    EXPECT_FALSE(scheduler.isInvoking(owner));
    steps(4, 0.25f);
    // The sum stays at the 1 left by the first "B", so neither of the new calls ran.
    EXPECT_EQ(a + b, 1);
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirRhythmUntilCancelled) {
    scheduler.invoke(owner, "Tick", 0.5f, 1.0f, mark());
    steps(12, 0.25f);  // due at 0.5, 1.5, 2.5
    EXPECT_EQ(fired, (std::vector<uint64_t>{2, 6, 10}));
    EXPECT_TRUE(scheduler.isInvoking(owner, "Tick"));
    // A repeat shorter than a frame runs once a frame.
    scheduler.cancel(owner, "Tick");
    fired.clear();
    scheduler.invoke(owner, "Fast", 0, 0.01f, mark());
    steps(3, 0.25f);
    // Twelve frames came before, hence 13 to 15. A 0.25 s frame spans 25 periods of 0.01 s, yet
    // the missed repeats are not made up.
    EXPECT_EQ(fired, (std::vector<uint64_t>{13, 14, 15}));
    // A call may cancel itself.
    fired.clear();
    scheduler.cancel(owner, "Fast");
    scheduler.invoke(owner, "Self", 0, 0.25f, [&] {
        fired.push_back(engine.frameCount());
        scheduler.cancel(owner, "Self");
    });
    steps(3, 0.25f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, CallsOfADestroyedOwnerNeverRun) {
    Node& child = node.addChild("Child");
    Component& inner = child.addComponent<Component>();
    int calls = 0;
    scheduler.invoke(owner, "A", 0.5f, [&] { ++calls; });
    scheduler.invoke(child, "B", 0.5f, [&] { ++calls; });
    scheduler.invoke(inner, "C", 0.5f, [&] { ++calls; });
    engine.step(0.25f);
    // Disabling does not stop a delayed call; destroying does, from the destroy call on.
    Node& kept = engine.createRoot("Kept");
    Component& disabled = kept.addComponent<Component>();
    // Adding 10 rather than 1 lets the final total show which calls ran: exactly 10 means only
    // this one did.
    scheduler.invoke(disabled, "D", 0.25f, [&] { calls += 10; });
    disabled.setEnabled(false);
    kept.setActive(false);
    node.destroy();
    EXPECT_FALSE(scheduler.isInvoking(owner, "A"));
    steps(4, 0.25f);
    EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, CallsRunInDueOrderAndCallsMadeByCallsWaitForTheNextPass) {
    std::vector<std::string> order;
    // Registered before "early" but due after it, so the expected order cannot come from
    // registration order alone. "tie" shares its due time and follows it by registration.
    scheduler.invoke(owner, "late", 0.2f, [&] { order.push_back("late"); });
    scheduler.invoke(owner, "early", 0.1f, [&] {
        order.push_back("early");
        scheduler.invoke(owner, "now", 0,
                         [&] { order.push_back("now@" + std::to_string(engine.frameCount())); });
    });
    scheduler.invoke(owner, "tie", 0.2f, [&] { order.push_back("tie"); });
    // The frame passes all three due times, and "now" is due at once as well, yet it is left for
    // the following step.
    engine.step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "tie"}));
    engine.step(0.01f);
    EXPECT_EQ(order.back(), "now@2");

    // Made during a component's update: that frame's time is already counted.
    struct Later : Component {
        std::vector<uint64_t>* out = nullptr;
        bool done = false;
        void update(float) override {
            if (done)
                return;
            done = true;
            engine().scheduler().invoke(*this, "x", 0.25f, [this] { out->push_back(engine().frameCount()); });
        }
    };
    auto& later = node.addComponent<Later>();
    later.out = &fired;
    // The third step, frame 5, would reveal a repeated or late call.
    steps(3, 0.25f);  // made on frame 3, due on frame 4
    EXPECT_EQ(fired, std::vector<uint64_t>{4});
}
