#include "table/widgets/TurnTimer.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "table/widgets/SeatView.h"
#include "tests/table/widgets/TableFixture.h"

namespace table {
namespace {

class TurnTimerTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        seat_ = &SeatView::create(*root_, "Seat0", 0);
        ring_ = seat_->turnTimer();
        frame();
    }
    std::string alertLoop() const { return backend_.looping(1); }

    SeatView* seat_ = nullptr;
    TurnTimer* ring_ = nullptr;
};

TEST_F(TurnTimerTest, StartShareFollowsTheTimesAndBadTimesStartEmpty) {
    struct Case {
        float left, total, share;
    };
    const Case cases[] = {{10, 30, 2.0f / 3.0f}, {15, 0, 0}, {40, 30, 0}, {0, 0, 0}, {30, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " of " << c.total);
        ring_->killAnim();
        ring_->animateTurn(c.left, c.total, false);
        EXPECT_NEAR(ring_->fillShare(), c.share, 1e-5);
        EXPECT_TRUE(ring_->colorFill()->activeSelf());
        EXPECT_TRUE(ring_->isAnimating());
    }
}

TEST_F(TurnTimerTest, OwnRingTurnsRedLoopsTheAlertAndStopsItWhenFull) {
    ring_->animateTurn(10, 30, true);
    frame();
    EXPECT_EQ(ring_->colorFillAnimator()->triggerCount("blueRed"), 0);
    // With the default slow-down easing the fill passes three quarters early in the turn.
    float waited = 0;
    while (ring_->fillShare() <= 0.75f && waited < 10) {
        frame();
        waited += kFrame;
    }
    frame();
    EXPECT_LT(waited, 10);
    EXPECT_GT(ring_->colorFillAnimator()->triggerCount("blueRed"), 0);
    EXPECT_GT(ring_->playerProfileGlow()->triggerCount("RedBlink"), 0);
    EXPECT_EQ(alertLoop(), shell::AudioPlayer::TIMER_ALERT);
    EXPECT_TRUE(ring_->alertSoundStarted());
    // Only one start of the loop however many red frames pass.
    run(1);
    int starts = 0;
    for (const auto& e : backend_.log())
        starts += e.kind == engine::HeadlessAudio::Entry::Kind::Play && e.channel == 1;
    EXPECT_EQ(starts, 1);
    run(10);
    EXPECT_FALSE(ring_->isAnimating());
    EXPECT_EQ(alertLoop(), "");
    EXPECT_FALSE(ring_->colorFill()->activeSelf());
    EXPECT_FLOAT_EQ(ring_->fillShare(), 0);
    EXPECT_GT(ring_->colorFillAnimator()->triggerCount("stopAnim"), 0);
    EXPECT_FLOAT_EQ(ring_->getTimeDone(), 0);
}

// A seat's ring lives as long as the table: turn after turn, its animators keep the latest
// requests only.
TEST_F(TurnTimerTest, TurnAfterTurnTheRingsAnimatorsKeepTheirLatestRequestsOnly) {
    for (int turn = 0; turn < 500; ++turn) {
        ring_->animateTurn(4, 30, false);
        frame();
        ring_->killAnim();
    }
    for (const engine::Animator* animator : {ring_->colorFillAnimator(), ring_->playerProfileGlow()})
        EXPECT_EQ(animator->calls().size(), engine::Animator::kKeptCalls);
}

TEST_F(TurnTimerTest, AnotherSeatsRingTurnsRedWithoutTheAlert) {
    ring_->animateTurn(4, 30, false);  // starts red
    frame();
    EXPECT_GT(ring_->colorFillAnimator()->triggerCount("blueRed"), 0);
    EXPECT_EQ(alertLoop(), "");
}

TEST_F(TurnTimerTest, AlertStopsWhenTheSeatViewHides) {
    seat_->startTurn(5, 30, true);
    frame();
    ASSERT_EQ(alertLoop(), shell::AudioPlayer::TIMER_ALERT);
    seat_->node().setActive(false);
    EXPECT_EQ(alertLoop(), "");
    EXPECT_FALSE(ring_->isAnimating());
    run(6);
    EXPECT_EQ(alertLoop(), "");
    // Shown again, the ring is idle until the next turn.
    seat_->node().setActive(true);
    frame();
    EXPECT_FALSE(ring_->isAnimating());
    seat_->startTurn(5, 30, true);
    frame();
    EXPECT_EQ(alertLoop(), shell::AudioPlayer::TIMER_ALERT);
    seat_->stopTurn();
    EXPECT_EQ(alertLoop(), "");
}

// The O key exists for desk checks in debug builds only; release builds ignore it.
TEST_F(TurnTimerTest, TheOKeyRunsATwentySecondRingOnlyInDebugBuilds) {
    engine::Input input(engine_);
    input.keyDown(engine::Key::P);
    frame();
    EXPECT_FALSE(ring_->isAnimating());
    input.keyDown(engine::Key::O);
    frame();
#ifndef NDEBUG
    ASSERT_TRUE(ring_->isAnimating());
    EXPECT_FALSE(ring_->isMainPlayer());
    EXPECT_LT(ring_->fillShare(), 0.05f);
    // Held down, the key starts nothing more: the ring fills in 20 s from the press.
    run(19.8f);
    EXPECT_TRUE(ring_->isAnimating());
    run(0.4f);
    EXPECT_FALSE(ring_->isAnimating());
    EXPECT_EQ(alertLoop(), "");
#else
    run(1);
    EXPECT_FALSE(ring_->isAnimating());
#endif
}

TEST_F(TurnTimerTest, LineStaysAtTheBottomOutsideTheRingTables) {
    // The test's scene is none of the ring tables, as a twenty-nine table is not.
    ring_->animateTurn(10, 30, false);
    run(2);
    EXPECT_FLOAT_EQ(ring_->topAnimLine()->localPosition().y, 0);
    EXPECT_TRUE(ring_->topAnimLine()->activeSelf());
    EXPECT_GT(ring_->getTimeDone(), 1.9f);
}

}  // namespace
}  // namespace table
