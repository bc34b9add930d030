/*
 * Drives coroutines through the engine's scheduler one frame at a time and checks when they
 * resume, what stops them and where their exceptions go. start() runs a routine up to its first
 * wait, and each engine.step() then resumes those whose wait is over. Tests observe this through
 * log entries stamped with the frame number, through step counters, and through a flag set when
 * the coroutine's frame is destroyed. A handle can still be asked isRunning() after its routine
 * has ended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// Declaration order matters: the engine is built on the clock, and the scheduler, node and owner
// are references obtained through the engine.
struct RoutineTest : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    Scheduler& scheduler = engine.scheduler();
    Node& node = engine.createRoot("N");
    Component& owner = node.addComponent<Component>();
    std::vector<std::string> log;

    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(engine.frameCount())); }
};

// Sets a flag when the routine's frame is destroyed.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// The count goes up before the wait, so starting gives 1 and each resumed frame adds one. The loop
// has no exit, so the sentinel's flag can be set only by destroying the suspended frame. Both
// pointers must outlive the routine.
Routine forever(bool* destroyed, int* steps) {
    Sentinel s{destroyed};
    for (;;) {
        ++*steps;
        co_await Wait::frames(1);
    }
}

}  // namespace

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    bool ready = false;
    struct Late : Component {
        std::vector<std::string>* log;
        void lateUpdate(float) override { log->push_back("late@" + std::to_string(engine().frameCount())); }
    };
    auto& late = node.addComponent<Late>();
    late.log = &log;
    // The captures live in this lambda object, not in the coroutine's frame, so the lambda has to
    // stay alive, under a name, for as long as the routine may resume.
    auto body = [&]() -> Routine {
        note("begin");
        co_await Wait::seconds(0.5f);
        note("seconds");
        co_await Wait::frames(2);
        note("frames");
        co_await Wait::until([&] { return ready; });
        note("until");
        co_await Wait::endOfFrame();
        note("end-of-frame");
    };
    auto handle = scheduler.start(owner, body());
    EXPECT_TRUE(handle.isRunning());
    EXPECT_EQ(log, std::vector<std::string>{"begin@0"});  // runs at once up to its first wait
    log.clear();
    steps(2, 0.25f);  // 0.5 s on frame 2
    steps(2, 0.25f);  // two frames later: 4
    steps(2, 0.25f);  // nothing ready
    ready = true;
    steps(1, 0.25f);  // 7: until, then after lateUpdate and drawing the end of frame
    // Late logs on every frame. Only frame 7's entry is kept, to show that lateUpdate falls
    // between the until wait and the end-of-frame wait.
    std::erase_if(log, [](const std::string& s) { return s.rfind("late@", 0) == 0 && s != "late@7"; });
    EXPECT_EQ(log,
              (std::vector<std::string>{"seconds@2", "frames@4", "until@7", "late@7", "end-of-frame@7"}));
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(RoutineTest, StopsWithItsOwner) {
    struct Case {
        const char* what;
        std::function<void(Node&, Component&)> act;
    };
    const Case cases[] = {
        {"disabled", [](Node&, Component& c) { c.setEnabled(false); }},
        {"disabled and enabled again at once",
         [](Node&, Component& c) {
             c.setEnabled(false);
             c.setEnabled(true);
         }},
        {"node deactivated", [](Node& n, Component&) { n.setActive(false); }},
        {"parent deactivated", [](Node& n, Component&) { n.parent()->setActive(false); }},
        {"destroyed", [](Node&, Component& c) { c.destroy(); }},
        {"node destroyed", [](Node& n, Component&) { n.destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node& parent = engine.createRoot("P");
        Node& n = parent.addChild("C");
        Component& own = n.addComponent<Component>();
        bool destroyed = false;
        int ran = 0;
        auto h = scheduler.start(own, forever(&destroyed, &ran));
        engine.step(0.1f);
        // One count from the start and one from the step.
        EXPECT_EQ(ran, 2);
        c.act(n, own);
        engine.step(0.1f);
        engine.step(0.1f);
        // Still 2 after two more frames, so no case lets the routine resume. That includes the
        // owner enabled again at once: enabling does not bring back a routine that disabling
        // ended.
        EXPECT_EQ(ran, 2);
        EXPECT_FALSE(h.isRunning());
        EXPECT_TRUE(destroyed);
        parent.destroy();
        engine.step(0.1f);
    }
    // An owner that is not active and enabled does not start one.
    owner.setEnabled(false);
    bool destroyed = false;
    int ran = 0;
    auto h = scheduler.start(owner, forever(&destroyed, &ran));
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(ran, 0);
    steps(2, 0.1f);
    EXPECT_EQ(ran, 0);
}

TEST_F(RoutineTest, StopByHandleAllOfAnOwnerAndFromInside) {
    Component& other = node.addComponent<Component>();
    bool d1 = false, d2 = false, d3 = false;
    int r1 = 0, r2 = 0, r3 = 0;
    auto h1 = scheduler.start(owner, forever(&d1, &r1));
    scheduler.start(owner, forever(&d2, &r2));
    auto h3 = scheduler.start(other, forever(&d3, &r3));
    scheduler.stop(h1);
    // Stopping a suspended routine destroys its frame within the call, with no step needed.
    EXPECT_TRUE(d1);
    EXPECT_FALSE(h1.isRunning());
    scheduler.stopAll(owner);
    EXPECT_TRUE(d2);
    engine.step(0.1f);
    // The routine of the other component on the same node went on: 1 at the start, 2 after the
    // step. stopAll goes by component, not by node.
    EXPECT_EQ(r3, 2);
    EXPECT_TRUE(h3.isRunning());
    scheduler.stop(h1);  // stale: harmless

    // A routine that stops itself finishes the step it is in.
    RoutineHandle self;
    auto body = [&]() -> Routine {
        note("a");
        // The body runs inside start(), before its result is assigned to self, so this stop gets
        // an empty handle and has no effect.
        scheduler.stop(self);
        note("b");
        co_await Wait::frames(1);
        note("never");
    };
    engine.step(0.1f);
    self = scheduler.start(other, body());
    EXPECT_TRUE(self.isRunning());  // asked before the handle existed: keeps going
    // Ends both the routine just started and the endless one behind h3, since both belong to this
    // component.
    scheduler.stopAll(other);
    EXPECT_FALSE(self.isRunning());
    steps(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@2", "b@2"}));

    // Stopping itself through its owner while running.
    log.clear();
    auto selfStop = [&]() -> Routine {
        co_await Wait::frames(1);
        note("x");
        // Here the stop does reach the running routine: it carries on to its next wait, so y is
        // logged in the same frame, and is not resumed after that. It starts at frame 4, hence x
        // and y at frame 5.
        scheduler.stopAll(owner);
        note("y");
        co_await Wait::frames(1);
        note("never");
    };
    auto h = scheduler.start(owner, selfStop());
    steps(3, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"x@5", "y@5"}));
    EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, AFailingRoutineEndsAndItsErrorReachesTheFrameLoop) {
    auto body = []() -> Routine {
        co_await Wait::frames(1);
        throw std::runtime_error("broken");
    };
    auto h = scheduler.start(owner, body());
    // The throw comes after the first wait, so start() returns normally and the exception leaves
    // through the step that resumes the routine.
    EXPECT_THROW(engine.step(0.1f), std::runtime_error);
    EXPECT_FALSE(h.isRunning());
    // A further step must not throw: the error is delivered once.
    engine.step(0.1f);
}
