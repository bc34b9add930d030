/*
 * Drives a real MegaBonusTag on a manual clock and checks its look, its countdown and its tap. The
 * fixture routes the tag's outgoing messages, tracking events and popup requests into recorders,
 * so a test reads them back instead of looking at a screen. Each check follows one path: store()
 * puts a challenge into the shared GameData, setMegaBonusData() makes the tag read it, and a frame
 * or a tap brings out the result. The singletons are shared between tests, so the hooks are taken
 * out again at the end.
 */
#include "lobby/widgets/MegaBonusTag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/MegaBonusClaimRequest.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/StandInSceneViews.h"

namespace lobby {
namespace {

namespace CM = CommonMessage;
using Look = MegaBonusTag::Look;

class MegaBonusTagTest : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        shell::ControllerServices& services = shell::ControllerServices::instance();
        services.views = &views_;
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) { sent_.push_back(m.classID); };
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { events_.push_back(e); };
        // Read on each call, so a test moves the tag to another scene by setting scene_, without
        // rebuilding anything.
        shell::GamePlayUtils::instance().currentSceneIndex = [this] { return scene_; };
        tag_ = &MegaBonusTag::build(engine_.createRoot("MegaBonusTag"), {260, 40});
        engine_.step(0);
    }
    // The hooks capture this fixture and the services point at its views, so they must be gone
    // before it is destroyed; the stored challenge is cleared so the next test starts without one.
    void TearDown() override {
        shell::GamePlayUtils::instance().currentSceneIndex = {};
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().clearAllSocketMessages();
        PrefsFixture::TearDown();
    }
    void store(int32_t played, int64_t timeLeft) {
        CM::MegaBonusDetails d;
        d.gid = 2;
        d.targetedGCount = 5;
        d.currentGCount = played;
        // The deadline is absolute and counted from the engine's own clock, so stepping or jumping
        // that clock uses up the time left.
        d.timeLeft = shell::MegaBonusModel::absoluteDeadline(timeLeft, shell::MegaBonusModel::now(clock_));
        d.bonusAmount = 25000;
        d.gameType = "Pool";
        d.animationTimer = 3600000;
        shell::GameData::instance().setSocketMessage(d);
    }
    void run(float seconds) {
        // Whole frames of a sixtieth of a second: run(0.5f) steps 30 of them.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine_.step(1.0f / 60);
    }
    bool shown() const { return tag_->node().activeSelf(); }

    engine::ManualClock clock_;
    // Built on clock_, which must therefore be declared above it, as standIn_ must be above
    // views_.
    engine::Engine engine_{clock_};
    testing_support::StandInSceneViews standIn_;
    shell::SceneViews views_ = shell::SceneViews::allOf(standIn_);
    std::vector<int32_t> sent_;
    std::vector<CommonLibrary::TrackingEvent> events_;
    MegaBonusTag* tag_ = nullptr;
    int scene_ = 3;
};

// What the tag shows for each challenge: the games word, the look, and whether it shows at all
// (a run-out challenge only while it can still be collected).
TEST_F(MegaBonusTagTest, ItsLookFollowsTheTimeLeftAndTheGamesPlayed) {
    struct Case {
        const char* name;
        int32_t played;
        int64_t timeLeft;
        bool shown;
        Look look;
        const char* word;
    };
    // With a target of 5 games, 3 played leaves 2 and the word is "Games", 4 leaves 1 and "Game",
    // 5 leaves 0 and "Games" again. One tag runs through the whole table, so the last row also
    // shows that a tag hidden by the row before comes back.
    const Case cases[] = {
        {"three hours, two left", 3, 3 * 3600000, true, Look::Normal, "Games"},
        {"half an hour, one left", 4, 1800000, true, Look::Warning, "Game"},
        {"all played", 5, 3 * 3600000, true, Look::Complete, "Games"},
        {"run out with games left", 3, -1000, false, Look::Normal, nullptr},
        {"run out, all played", 5, -1000, true, Look::Complete, "Games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.played, c.timeLeft);
        tag_->setMegaBonusData();
        engine_.step(1.0f / 60);
        EXPECT_EQ(shown(), c.shown);
        // A hidden row has a null word, which must not reach the text comparison below.
        if (!c.shown)
            continue;
        EXPECT_EQ(tag_->look(), c.look);
        EXPECT_EQ(tag_->parts().txtGames->text(), c.word);
        EXPECT_EQ(tag_->parts().txtGameLeftNum->text(), std::to_string(5 - c.played));
    }
}

// Counting down on the clock: the warning look at the alert time, and the tag goes at the deadline,
// a complete challenge's too, as its countdown ends.
TEST_F(MegaBonusTagTest, TheCountdownTurnsToTheWarningAndHidesTheTagAtTheDeadline) {
    // Two seconds above the hour: after half a second 3601.5 s are left, shown rounded down as
    // 01:00:01, and after three seconds 3599 s are left, under the hour.
    store(3, 3600000 + 2000);
    tag_->setMegaBonusData();
    run(0.5f);
    EXPECT_EQ(tag_->look(), Look::Normal);
    EXPECT_EQ(tag_->parts().txtTimeLeft->text(), "01:00:01");
    run(2.5f);
    EXPECT_EQ(tag_->look(), Look::Warning);
    // Takes 3600 s off the 3599 s left, and the short run after it lets the tag notice the passed
    // deadline.
    clock_.jumpWallClock(3600000);
    run(0.1f);
    EXPECT_FALSE(shown());

    store(5, 2000);
    tag_->setMegaBonusData();
    run(0.5f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(tag_->look(), Look::Complete);
    run(2);
    EXPECT_FALSE(shown()) << "a complete tag stays at 00:00:00";
}

// A tap with games left opens the popup as asked for (no reminder, no automatic close); with all
// played it claims the bonus and goes.
TEST_F(MegaBonusTagTest, ATapOpensThePopupOrClaims) {
    scene_ = 6;
    store(3, 3 * 3600000);
    tag_->setMegaBonusData();
    tag_->parts().bottomTagBtn->clicked.emit();
    EXPECT_EQ(standIn_.calls.back(), "showMegaBonusPopup 1 0 0");
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].name, "GMBTappedBonusInfo");
    // Games left, then time left. No frame runs between setting the data and the tap, so the clock
    // still reads exactly three hours.
    EXPECT_EQ(events_[0].st3, "2_03:00:00");
    EXPECT_EQ(events_[0].value, "1");
    EXPECT_TRUE(sent_.empty());

    scene_ = 3;
    // Stored as true first, so that reading false after the tap proves the claim cleared it.
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, true);
    store(5, 3 * 3600000);
    tag_->setMegaBonusData();
    tag_->parts().bottomTagBtn->clicked.emit();
    EXPECT_EQ(sent_, std::vector<int32_t>{CM::MegaBonusClaimRequest::CLASS_ID});
    EXPECT_FALSE(shown());
    EXPECT_FALSE(
        shell::LocalStorageUtility::getBooleanValue(shell::NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN));
    EXPECT_EQ(events_.back().name, "GMBTappedCollectBonus");
    EXPECT_EQ(events_.back().st3, "25000");
    EXPECT_EQ(events_.back().value, "0");
}

}  // namespace
}  // namespace lobby
