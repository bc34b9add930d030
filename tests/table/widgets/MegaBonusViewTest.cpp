/*
 * Follows the bonus counter from its first fill through later counts to the claim, with the
 * table's clock, sound and scene calls replaced by recording ones. setData() takes the details; a
 * first fill shows them at once, while a later change waits a second and then animates. A tap
 * either opens the popup or sends the claim, depending on the games left. The view reaches the
 * outside through ControllerServices, a shared instance that SetUp fills and TearDown must clear.
 */
#include "table/widgets/MegaBonusView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/MegaBonusClaimRequest.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/state/GameData.h"
#include "tests/support/StandInSceneViews.h"
#include "tests/table/widgets/TableFixture.h"

namespace table {
namespace {

namespace CM = CommonMessage;

class MegaBonusViewTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The clip is registered under the name the view plays, so the play appears in the
        // backend's log, where sounds() counts it.
        audio_.addClip({shell::AudioPlayer::MEGA_BONUS_GAME_NUM_UPDATE,
                        std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1})});
        shell::ControllerServices& services = shell::ControllerServices::instance();
        services.views = &views_;
        // These functions capture the fixture, and views points at one of its members. They must
        // be gone before the fixture is destroyed, which is why TearDown resets the services.
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) { sent_.push_back(m.classID); };
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { events_.push_back(e); };
        view_ = &MegaBonusView::on(*root_);
        view_->node().setActive(true);
        frame();
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        // GameData outlives the test as well, so a stored details message would otherwise be found
        // by the next one.
        shell::GameData::instance().removeSocketMessage<CM::MegaBonusDetails>();
        TableFixture::TearDown();
    }
    // The target is five games, so the label shows five minus the games played: 3 gives "2". The
    // time left is in milliseconds and is turned into a deadline on the test clock, so the default
    // is one hour from now and a negative value is a deadline already past.
    CM::MegaBonusDetails details(int32_t played, int64_t timeLeft = 3600000) const {
        CM::MegaBonusDetails d;
        d.gid = 2;
        d.targetedGCount = 5;
        d.currentGCount = played;
        d.timeLeft = shell::MegaBonusModel::absoluteDeadline(timeLeft, shell::MegaBonusModel::now(clock_));
        d.bonusAmount = 25000;
        d.gameType = "Points Rummy";
        return d;
    }
    std::string count() const { return view_->parts().txtGameLeftCount->text(); }
    bool collectShown() const { return view_->parts().txtCollect->node().activeSelf(); }
    bool countShown() const { return view_->parts().txtGameLeftCount->node().activeSelf(); }
    int sounds() const {
        int n = 0;
        // The comparison gives 1 for a matching clip and 0 for another, so the sum is the number
        // of plays.
        for (const auto& e : backend_.log())
            n += e.clip == shell::AudioPlayer::MEGA_BONUS_GAME_NUM_UPDATE;
        return n;
    }

    testing_support::StandInSceneViews standIn_;
    shell::SceneViews views_ = shell::SceneViews::allOf(standIn_);
    std::vector<int32_t> sent_;
    std::vector<CommonLibrary::TrackingEvent> events_;
    MegaBonusView* view_ = nullptr;
};

// The first fill shows the state at once; each later count animates after a second, ending on
// the new number with its sound.
TEST_F(MegaBonusViewTest, AChangedCountAnimatesAfterASecondAndTheFirstFillDoesNot) {
    view_->setData(details(3));
    EXPECT_EQ(count(), "2");
    EXPECT_TRUE(countShown());
    EXPECT_FALSE(collectShown());
    EXPECT_EQ(view_->parts().txtTargetGameCount->text(), "left");
    // Three seconds would cover the one-second wait and the animation, so silence here means that
    // an equal count starts nothing.
    view_->setData(details(3));
    run(3);
    EXPECT_EQ(sounds(), 0) << "the same count does not animate";

    view_->setData(details(4));
    run(0.9f);
    EXPECT_EQ(count(), "2") << "not before a second";
    // The clock stands at 3.4 s after the change, past the wait and the animation, so the label
    // must have its normal scale again.
    run(2.5f);
    EXPECT_EQ(count(), "1");
    // This value counts games played while the label counts games left, hence 4 beside "1".
    EXPECT_EQ(view_->shownCount(), 4);
    EXPECT_EQ(sounds(), 1);
    EXPECT_FLOAT_EQ(view_->parts().txtGameLeftCount->node().localScale().x, 1);
}

// Every game played: Collect pulses at once on a first fill, or after the collect animation
// when the last game is played at the table, which also cancels the one-hour reminder.
TEST_F(MegaBonusViewTest, AllGamesPlayedTurnIntoCollect) {
    // A separate view is needed because the path under test is a first fill with all games played.
    // It shows Collect with no sound and no tracking event.
    MegaBonusView& fresh = MegaBonusView::build(root_->addChild("Fresh"));
    frame();
    fresh.setData(details(5));
    EXPECT_TRUE(fresh.parts().txtCollect->node().activeSelf());
    EXPECT_FALSE(fresh.parts().txtGameLeftCount->node().activeSelf());
    EXPECT_TRUE(fresh.parts().giftBoxAnim->enabled());
    EXPECT_EQ(sounds(), 0);
    EXPECT_TRUE(events_.empty());

    // This first fill leaves one game, so the next count is a change and takes the animated path
    // to Collect.
    view_->setData(details(4));
    EXPECT_TRUE(countShown());
    EXPECT_FALSE(view_->parts().giftBoxAnim->enabled());
    view_->setData(details(5));
    run(4);
    EXPECT_TRUE(collectShown());
    EXPECT_FALSE(countShown());
    EXPECT_EQ(sounds(), 1);
    EXPECT_FLOAT_EQ(view_->parts().txtCollect->node().localScale().x, 1);
    EXPECT_NE(std::find(standIn_.calls.begin(), standIn_.calls.end(), "cancelMegaBonusReminder 0"),
              standIn_.calls.end());
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.front().st2, "C_ReminderOneHourLeftMB");
    EXPECT_EQ(events_.front().name, "NotificationCancelled");
}

// Back from the background in the middle of a change: the present count at once, no animation.
TEST_F(MegaBonusViewTest, AResumeShowsThePresentCountWithoutTheAnimation) {
    view_->setData(details(2));
    view_->setData(details(3));
    // Half a second is still inside the one-second wait, so the resume comes before the new number
    // has been shown.
    run(0.5f);
    view_->OnAppResume();
    EXPECT_EQ(count(), "2");
    // Had the change still been pending, its sound would have been played within these three
    // seconds.
    run(3);
    EXPECT_EQ(sounds(), 0) << "the change animation was stopped";
    EXPECT_FLOAT_EQ(view_->parts().txtGameLeftCount->node().localScale().x, 1);
}

// The tap: the information popup while games are left; the claim once all are played.
TEST_F(MegaBonusViewTest, ATapOpensThePopupOrClaims) {
    view_->setData(details(3));
    view_->parts().button->clicked.emit();
    EXPECT_EQ(standIn_.calls.back(), "showMegaBonusPopup 2 0 0");
    EXPECT_TRUE(sent_.empty());
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].name, "GMBTappedBonusInfo");
    // The space in the game type is written as "z" in the tracked text. The last two parts are the
    // target of 5 and the bonus of 25000.
    EXPECT_EQ(events_[0].st2, "2_PointszRummy_0_5_25000");
    // No time has run since the fill, so the full 3600000 ms are left and read as one hour.
    EXPECT_EQ(events_[0].st3, "2_01:00:00");
    EXPECT_EQ(events_[0].value, "2");

    view_->setData(details(5));
    // The change to Collect is animated, so the tap waits until it is over.
    run(4);
    view_->parts().button->clicked.emit();
    EXPECT_EQ(sent_, std::vector<int32_t>{CM::MegaBonusClaimRequest::CLASS_ID});
    // The view hides itself once the claim has been sent.
    EXPECT_FALSE(view_->node().activeSelf());
    EXPECT_EQ(events_.back().name, "GMBTappedCollectBonus");
    EXPECT_EQ(events_.back().st3, "25000");
}

// Filled after the deadline with games left: the popup (which shows the expired state) opens and
// the counter goes.
TEST_F(MegaBonusViewTest, AFillAfterTheDeadlineHidesTheViewAndOpensThePopup) {
    // The deadline lies one second in the past and two games are left, so there is nothing to
    // collect and no count worth showing.
    view_->setData(details(3, -1000));
    EXPECT_FALSE(view_->node().activeSelf());
    EXPECT_EQ(standIn_.calls.back(), "showMegaBonusPopup 2 0 0");
}

}  // namespace
}  // namespace table
