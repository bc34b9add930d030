/*
 * Checks the rummy help page on a real engine: scroll positions map to sections, jumps and drags
 * keep the selection and the page in step, and closing reports itself. Position 1 is the top of
 * the page and 0 the bottom, while section numbers rise from 0 downwards. The fixture builds the
 * page under a "Help" root, and its tests then drive time by hand in small frames, because the
 * page moves only as the engine steps.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "games/rummy/views/RummyHelpScript.h"
#include "shell/controller/ControllerServices.h"

namespace rummy {
namespace {

TEST(RummyHelpPage, EachScrollPositionLightsTheSectionItShows) {
    struct Case {
        float position;
        int section;
    };
    // 0.83 and 0.80 lie on either side of the first boundary, and 0.04 and 0.0 show that the last
    // section holds down to the very bottom.
    const Case cases[] = {{1.0f, 0},  {0.83f, 0}, {0.80f, 1}, {0.65f, 2}, {0.5f, 3},
                          {0.39f, 4}, {0.2f, 5},  {0.06f, 6}, {0.04f, 7}, {0.0f, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(RummyHelpScript::sectionAt(c.position), c.section) << c.position;
    // Each section's own start lights it.
    for (int k = 0; k < RummyHelpScript::kSections; ++k)
        EXPECT_EQ(RummyHelpScript::sectionAt(RummyHelpScript::kDragPos[static_cast<std::size_t>(k)]), k) << k;
}

class RummyHelpScroll : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Node& root = engine.createRoot("Help");
        RummyHelpScript::build(root);
        help = root.getComponent<RummyHelpScript>();
        page = engine.find("Help/Page")->getComponent<engine::ScrollList>();
    }
    // Runs whole frames of a sixtieth of a second until their sum reaches the given time, so 0.2
    // takes about twelve frames and an animation passes through its middle positions.
    void step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine.step(1.0f / 60);
    }
    std::string heading() const { return engine.find("Help/Section")->getComponent<engine::Text>()->text(); }

    // The clock stands before the engine because members are built in this order and the engine
    // takes the clock in its constructor.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyHelpScript* help = nullptr;
    engine::ScrollList* page = nullptr;
};

TEST_F(RummyHelpScroll, AJumpLightsItsButtonAtOnceAndTheColumnFollowsThePageOnlyAfterIt) {
    ASSERT_TRUE(help && page);
    EXPECT_FLOAT_EQ(page->verticalPosition(), 1);
    help->SmoothTransition(3);
    EXPECT_EQ(help->section(), 3);
    // Stops partway, so that the page is still above its goal of 0.488; the next 0.4 seconds let
    // it arrive.
    step(0.2f);
    EXPECT_GT(page->verticalPosition(), 0.488f) << "still on its way";
    EXPECT_EQ(help->section(), 3) << "the moving page does not move the selection";
    step(0.4f);
    EXPECT_NEAR(page->verticalPosition(), 0.488f, 0.001f);
    EXPECT_EQ(help->section(), 3);

    // Dragged by the player, the selection follows the page.
    engine::Input input{engine};
    const engine::Vec2 at = engine.find("Help/Page")->position().xy();
    help->SmoothTransition(0);
    step(0.6f);
    input.pointerDown(0, input.toScreen(at));
    // A fifth of the page's range down: into the second section.
    const float fifth = page->range().y / 5;
    // The pointer moves up by a fifth of the range, which takes the position from 1 to about 0.8,
    // and 0.80 belongs to section 1.
    input.pointerMove(0, input.toScreen({at.x, at.y + fifth / 2}));
    input.pointerMove(0, input.toScreen({at.x, at.y + fifth}));
    input.pointerUp(0, input.toScreen({at.x, at.y + fifth}));
    EXPECT_EQ(help->section(), 1) << page->verticalPosition();
    page->setVerticalPosition(0.06f);
    EXPECT_EQ(help->section(), 6);
    EXPECT_EQ(heading(), "Section 6") << "the heading names it";
    page->setVerticalPosition(0.9f);
    EXPECT_EQ(help->section(), 0);

    // A jump outside the sections goes to the top.
    help->SmoothTransition(12);
    // Sections end at 7, so 12 names none of them.
    step(0.6f);
    EXPECT_FLOAT_EQ(page->verticalPosition(), 1);
    EXPECT_EQ(help->section(), 0);
}

// Closing the help tells how it was closed, and hands back once to whoever opened it.
TEST_F(RummyHelpScroll, ClosingTracksTheWayItWasClosedAndRunsTheOpenersHookOnce) {
    ASSERT_TRUE(help);
    shell::ControllerServices& services = shell::ControllerServices::instance();
    std::vector<CommonLibrary::TrackingEvent> events;
    // The services are shared by the whole process and this hook refers to a local list, so it has
    // to be cleared before the test ends.
    services.trackAction = [&](const CommonLibrary::TrackingEvent& e) { events.push_back(e); };
    int handedBack = 0;
    struct Case {
        void (RummyHelpScript::*close)();
        const char* type;
    };
    for (const Case& c : {Case{&RummyHelpScript::removingFromBackKey, "BackKey"},
                          Case{&RummyHelpScript::removingFromCloseButton, "CloseButton"}}) {
        SCOPED_TRACE(c.type);
        help->showPopup(0);
        step(1);
        help->onHide = [&] { ++handedBack; };
        // Drops whatever opening the popup tracked, so that the single event expected below comes
        // from the closing.
        events.clear();
        (help->*c.close)();
        step(1);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "RummyInfoClosed");
        EXPECT_EQ(events[0].st3, c.type);
        EXPECT_EQ(events[0].value, "0") << "no account details";
    }
    // One call for each of the two closings; a hook that ran twice for one of them would push the
    // total past two.
    EXPECT_EQ(handedBack, 2);
    services.trackAction = nullptr;
}

}  // namespace
}  // namespace rummy
