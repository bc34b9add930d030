// The rummy lobby's new-look notices on the manual clock: the welcome overlay's close button, its
// fade and what it tracks, and the more-games hint with its message's ways of closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "games/rummy/views/QZtoXJNuj.h"
#include "games/rummy/views/QZtoXJNujPopup.h"
#include "games/rummy/views/WelcomeNewQZ.h"
#include "shell/controller/ControllerServices.h"
#include "tests/shell/popups/ShellFixture.h"

namespace rummy {
namespace {

using Event = CommonLibrary::TrackingEvent;

// Puts the notices on popup layer 3 and gathers each tracking event in a vector, so that a test
// can compare what was tracked with how far it moved the clock.
class NewLookNoticesTest : public shell::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::ControllerServices::instance().trackAction = [this](const Event& e) { tracked.push_back(e); };
        loadStartupBundles();
    }
    void TearDown() override {
        // The hook captures this fixture while the services are a singleton that outlives it, so
        // it has to be cleared before the fixture goes.
        shell::ControllerServices::instance().trackAction = {};
        ShellFixture::TearDown();
    }
    // Turns seconds into steps at 60 a second. The added half rounds to the nearest step, since a
    // float product a hair under 414 for 6.9 s would otherwise be cut to 413.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
    engine::Node& find(const std::string& path) {
        engine::Node* n = layer->layer(3)->find(path);
        EXPECT_TRUE(n) << path;
        return *n;
    }
    // A node that can't be found counts as not shown, so this also works for views that have not
    // been built yet; find() above records a failure instead.
    bool shown(const std::string& path) {
        engine::Node* n = layer->layer(3)->find(path);
        return n && n->activeInHierarchy();
    }
    std::vector<Event> tracked;
};

TEST_F(NewLookNoticesTest, TheWelcomeOffersItsCloseAfterSevenSecondsAndFadesOutAfterTwelve) {
    WelcomeNewQZ& welcome = WelcomeNewQZ::on(*layer->layer(3));
    welcome.node().setActive(true);
    auto* group = welcome.node().getComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    seconds(6.9f);
    EXPECT_FALSE(shown("WelcomeNewQZ/Panel/CloseButton"));
    seconds(0.2f);
    EXPECT_TRUE(shown("WelcomeNewQZ/Panel/CloseButton"));
    seconds(5);  // 12.1 s: fading
    EXPECT_TRUE(shown("WelcomeNewQZ"));
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_TRUE(tracked.empty());
    // This brings the total to 13.1 s: twelve seconds on show and about one of fading. Nothing is
    // tracked until the fade has ended, which is why the list was still empty at 12.1 s.
    seconds(1);
    EXPECT_FALSE(shown("WelcomeNewQZ"));
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0], (Event{"NewLookQZ", "", "", "ClosedNewLook", "13"}));
}

TEST_F(NewLookNoticesTest, TheWelcomesCloseButtonFadesItAtOnceAndTracksTheSecondsShown) {
    WelcomeNewQZ& welcome = WelcomeNewQZ::on(*layer->layer(3));
    welcome.node().setActive(true);
    seconds(8);
    find("WelcomeNewQZ/Panel/CloseButton").getComponent<engine::Button>()->clicked.emit();
    seconds(0.5f);
    EXPECT_TRUE(shown("WelcomeNewQZ"));
    seconds(0.6f);
    EXPECT_FALSE(shown("WelcomeNewQZ"));
    ASSERT_EQ(tracked.size(), 1u);
    // The figure includes the fade: pressed at 8 s and gone about a second later, it reports 9
    // rather than 8.
    EXPECT_EQ(tracked[0], (Event{"NewLookQZ", "", "", "ClosedNewLook", "9"}));
    // Shown again, it starts over: full, without its close button, no early fade.
    welcome.node().setActive(true);
    EXPECT_FALSE(shown("WelcomeNewQZ/Panel/CloseButton"));
    EXPECT_FLOAT_EQ(welcome.node().getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    // Eleven seconds is short of the twelve-second limit. Had the clock kept the 8 s and more of
    // the first showing, the overlay would have faded by now and tracked a second event.
    seconds(11);
    EXPECT_TRUE(shown("WelcomeNewQZ"));
    EXPECT_EQ(tracked.size(), 1u);
}

// Each way the hint's message closes, what it tracks; the hint goes with the message, and its
// home button stops pulsing.
TEST_F(NewLookNoticesTest, TheHintsMessageTracksHowItClosedAndTakesTheHintWithIt) {
    struct Case {
        const char* how;
        // Seconds from showing the hint to the press, or to the check when nobody presses
        // anything.
        float after;
        std::vector<Event> expected;
    };
    const std::vector<Case> cases = {
        {"left alone", 10.5f, {{"NewLookQZ", "AutoClose", "", "MoreGamesClosed", "10"}}},
        {"OK", 2, {{"NewLookQZ", "", "", "MoreGamesOkay", ""}}},
        {"Later", 3, {{"NewLookQZ", "ManualClose", "", "MoreGamesClosed", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        tracked.clear();
        QZtoXJNuj& hint = QZtoXJNuj::on(*layer->layer(3));
        hint.showAll();
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0].name, "MoreGamesShown");
        // The shown event has been checked; clearing it leaves just the closing events for the
        // comparison at the end of the case.
        tracked.clear();
        engine::Node& home = find("QZtoXJNuj/HomeButton");
        EXPECT_FLOAT_EQ(home.localPosition().x, -570);
        EXPECT_FLOAT_EQ(home.localPosition().y, 120);
        const std::string view = "QZtoXJNuj/QZtoXJNujPopup/PopupPrefab/PopupView/";
        seconds(0.2f);
        EXPECT_GT(home.localScale().x, 1.0f) << "the home button pulses";
        // The 0.2 s spent on the pulse check counts towards the case's time, so Later is pressed
        // at 3 s in all. It reports 3 although another second passes below, so the figure is taken
        // at the press and not when the closing is done.
        seconds(c.after - 0.2f);
        if (std::string(c.how) == "OK")
            find(view + "OkButton").getComponent<engine::Button>()->clicked.emit();
        else if (std::string(c.how) == "Later")
            find(view + "CancelButton").getComponent<engine::Button>()->clicked.emit();
        seconds(1);
        EXPECT_EQ(tracked, c.expected);
        EXPECT_FALSE(shown("QZtoXJNuj"));
        // The next case takes the same hint again and expects a fresh pulse, so a scale left over
        // from this one would blur its result.
        EXPECT_FLOAT_EQ(home.localScale().x, 1.0f);
    }
}

}  // namespace
}  // namespace rummy
