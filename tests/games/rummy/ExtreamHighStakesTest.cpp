/*
 * Exercises the stake display of an extreme-stakes rummy table: its raise and lower arrows,
 * sliding cost panels, hint bubbles and raise announcements. The fixture plays the table's part by
 * supplying the callbacks the view asks for state and reports presses through, while tracking
 * events are collected as strings. Tests call the view, step a manual clock past or just short of
 * a time limit, and read nodes, image alpha, counters and events. Hint counts live in local
 * storage and the hint limit in shared GameData, so both are state outside the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/ExtreamHighStakes.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

using LS = shell::LocalStorageUtility;
using shell::NameConstants;

class StakeDisplay : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        LS::storeLocally(NameConstants::TABLE_TYPE,
                         static_cast<int32_t>(RummyGameData::RummyGameTableType::EXTREME_STAKES_TABLE));
        shell::ControllerServices::instance().reset();
        // Set after reset() so that it is not cleared by it. Each event is kept as name:st3:value,
        // which is the form the tests search for. The lambda captures the fixture, so TearDown
        // resets the services before the fixture goes away.
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            events.push_back(e.name + ":" + e.st3 + ":" + e.value);
        };
        // The hint limit is in place before the view is created; the test with no hint count keeps
        // the same order for its own view.
        abFeatures(3);
        view = &ExtreamHighStakes::create(engine.createRoot("Table"));
        // The lambdas read the fixture's fields when called, so a test can change playing halfway
        // and the view sees it on its next question.
        view->amIPlaying = [this] { return playing; };
        view->isMyTurn = [this] { return myTurn; };
        view->playerName = [](int64_t) { return std::string("Priyanka"); };
        view->onRaise = [this] { ++raises; };
        view->onLower = [this] { ++lowers; };
        view->setActive(true);
        step();
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        RummyFixture::TearDown();
    }
    static void abFeatures(int32_t nujCount) {
        CommonMessage::ABFeatures ab;
        ab.rummyNUJPopup = nujCount;
        shell::GameData::instance().setSocketMessage(ab);
    }
    // Steps whole frames until the time asked for is reached, so the default is exactly one frame
    // and a longer wait never falls short by more than float rounding.
    void step(float seconds = 1.0f / 60) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine.step(1.0f / 60);
    }
    engine::Node* node(const std::string& path) const {
        return engine.find("Table/ExtreamHighStakes/" + path);
    }
    bool shown(const std::string& path) const {
        const engine::Node* n = node(path);
        // Active in the hierarchy, so a node under a hidden group counts as not shown even when
        // its own flag is on.
        return n && n->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        const engine::Node* n = node(path);
        return n ? n->getComponent<engine::Text>()->text() : "";
    }
    // Reads the image's colour, not whether the node is active: the lower arrow is hidden by an
    // alpha of 0, which shown() would not reveal.
    float alpha(const std::string& path) const {
        return node(path)->getComponent<engine::Image>()->color().a;
    }
    void press(const std::string& path) { node(path)->getComponent<engine::Button>()->press(); }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    ExtreamHighStakes* view = nullptr;
    bool playing = true, myTurn = true;
    int raises = 0, lowers = 0;
    std::vector<std::string> events;
};

constexpr const char* kUp = "highStakeInfoGroup/btnRaise";
constexpr const char* kDown = "highStakeInfoGroup/btnDecrease";

TEST_F(StakeDisplay, TheStakeViewShowsTheStakeAndTheArrowsTheirStates) {
    EXPECT_FALSE(shown("highStakeInfoGroup"));
    view->showStakeView(true);
    view->updateChips(250, false);
    EXPECT_TRUE(shown("highStakeInfoGroup"));
    EXPECT_TRUE(shown("hsHeaderGroup"));
    EXPECT_EQ(text("highStakeInfoGroup/hsChipsLabel"), "250");
    // updateChips also writes the stake to the shared game data, not only to the label.
    EXPECT_EQ(RummyGameData::Instance().myCurrentStake, 250);

    EXPECT_FALSE(view->isUpArrowEnabled()) << "dimmed until the table lights it";
    view->enableUpArrow(true);
    EXPECT_TRUE(view->isUpArrowEnabled());
    EXPECT_TRUE(view->isRaiseAnimating());
    view->enableUpArrow(false);
    EXPECT_FLOAT_EQ(alpha(kUp), 0.5f);
    EXPECT_FALSE(view->isRaiseAnimating());
    EXPECT_FALSE(shown("highStakeInfoGroup/imgRaiseAnim"));

    // The lower arrow shows at once and answers after its 0.8 s show; off, it hides and the
    // raise-bet caption takes its place.
    EXPECT_TRUE(shown("highStakeInfoGroup/txtRaiseBet"));
    view->enableDownArrow(true);
    EXPECT_FLOAT_EQ(alpha(kDown), 1);
    EXPECT_FALSE(shown("highStakeInfoGroup/txtRaiseBet"));
    // Already at full alpha, the arrow still ignores a press until its 0.8 s show has run; the 0.9
    // s step below gets past it.
    press(kDown);
    EXPECT_EQ(lowers, 0) << "not during its show";
    step(0.9f);
    press(kDown);
    EXPECT_EQ(lowers, 1);
    view->enableDownArrow(false);
    EXPECT_FLOAT_EQ(alpha(kDown), 0);
    press(kDown);
    EXPECT_EQ(lowers, 1) << "a hidden arrow does nothing";

    // The up arrow is at alpha 0.5 here. Unlike the lower arrow, being dimmed does not stop its
    // press from reaching onRaise.
    press(kUp);
    EXPECT_EQ(raises, 1) << "a dimmed raise arrow still reports, the table says why it can't";
}

TEST_F(StakeDisplay, AResumeDuringTheLowerArrowsShowLeavesItAnswering) {
    view->showStakeView(true);
    view->enableDownArrow(true);
    step(0.3f);
    // Only 0.3 s of the 0.8 s show has run. The press follows with no frame between, so onResume
    // itself must finish the show; otherwise the arrow would still ignore it.
    view->onResume();
    press(kDown);
    EXPECT_EQ(lowers, 1);
    EXPECT_FLOAT_EQ(alpha(kDown), 1);
}

TEST_F(StakeDisplay, TheRaiseArrowGlowsOnlyWhenFullyLit) {
    view->showStakeView(true);
    view->enableUpArrow(false);
    view->glowUpArrow();
    EXPECT_FALSE(shown("highStakeInfoGroup/upArrowGlow")) << "dimmed: no glow";
    view->enableUpArrow(true);
    view->glowUpArrow();
    EXPECT_TRUE(shown("highStakeInfoGroup/upArrowGlow"));
    // Twenty half-cycles of a second, out and back, then it rests where it started.
    const auto glow = [this] { return alpha("highStakeInfoGroup/upArrowGlow"); };
    // The glow starts at alpha 1, so an odd number of seconds finds it near 0 and an even number
    // near 1.
    step(1);
    EXPECT_NEAR(glow(), 0, 0.1f);
    step(1);
    EXPECT_NEAR(glow(), 1, 0.1f);
    // 1 + 1 + 17.5 = 19.5 s, the middle of the twentieth half-cycle, where the alpha lies between
    // its ends. The next two seconds pass the end at 20 s.
    step(17.5f);
    EXPECT_GT(glow(), 0.1f) << "still running in the twentieth";
    EXPECT_LT(glow(), 0.9f);
    step(2);
    EXPECT_FLOAT_EQ(glow(), 1);
    step(1);
    EXPECT_FLOAT_EQ(glow(), 1) << "no twenty-first";
    press(kUp);
    EXPECT_FALSE(shown("highStakeInfoGroup/upArrowGlow")) << "a raise turns it off";
}

TEST_F(StakeDisplay, TheCostPanelsSlideInOnceAndTakeTurnsEveryThreeSeconds) {
    view->showStakeView(true);
    // The score is set before the panels are shown, since the second panel's cost is the score
    // times the stake.
    view->updateNewScore(35);
    view->updateChips(20, true);
    view->showNextButton(true, 20);
    EXPECT_TRUE(shown("hsNewDropGroup"));
    EXPECT_FALSE(shown("hsNewScoreGroup"));
    // 40 x 20 = 800, shown as 0.8K, and 35 x 20 = 700, shown as 0.7K. Raising the stake to 30
    // below makes the drop 40 x 30 = 1200, or 1.2K.
    EXPECT_EQ(text("hsNewDropGroup/hsNewDropChipsLabel"), "0.8K") << "a drop costs 40 points";
    EXPECT_EQ(text("hsNewScoreGroup/hsNewScoreChipsLabel"), "0.7K") << "35 points at 20";
    step(1);
    EXPECT_FLOAT_EQ(node("hsNewDropGroup")->localPosition().x, 0) << "slid in";
    // Shown again: only the amount changes, no second slide and no new swap timer.
    view->showNextButton(true, 30);
    EXPECT_EQ(text("hsNewDropGroup/hsNewDropChipsLabel"), "1.2K");
    // 3.1 s after the first show but only 2.1 s after the second. Had the second call restarted
    // the timer, the drop panel would still be up.
    step(2.1f);
    EXPECT_EQ(view->currentShownNextInfo(), ExtreamHighStakes::NEW_SCORE) << "3 s after the slide-in";
    EXPECT_TRUE(shown("hsNewScoreGroup"));
    step(3);
    EXPECT_EQ(view->currentShownNextInfo(), ExtreamHighStakes::NEW_DROP);

    view->showNextButton(true, 0);
    EXPECT_FALSE(shown("hsNewDropGroup")) << "no stake: no drop panel";
    // Turning the panels off also moves the drop panel back by kPanelShift, away from the x of 0
    // it had slid to.
    view->showNextButton(false, 0);
    EXPECT_FLOAT_EQ(node("hsNewDropGroup")->localPosition().x, -ExtreamHighStakes::kPanelShift) << "parked";

    playing = false;
    // The same call with the same stake showed the panel above; only the answer of amIPlaying
    // differs.
    view->showNextButton(true, 20);
    EXPECT_FALSE(shown("hsNewDropGroup")) << "a seat that does not play sees no costs";
}

TEST_F(StakeDisplay, HintBubblesShowWithinTheirCountAndNeverOverEachOther) {
    const auto bubble = [this] { return shown("BetRummyNuj/nujBubbleGroup"); };
    view->showHint(ExtreamHighStakes::NUJ_NEXT_STAKE_BUBBLE, true);
    EXPECT_TRUE(bubble());
    EXPECT_TRUE(shown("BetRummyNuj/nujBubbleGroup/nujTextTwo"));
    // The turn hint is refused while the next-stake bubble is up.
    view->showHint(ExtreamHighStakes::NUJ_HUD_BUBBLE, true);
    EXPECT_FALSE(shown("BetRummyNuj/nujBubbleGroup/nujTextOne"));
    // A refused hint must not use up its count, so the stored value stays 0.
    EXPECT_EQ(LS::getIntValue(NameConstants::HS_HUD_NUJ_SHOWN_COUNT), 0);
    step(15.1f);
    EXPECT_FALSE(bubble()) << "hidden after 15 s";

    view->showHint(ExtreamHighStakes::NUJ_HUD_BUBBLE, true);
    EXPECT_TRUE(shown("BetRummyNuj/nujBubbleGroup/nujTextOne"));
    step(5.1f);
    EXPECT_FALSE(shown("BetRummyNuj/nujBubbleGroup/nujTextOne")) << "its text goes after 5 s";
    // The turn hint's text has timed out, but the bubble is closed explicitly, so the refusal
    // below cannot be put down to a bubble still being up.
    view->hideHSNUJBubble();
    // The next-stake hint on the player's turn after the turn hint: refused, unless tapped.
    LS::storeLocally(NameConstants::HS_NEXT_NUJ_SHOWN, false);
    // myTurn is still true and the turn hint has been shown, so this is refused even though the
    // shown flag was just cleared. A tap skips that check.
    view->showHint(ExtreamHighStakes::NUJ_NEXT_STAKE_BUBBLE, true);
    EXPECT_FALSE(bubble());
    view->panelTapped();
    EXPECT_TRUE(bubble());
    // The first next-stake bubble and the tapped one; the refused request between them adds
    // nothing.
    EXPECT_EQ(LS::getIntValue(NameConstants::HS_NEXT_NUJ_SHOWN_COUNT), 2);
    EXPECT_NE(std::find(events.begin(), events.end(), "BubbleNUJShow:2:1"), events.end());
}

TEST_F(StakeDisplay, WithNoHintCountOnlyATapShowsTheNextStakeBubble) {
    abFeatures(0);
    // A second view is made because the fixture's was created under a limit of 3. Both automatic
    // hints must leave its bubble closed.
    ExtreamHighStakes& other = ExtreamHighStakes::create(engine.createRoot("Other"));
    other.amIPlaying = [] { return true; };
    other.setActive(true);
    other.showHint(ExtreamHighStakes::NUJ_HUD_BUBBLE, true);
    other.showHint(ExtreamHighStakes::NUJ_NEXT_STAKE_BUBBLE, true);
    EXPECT_FALSE(engine.find("Other/ExtreamHighStakes/BetRummyNuj/nujBubbleGroup")->activeSelf());
    other.panelTapped();
    EXPECT_TRUE(engine.find("Other/ExtreamHighStakes/BetRummyNuj/nujBubbleGroup")->activeSelf());
    // One for the tap alone: the refused hints were not counted, and a tap is counted even with a
    // limit of 0.
    EXPECT_EQ(LS::getIntValue(NameConstants::HS_NEXT_NUJ_SHOWN_COUNT), 1);
}

TEST_F(StakeDisplay, ASecondRaiseAnnouncementReplacesTheFirstAndRestartsItsTime) {
    view->showRaiseAnnouncement(11, 5, 300);
    EXPECT_TRUE(shown("BetRummyNuj/GameAnnouncementPopup"));
    EXPECT_EQ(text("BetRummyNuj/GameAnnouncementPopup/txtPlayerName"), "Priyanka");
    step(4);
    // The popup is still up from the first call. Its text must change and its time start again, or
    // the first call's timer would hide it before the check at 8 s.
    view->showRaiseAnnouncement(11, 5, 600);
    EXPECT_EQ(text("BetRummyNuj/GameAnnouncementPopup/txtRaiseAmt"), "raised the stake to 600/pt");
    step(4);
    EXPECT_TRUE(shown("BetRummyNuj/GameAnnouncementPopup")) << "8 s after the first, 4 s after the second";
    // 4 + 1.2 = 5.2 s after the second announcement, by which time it has gone.
    step(1.2f);
    EXPECT_FALSE(shown("BetRummyNuj/GameAnnouncementPopup"));

    view->showPlayerStakeInfo(11, 5, 100, 300);
    EXPECT_EQ(text("BetRummyNuj/PlayerExtreamStakeInfo/currentBet"), "100");
    EXPECT_EQ(text("BetRummyNuj/PlayerExtreamStakeInfo/latestBet"), "300");
    step(5.1f);
    EXPECT_FALSE(shown("BetRummyNuj/PlayerExtreamStakeInfo"));
    // The panel's hiding is tracked too. The empty middle part is an st3 that was left empty, and
    // the value is "0".
    EXPECT_NE(std::find(events.begin(), events.end(), "BubbleStakeHide::0"), events.end());
}

TEST(StakeDisplayNames, FifteenCharactersShowWholeAndSixteenAreCutToThirteen) {
    EXPECT_EQ(ExtreamHighStakes::shortName("abcdefghijklmno"), "abcdefghijklmno");
    // The cut goes below the limit: 16 characters become 13, not 15, and no dots are added.
    EXPECT_EQ(ExtreamHighStakes::shortName("abcdefghijklmnop"), "abcdefghijklm");
    EXPECT_EQ(ExtreamHighStakes::shortName(""), "");
}

}  // namespace
}  // namespace rummy
