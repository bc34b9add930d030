#include "transport/ConnectionChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "transport/ClockTimer.h"

namespace CommonLibrary {
namespace {

using State = SignalStrengthLogic::SignalStrengthStates;
using Status = SocketData::SocketStatus;

// Ticks only when the test says so.
class ManualTimer : public PeriodicTimer {
  public:
    void start(std::int64_t intervalMillis, std::function<void()> tick) override {
        interval = intervalMillis;
        tick_ = std::move(tick);
        ++starts;
    }
    void stop() override { tick_ = nullptr; }
    // Does nothing once stop() has emptied the callback, so a test can fire again after the
    // checker stopped and expect silence.
    void fire() {
        if (tick_)
            tick_();
    }
    std::int64_t interval = 0;
    int starts = 0;

  private:
    std::function<void()> tick_;
};

// Records what the heartbeat reports and sends; connectionLost stops the checker as the socket does.
class RecordingLink : public ConnectionChecker::Link {
  public:
    void sendSocketConnectionStatus(Status s) override {
        events.push_back(std::string("status:") + toString(s));
    }
    void setSignalStrength(State s) override { events.push_back(std::string("signal:") + toString(s)); }
    void sendMessage(const Frame& f) override { events.push_back("send:" + std::to_string(f.classID)); }
    void connectionLost() override {
        events.push_back("lost");
        if (checker)
            checker->stopInternetChecker();
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    ConnectionChecker* checker = nullptr;
};

Frame heartbeat() {
    return Frame(0x100007, -1, "HeartBeatRequest", {'{', '}'});
}

struct CheckerFixture : ::testing::Test {
    CheckerFixture() {
        // The checker is built from the link and so is declared after it; the pointer back can be
        // set only here, when both exist.
        link.checker = &checker;
        checker.initialize(1500, 5, heartbeat());
        checker.startInternetChecker();
    }
    ManualTimer timer;
    RecordingLink link;
    ConnectionChecker checker{link, timer};
};

const std::string kBeat = "send:" + std::to_string(0x100007);

TEST_F(CheckerFixture, SteadyFramesStayGoodAndSendAHeartbeatEveryTick) {
    EXPECT_EQ(timer.interval, 1500);
    for (int i = 0; i < 4; ++i) {
        checker.gotResponse();
        timer.fire();
        EXPECT_EQ(link.take(), (std::vector<std::string>{"signal:GOOD", kBeat})) << "tick " << i;
    }
}

// Read as bits with the newest tick lowest, the history starts at 31 and goes 30, 28, 24, 16 as
// silence shifts in. The fifth silent tick leaves 0, which reads DISCONNECTED.
TEST_F(CheckerFixture, FiveSilentTicksFadeTheSignalThenLoseTheConnection) {
    const std::vector<std::string> fade = {"MODERATE", "MODERATE", "POOR", "POOR"};
    for (const auto& level : fade) {
        timer.fire();
        EXPECT_EQ(link.take(),
                  (std::vector<std::string>{"status:CHECK_CONNECTION", "signal:" + level, kBeat}));
    }
    timer.fire();
    // No heartbeat on the fifth tick, and the checker stops.
    EXPECT_EQ(link.take(),
              (std::vector<std::string>{"status:CHECK_CONNECTION", "signal:DISCONNECTED", "lost"}));
    EXPECT_FALSE(checker.running());
    timer.fire();
    EXPECT_TRUE(link.take().empty());
}

TEST_F(CheckerFixture, AnswersAfterALongSilenceClimbBackThroughPoor) {
    for (int i = 0; i < 4; ++i)
        timer.fire();  // history value 16
    link.take();
    const std::vector<std::string> climb = {"POOR", "MODERATE", "MODERATE", "GOOD",
                                            "GOOD"};  // 1, 3, 7, 15, 31
    for (const auto& level : climb) {
        // An answer counts for the tick that follows it, so it must come before fire(). From 10000
        // the oldest bit drops out and the new one enters, giving 00001.
        checker.gotResponse();
        timer.fire();
        EXPECT_EQ(link.take(), (std::vector<std::string>{"signal:" + level, kBeat}));
    }
}

TEST_F(CheckerFixture, RestartingWhileRunningKeepsHistoryAndInterval) {
    timer.fire();
    timer.fire();
    const auto before = checker.history();
    // These settings differ from the fixture's, so the checks below show that a running checker
    // keeps its own and does not start the timer twice.
    checker.initialize(100, 3, heartbeat());
    checker.startInternetChecker();
    EXPECT_EQ(checker.history(), before);
    EXPECT_EQ(checker.intervalMillis(), 1500);
    EXPECT_EQ(timer.starts, 1);
}

TEST_F(CheckerFixture, StoppingResetsTheHistorySoTheNextStartIsGood) {
    for (int i = 0; i < 3; ++i)
        timer.fire();
    checker.stopInternetChecker();
    checker.startInternetChecker();
    link.take();
    // Three silent ticks had left 11000. Without the reset this answer would make it 10001, two
    // answers in five, rather than a full window.
    checker.gotResponse();
    timer.fire();
    EXPECT_EQ(link.take(), (std::vector<std::string>{"signal:GOOD", kBeat}));
}

TEST(SignalStrengthLogicTest, AHistoryLongerThanTheTableReadsDisconnectedOnceItsOldEntriesCount) {
    // The first entry weighs most: a leading false with five answers still makes 31, while six
    // answers make 63, beyond the table.
    EXPECT_EQ(SignalStrengthLogic::getSignalStrength({false, true, true, true, true, true}), State::GOOD);
    EXPECT_EQ(SignalStrengthLogic::getSignalStrength({true, true, true, true, true, true}),
              State::DISCONNECTED);
    EXPECT_EQ(SignalStrengthLogic::getSignalStrength({}), State::DISCONNECTED);
}

// Polls up to 500 times, 2 ms apart, so for about a second of real time, and returns as soon as
// the condition holds.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

TEST(ClockTimerTest, TicksFollowTheManualClockAndStopFromInsideATick) {
    engine::ManualClock clock;
    ClockTimer timer(clock, 2);
    std::atomic<int> ticks{0};
    timer.start(1500, [&] {
        if (++ticks == 3)
            timer.stop();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks.load(), 0) << "no tick before the clock moves";
    clock.advance(1.4);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks.load(), 0);
    for (int expected = 1; expected <= 3; ++expected) {
        // The clock counts seconds and the interval milliseconds, so 1.4 plus 0.1 reaches the
        // first 1500 ms. Each tick is awaited before the next advance, because several intervals
        // passed in one jump give a single tick.
        clock.advance(expected == 1 ? 0.1 : 1.5);
        ASSERT_TRUE(waitFor([&] { return ticks.load() == expected; })) << expected;
    }
    clock.advance(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks.load(), 3) << "stopped from inside its own tick";
}

TEST(ClockTimerTest, AJumpOfManyIntervalsGivesOneTickNotABurst) {
    engine::ManualClock clock;
    ClockTimer timer(clock, 2);
    std::atomic<int> ticks{0};
    timer.start(1000, [&] { ++ticks; });
    clock.advance(10);
    ASSERT_TRUE(waitFor([&] { return ticks.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks.load(), 1);
    clock.advance(1);
    EXPECT_TRUE(waitFor([&] { return ticks.load() == 2; }));
}

}  // namespace
}  // namespace CommonLibrary
