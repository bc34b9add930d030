/*
 * Drives the objective panel as a player would see it: hand data goes in, and the visible nodes,
 * the stored tool tip counters and the panel's position are read back. Time passes only when a
 * test steps the engine, so slides and tool tips can be checked at chosen moments. Whether a tool
 * tip may appear depends on flags in the shared game data and on counters in local storage, which
 * outlive a single panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummyObjectiveController.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

using LS = shell::LocalStorageUtility;

class ObjectivePanel : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // The once-a-run flags sit in a singleton. They are cleared before and after each test, or
        // a tool tip used up in one test would stay away in the next.
        RummyGameData::Instance().isObjectiveToolTip1Shown = false;
        RummyGameData::Instance().isObjectiveToolTip2Shown = false;
        panel = &RummyObjectiveController::create(engine.createRoot("Table"));
        panel->onHelp = [this] { ++helps; };
        panel->setShown(true);
    }
    void TearDown() override {
        RummyGameData::Instance().isObjectiveToolTip1Shown = false;
        RummyGameData::Instance().isObjectiveToolTip2Shown = false;
        RummyFixture::TearDown();
    }
    // A node that does not exist counts as not shown, and so does one whose parent is inactive.
    bool shown(const std::string& path) const {
        const engine::Node* n = engine.find("Table/RummyObjectiveController/" + path);
        return n && n->activeInHierarchy();
    }
    // One digit per tick, in the order first sequence, second sequence, score zero: "110" means
    // both sequences are made and the score is above zero.
    std::string ticks() const {
        std::string out;
        for (const char* t : {"firstSequenceTick", "secondSequenceTick", "scoreZeroTick"})
            out += shown(std::string("objectivePanel/") + t) ? "1" : "0";
        return out;
    }
    void step(float seconds) {
        // Runs whole frames until the time is reached, so slightly more than the asked time can
        // pass.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine.step(1.0f / 60);
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyObjectiveController* panel = nullptr;
    int helps = 0;
};

// The score tick depends on the score alone: 0 without sequences gives "001". That case comes last
// on purpose for the next step, as clearing must give "000" and so differs from setting a score of
// 0.
TEST_F(ObjectivePanel, TheTicksFollowTheHandsSequencesAndScore) {
    struct Case {
        int score;
        bool first, second;
        const char* ticks;
    };
    for (const Case& c :
         {Case{40, false, false, "000"}, Case{25, true, false, "100"}, Case{10, true, true, "110"},
          Case{0, true, true, "111"}, Case{0, false, false, "001"}}) {
        panel->setData(c.score, c.first, c.second);
        EXPECT_EQ(ticks(), c.ticks) << c.score << c.first << c.second;
    }
    panel->clearData();
    EXPECT_EQ(ticks(), "000");
}

TEST_F(ObjectivePanel, AFoldedPanelUsesUpTheToolTipsChanceWithoutShowingIt) {
    // The panel starts folded, so the tool tip has no place to appear, yet its counter goes to 1
    // and its shown mark is set.
    panel->setData(30, true, false);
    EXPECT_FALSE(shown("toolTip1"));
    EXPECT_EQ(LS::getIntValue("Rummy_Objective_ToolTip1_Count"), 1);
    EXPECT_TRUE(LS::getBooleanValue("Rummy_Objective_ToolTip1_Shown"));

    // Open, the second sequence shows its tool tip for 6 s; the first's is used up.
    engine.find("Table/RummyObjectiveController/objectivePanel/ExpandBtn")
        ->getComponent<engine::Button>()
        ->press();
    EXPECT_TRUE(panel->isObjectiveShowing());
    EXPECT_TRUE(shown("objectivePanel/ShrinkBtn"));
    EXPECT_FALSE(shown("objectivePanel/ExpandBtn"));
    step(0.6f);
    EXPECT_FLOAT_EQ(engine.find("Table/RummyObjectiveController/objectivePanel")->localPosition().x,
                    RummyObjectiveController::finalXPos);
    // The first sequence is still made, but its chance is gone; only the newly made second one
    // opens a tool tip. The counter of the first stays at 1.
    panel->setData(10, true, true);
    EXPECT_FALSE(shown("toolTip1"));
    EXPECT_TRUE(shown("toolTip2"));
    EXPECT_EQ(LS::getIntValue("Rummy_Objective_ToolTip1_Count"), 1);
    // Just past the 6 s for which the tool tip stays. The same data given again must not raise the
    // counter to 2.
    step(6.1f);
    EXPECT_FALSE(shown("toolTip2"));
    panel->setData(10, true, true);
    EXPECT_EQ(LS::getIntValue("Rummy_Objective_ToolTip2_Count"), 1) << "once a run";

    panel->ArrowBtnShrink();
    step(0.4f);
    EXPECT_FLOAT_EQ(engine.find("Table/RummyObjectiveController/objectivePanel")->localPosition().x,
                    RummyObjectiveController::initXPos);
    // Pressed while the panel is folded: help stays within reach in both positions.
    engine.find("Table/RummyObjectiveController/objectivePanel/HelpBtn")
        ->getComponent<engine::Button>()
        ->press();
    EXPECT_EQ(helps, 1);
}

TEST_F(ObjectivePanel, AToolTipShownThreeTimesOrMarkedShownStaysAway) {
    LS::storeLocally("Rummy_Objective_ToolTip1_Count", 3);
    // Opened before any data arrives, so a folded panel cannot be the reason that the tool tips
    // stay hidden. The two limits are tried apart: tool tip 1 is held back by its count of 3,
    // which does not rise further, and tool tip 2 by its shown mark alone.
    panel->ArrowBtnExpand();
    panel->setData(30, true, false);
    EXPECT_FALSE(shown("toolTip1"));
    EXPECT_EQ(LS::getIntValue("Rummy_Objective_ToolTip1_Count"), 3);
    LS::storeLocally("Rummy_Objective_ToolTip2_Shown", true);
    panel->setData(10, true, true);
    EXPECT_FALSE(shown("toolTip2"));
}

}  // namespace
}  // namespace rummy
