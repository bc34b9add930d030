/*
 * Drives the mega bonus popup on a manual clock, from opening through its alert time to expiry and
 * closing, and checks what it shows, plays and tracks. The fixture first stores a challenge in the
 * shared GameData, then opens the popup through the scene views, which take no challenge as an
 * argument, so the order of those two steps matters. Stepping the clock is what brings the
 * deadline nearer. Tracking events are caught by a hook and collected in a list that the tests
 * read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/HeadlessAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "store/StoreTemplates.h"
#include "store/megabonus/MegaBonusPopUp.h"
#include "store/megabonus/MegaBonusSceneViews.h"
#include "tests/shell/popups/ShellFixture.h"

namespace store {
namespace {

class MegaBonusPopUpTest : public shell::ShellFixture {
  protected:
    // The base fixture goes first, since the templates are registered with its assets and the hook
    // fills its event list.
    void SetUp() override {
        ShellFixture::SetUp();
        StoreTemplates::registerAll(assets.templates());
        loadStartupBundles();
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            events.push_back({e.st1, e.st2, e.st3, e.name, e.value});
        };
    }
    // The hook captures this fixture and GameData is shared by the whole process, so both are
    // reset before the base is torn down. Otherwise a later test could call into a dead fixture or
    // start with the bonus game flag set.
    void TearDown() override {
        shell::ControllerServices::instance().trackAction = {};
        shell::GameData::instance().isMegaBonus = false;
        ShellFixture::TearDown();
    }
    // Takes the time left in milliseconds and stores it as an absolute deadline on the test's
    // clock, so the countdown starts here and not when the popup opens. The alert time is 2000 ms
    // before that deadline.
    void storeChallenge(int64_t timeLeft) {
        CommonMessage::MegaBonusDetails d;
        d.gid = 2;
        d.targetedGCount = 5;
        d.currentGCount = 1;
        d.timeLeft = shell::MegaBonusModel::absoluteDeadline(timeLeft, shell::MegaBonusModel::now(clock));
        d.bonusAmount = 1000;
        d.gameType = "Pool";
        d.animationTimer = 2000;
        shell::GameData::instance().setSocketMessage(d);
        shell::GameData::instance().isMegaBonusEnabled = true;
    }
    // Spends 30 frames, half a second at 60 frames a second, so the time left is already 500 ms
    // shorter when this returns. The result is null when no popup is live.
    MegaBonusPopUp* show(const std::string& location, bool isAuto) {
        views.showMegaBonusPopup(location, isAuto, 0);
        step(30);
        return dynamic_cast<MegaBonusPopUp*>(
            shell::PrefabInstantiator::Instance().liveInstance(MegaBonusPopUp::CLASSNAME));
    }
    std::string lastName() const { return events.empty() ? "" : events.back().name.value_or(""); }

    MegaBonusSceneViews views;
};

TEST_F(MegaBonusPopUpTest, TheDeadlinePassingWhileShownTurnsItExpiredAndEndsTheChallenge) {
    storeChallenge(3000);
    MegaBonusPopUp* popup = show("0", true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isExpired());
    EXPECT_TRUE(popup->isPlayNow());
    // Of the 3000 ms, 2500 are left after opening, and the countdown rounds down to two seconds.
    // The first three characters of the caption are skipped.
    EXPECT_EQ(popup->parts().txtTimeLeft->text().substr(3), "00:02");
    step(180);  // three seconds on the manual clock
    EXPECT_TRUE(popup->isExpired());
    EXPECT_FALSE(popup->isPlayNow());
    EXPECT_EQ(popup->popupType(), "ExpiryPopup");
    // Expiry reaches beyond the popup: the shared challenge is removed and the feature switched
    // off, so nothing can open the popup for it again.
    EXPECT_FALSE(shell::GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>());
    EXPECT_FALSE(shell::GameData::instance().isMegaBonusEnabled);
    EXPECT_TRUE(popup->parts().megaBonusExpiredAnim->getBool("IsExpired"));
    // Its button now starts no game.
    popup->OnBtnClicked();
    EXPECT_FALSE(shell::GameData::instance().isMegaBonus);
    EXPECT_EQ(lastName(), "GMBTappedPopupOkay");
}

// Inside its alert time the countdown's red glow pulses once a second, each pulse ticking; once
// expired the glow goes and the expired caption lands.
TEST_F(MegaBonusPopUpTest, InsideItsAlertTimeTheCountdownGlowsRedAndTicksUntilItExpires) {
    engine::HeadlessAudio backend{clock};
    engine::Audio audio{backend};
    audio.addClip({shell::AudioPlayer::MEGA_BONUS_RED_GLOW_TIMER,
                   std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1})});
    engine.find("Boot")->addComponent<shell::AudioPlayer>().setAudio(&audio);
    const auto ticks = [&] {
        const auto played = backend.played(0);
        return std::count(played.begin(), played.end(), shell::AudioPlayer::MEGA_BONUS_RED_GLOW_TIMER);
    };
    // The frames add up to the deadline: opening leaves 4 s, the next two steps leave 3 s and 2 s,
    // the loop below leaves 1 s, and the last 60 frames use up the rest.
    storeChallenge(4500);  // the alert at 2 s left
    MegaBonusPopUp* popup = show("0", false);
    ASSERT_NE(popup, nullptr);
    const engine::Node* glow = popup->node().find("PopupPrefab/PopupView/RedGlow");
    ASSERT_NE(glow, nullptr);
    const auto alpha = [&] { return glow->getComponent<engine::Image>()->color().a; };
    const engine::Animator& anim = *popup->parts().megaBonusExpiredAnim;
    step(60);  // 3 s left
    EXPECT_EQ(alpha(), 0) << "no warning before the alert time";
    EXPECT_EQ(ticks(), 0);
    step(60);  // inside the alert time: a pulse every second
    EXPECT_EQ(anim.currentState(), "ExpiryAnim");
    float brightest = 0;
    // Steps one frame at a time because the glow rises and falls within a pulse, and a single look
    // could land on its dark part.
    for (int i = 0; i < 60; ++i) {
        step();
        brightest = std::max(brightest, alpha());
    }
    EXPECT_GT(brightest, 0.5f) << "the glow lights";
    EXPECT_EQ(ticks(), 2);
    step(60);  // past the deadline
    EXPECT_TRUE(popup->isExpired());
    EXPECT_EQ(anim.currentState(), "Start");
    const auto atDeadline = ticks();
    const engine::Node* caption = popup->node().find("PopupPrefab/PopupView/Expired");
    step(60);
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(ticks(), atDeadline) << "an expired challenge ticks no more";
    EXPECT_TRUE(caption->activeInHierarchy());
    EXPECT_FLOAT_EQ(caption->localScale().x, 1);

    // Shown again for a new challenge outside its alert time: calm, however the last one ended.
    storeChallenge(60000);
    popup = show("0", false);
    step(60);
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(ticks(), atDeadline);
}

TEST_F(MegaBonusPopUpTest, CloseCodesTrackTheirOwnSchemeAndAnUnknownOneTracksNothing) {
    storeChallenge(3600000);
    scene = 4;
    MegaBonusPopUp* popup = show("1", false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupType(), "InfoPopup");
    EXPECT_FALSE(popup->isPlayNow()) << "the teen patti lobby is not the bonus's game";
    const std::size_t before = events.size();
    // A value outside the known close codes adds no event, and it does not stop the real close
    // after it from being tracked.
    popup->popupClosed(static_cast<shell::BasePopup::CloseType>(9));
    EXPECT_EQ(events.size(), before);
    popup->popupClosed(shell::BasePopup::CloseType::BackKey);
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().name, "GMBTappedPopupClose");
    const std::string st3 = events.back().st3.value_or("");
    EXPECT_EQ(st3.substr(0, 2), "4_");
    EXPECT_EQ(st3.substr(st3.size() - 2), "_4") << "the back key is 4 in this scheme";
    EXPECT_EQ(events.back().value, "1");
}

TEST_F(MegaBonusPopUpTest, NothingOpensWithoutAStoredChallenge) {
    EXPECT_EQ(show("0", true), nullptr);
}

}  // namespace
}  // namespace store
