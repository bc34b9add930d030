/*
 * Runs countdowns frame by frame with chosen frame lengths and checks the text shown, the callback
 * at the end, and the marks reported on the way. A countdown needs setTime() and then
 * startCountdown(); setting the time alone starts nothing. Times go in as milliseconds, while the
 * marks and the time read back are in seconds. The ticker calls its owner, which may be a plain
 * object or an engine component that can be destroyed before the end.
 */
#include "shell/media/TimeTicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace shell {
namespace {

struct Owner : TimeTicker::MyTimerCallback, TimeTicker::IntermediateTimeCallback {
    explicit Owner(TimeTicker& ticker) : ticker(ticker) {}
    // Stores the text as it stands during the callback, which proves that the zeros were written
    // before the owner was told.
    void timerEnded() override { events.push_back("end text=" + ticker.getText()); }
    void intermediateTime(int64_t value) override { events.push_back("mark " + std::to_string(value)); }
    TimeTicker& ticker;
    std::vector<std::string> events;
};

// An owner that is an engine component: it is called only while it lives.
struct ComponentOwner : engine::Component, TimeTicker::MyTimerCallback {
    void timerEnded() override { ++*ended; }
    // The counter lives in the test, because this component is destroyed before the count is
    // checked.
    int* ended = nullptr;
};

class Ticker : public ::testing::Test {
  protected:
    // The text sits on a child node, so hiding it does not switch off the node that carries the
    // ticker.
    Ticker() : engine_(clock_) {
        engine::Node& root = engine_.createRoot("Timer");
        engine::Node& label = root.addChild("Label");
        text_ = &label.addComponent<engine::Text>();
        ticker_ = &root.addComponent<TimeTicker>();
        ticker_->setText(text_);
    }

    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            engine_.step(dt);
    }
    bool textShown() const { return text_->node().activeSelf(); }

    engine::ManualClock clock_;
    engine::Engine engine_;
    engine::Text* text_ = nullptr;
    TimeTicker* ticker_ = nullptr;
};

TEST_F(Ticker, CountsDownAndShowsZerosBeforeTheEndWhenItStays) {
    Owner owner(*ticker_);
    ticker_->setMyTimerCallback(&owner);
    ticker_->setStayOnEnd(true);
    ticker_->setTime(90'500);
    EXPECT_FLOAT_EQ(ticker_->getTime(), 90.5f);
    ticker_->startCountdown();
    // 90.25 seconds are left, shown as 00:01:30: the fraction is dropped, not rounded up.
    frames(1, 0.25f);
    EXPECT_EQ(ticker_->getText(), "00:01:30");
    EXPECT_TRUE(ticker_->isRunningNow());
    // 363 frames of 0.25 s make 90.75 s, just past the 90.5 s set. The ten frames further down
    // show that the end is reported once.
    frames(362, 0.25f);
    EXPECT_EQ(owner.events, std::vector<std::string>{"end text=00:00:00"});
    EXPECT_FALSE(ticker_->isRunningNow());
    EXPECT_TRUE(textShown());
    frames(10, 0.25f);
    EXPECT_EQ(owner.events.size(), 1u);
}

TEST_F(Ticker, WithoutStayingTheTextIsHiddenAtTheEnd) {
    Owner owner(*ticker_);
    ticker_->setMyTimerCallback(&owner);
    ticker_->setNoHours(true);
    ticker_->setTime(2'000);
    ticker_->startCountdown();
    EXPECT_TRUE(textShown());
    // 1.5 seconds remain and show as 00:01. Four more frames bring the total to 2.5 s, past the
    // end.
    frames(1, 0.5f);
    EXPECT_EQ(ticker_->getText(), "00:01");
    frames(4, 0.5f);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_FALSE(textShown());
    // A new start counts from zero again and shows the text.
    ticker_->startCountdown();
    EXPECT_TRUE(textShown());
    EXPECT_FLOAT_EQ(ticker_->getCurrentTime(), 0.0f);
}

TEST_F(Ticker, MarksFireOnceEachAtMostOneAFrame) {
    Owner owner(*ticker_);
    ticker_->setTime(3'600'000);
    ticker_->setIntermediateTimerCallback({600, 60}, &owner);
    ticker_->startCountdown();
    frames(2990, 1.0f);  // 610 s left
    EXPECT_TRUE(owner.events.empty());
    // A mark fires when the time left equals it, so exactly 600 is enough. Frames of one whole
    // second keep the sums exact.
    frames(10, 1.0f);  // 600 s left
    EXPECT_EQ(owner.events, std::vector<std::string>{"mark 600"});
    // 70 seconds are left here, so the second mark is not due and the first must not fire again.
    frames(530, 1.0f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"mark 600"}));
    frames(10, 1.0f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"mark 600", "mark 60"}));
}

TEST_F(Ticker, MarksAboveTheStartFireOnTheFirstFramesInListOrder) {
    Owner owner(*ticker_);
    ticker_->setTime(10'000);
    // 50 and 20 are passed from the start, as only 10 seconds are set. They fire on separate
    // frames, and the value reported is the whole seconds left, 9, not the mark itself. The 5 is
    // still waiting.
    ticker_->setIntermediateTimerCallback({50, 20, 5}, &owner);
    ticker_->startCountdown();
    frames(1, 0.1f);
    EXPECT_EQ(owner.events, std::vector<std::string>{"mark 9"});
    frames(1, 0.1f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"mark 9", "mark 9"}));
}

TEST_F(Ticker, StaysStoppedUntilItsOwnerStartsIt) {
    Owner owner(*ticker_);
    ticker_->setMyTimerCallback(&owner);
    ticker_->setTime(1'000);
    // Five seconds go by with one second set, so a countdown that started by itself would have
    // ended.
    frames(10, 0.5f);
    EXPECT_FALSE(ticker_->isRunningNow());
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(Ticker, ResetStopsWithoutTellingTheOwner) {
    Owner owner(*ticker_);
    ticker_->setMyTimerCallback(&owner);
    ticker_->setTime(5'000);
    ticker_->startCountdown();
    frames(1, 1.0f);
    ticker_->reset();
    EXPECT_FALSE(textShown());
    // Four seconds were left at the reset; ten more would have reached the end if the countdown
    // were still running.
    frames(10, 1.0f);
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(Ticker, ADestroyedOwnerIsNotCalled) {
    int ended = 0;
    engine::Node& ownerNode = engine_.createRoot("Owner");
    auto& owner = ownerNode.addComponent<ComponentOwner>();
    owner.ended = &ended;
    ticker_->setMyTimerCallback(&owner);
    ticker_->setTime(1'000);
    ticker_->startCountdown();
    // The owner goes before the first frame, but the ticker keeps its own course: after 2.5 s it
    // has run out and stopped, without making the call.
    ownerNode.destroy();
    frames(5, 0.5f);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(ticker_->isRunningNow());
}

TEST_F(Ticker, TimeText) {
    struct Case {
        int64_t seconds;
        const char* full;
        const char* noHours;
    };
    // Without hours the hour part is dropped, not turned into minutes: 3,700 s is 01:40, not
    // 61:40. Hours may grow to three digits, as in 100:00:00, and negative times show as zero.
    const Case cases[] = {
        {0, "00:00:00", "00:00"},      {59, "00:00:59", "00:59"},       {600, "00:10:00", "10:00"},
        {3'700, "01:01:40", "01:40"},  {360'000, "100:00:00", "00:00"}, {-3, "00:00:00", "00:00"},
        {86'399, "23:59:59", "59:59"},
    };
    for (const auto& c : cases) {
        ticker_->setNoHours(false);
        EXPECT_EQ(ticker_->createTimeString(c.seconds), c.full) << c.seconds;
        ticker_->setNoHours(true);
        EXPECT_EQ(ticker_->createTimeString(c.seconds), c.noHours) << c.seconds;
    }
}

}  // namespace
}  // namespace shell
