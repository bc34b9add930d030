/*
 * Checks the signal strength indicator against a hand-stepped clock and fake services that keep
 * the tracked events and stored integers. Most tests use a fixture that wires a bare indicator to
 * a tooltip, an image and four named sprites; one builds the whole widget through create instead.
 * A level goes in through setSignalIndicator, and the tests read back the sprite, the hint's
 * visibility, the stored hint count and the events.
 */
#include "table/widgets/SignalStrengthIndicator.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "tests/transport/connection/DispatcherFakes.h"

namespace CommonLibrary {
namespace {

using State = SignalStrengthLogic::SignalStrengthStates;

struct IndicatorFixture : ::testing::Test {
    IndicatorFixture() {
        // The engine owns the nodes and components; the fixture's pointers only refer to them.
        engine::Node& root = engine.createRoot("Table");
        tooltip = &root.addChild("tooltip");
        engine::Node& icon = root.addChild("signal");
        image = &icon.addComponent<engine::Image>();
        indicator = &root.addComponent<SignalStrengthIndicator>(
            services,
            SignalStrengthIndicator::Place{[] { return std::string("55_9001"); }, [] { return 7; }});
        indicator->signalStrengthTooltip = tooltip;
        indicator->signalIndicator = image;
        // The sprites run opposite to the levels: the best level shows signal0 and a lost
        // connection signal3.
        for (int i = 0; i < 4; ++i)
            indicator->signalSprites[i].name = "signal" + std::to_string(i);
        // Needed before any check, because the indicator takes its first state when the engine
        // starts it, not when the component is added.
        engine.step(0);  // start: good, hint hidden
    }
    std::string sprite() const { return image->sprite() ? image->sprite()->name : ""; }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    testing::CallLog calls;
    testing::FakeServices services{calls};
    engine::Node* tooltip = nullptr;
    engine::Image* image = nullptr;
    SignalStrengthIndicator* indicator = nullptr;
};

TEST_F(IndicatorFixture, EachLevelShowsItsImageAndEveryChangeIsTracked) {
    EXPECT_EQ(sprite(), "signal0");
    EXPECT_FALSE(tooltip->activeSelf());
    const std::pair<State, const char*> steps[] = {
        {State::MODERATE, "signal1"}, {State::DISCONNECTED, "signal3"}, {State::GOOD, "signal0"}};
    for (auto [state, name] : steps) {
        indicator->setSignalIndicator(state);
        EXPECT_EQ(sprite(), name);
    }
    // The level is already good, so this fourth call must add no event to the three changes above.
    indicator->setSignalIndicator(State::GOOD);
    const auto changes = services.trackedNamed("SignalStrengthChanged");
    ASSERT_EQ(changes.size(), 3u);
    // The third field holds the old and the new level as numbers: good is 3 and moderate 2, so the
    // first change reads 3_2. The last one, from disconnected to good, reads 0_3.
    EXPECT_EQ(changes[0], (TrackingEvent{"55_9001", "7", "3_2", "SignalStrengthChanged", ""}));
    EXPECT_EQ(changes[2].st3, "0_3");
}

TEST_F(IndicatorFixture, TheHintComesWithTheFirstThreeDropsToPoorOnlyAndHidesAfterTenSeconds) {
    for (int drop = 1; drop <= 4; ++drop) {
        SCOPED_TRACE(drop);
        indicator->setSignalIndicator(State::POOR);
        EXPECT_EQ(tooltip->activeSelf(), drop <= 3);
        // The stored count stops at three: the fourth drop shows nothing and leaves it there.
        EXPECT_EQ(services.getIntValue(SignalStrengthIndicator::TOOLTIP_COUNT_KEY), std::min(drop, 3));
        // 99 steps of 0.1 s make 9.9 s, and the 0.2 s step below brings it to 10.1 s, so rounding
        // in the sum cannot tip either check.
        for (int i = 0; i < 99; ++i)
            engine.step(0.1f);
        EXPECT_EQ(tooltip->activeSelf(), drop <= 3) << "still up just before ten seconds";
        engine.step(0.2f);
        EXPECT_FALSE(tooltip->activeSelf());
        // Back to good, so that the next round's poor level is a change again and not a repeat.
        indicator->setSignalIndicator(State::GOOD);
    }
    EXPECT_EQ(services.trackedNamed("SignalStrengthNUJSeen").size(), 3u);
}

TEST_F(IndicatorFixture, NoSecondHintWhileOneIsShowing) {
    indicator->setSignalIndicator(State::POOR);
    indicator->setSignalIndicator(State::MODERATE);
    // This is a real second drop to poor, but no time has passed since the first hint appeared, so
    // the count stays at one.
    indicator->setSignalIndicator(State::POOR);
    EXPECT_EQ(services.getIntValue(SignalStrengthIndicator::TOOLTIP_COUNT_KEY), 1);
}

// The tables' indicator comes with its hint, which its close button puts away before its time.
TEST(SignalStrengthIndicatorCreate, TheIndicatorComesWithItsHintAndItsCloseButtonHidesIt) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    testing::CallLog calls;
    testing::FakeServices services{calls};
    engine::Node& table = engine.createRoot("Table");
    SignalStrengthIndicator& indicator = SignalStrengthIndicator::create(
        table, {590, -200}, services, {[] { return std::string("55_9001"); }, [] { return 7; }});
    engine.step(0);
    // create puts the hint below the indicator's own node, so this path is part of what is tested.
    engine::Node* hint = table.find("SignalStrengthIndicator/SignalStrengthTooltip");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
    indicator.setSignalIndicator(State::POOR);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(services.getIntValue(SignalStrengthIndicator::TOOLTIP_COUNT_KEY), 1);
    engine::Node* close = hint->find("CloseButton");
    ASSERT_NE(close, nullptr);
    // No engine step follows the press: the hint has to go at once, not at the next frame.
    close->getComponent<engine::Button>()->press();
    EXPECT_FALSE(hint->activeSelf());
}

// Without a hint to show, a drop to poor spends none of the installation's hints and reports
// none as seen.
TEST_F(IndicatorFixture, AHintThatCannotShowIsNeitherCountedNorReportedAsSeen) {
    indicator->signalStrengthTooltip = nullptr;
    indicator->setSignalIndicator(State::POOR);
    EXPECT_EQ(services.getIntValue(SignalStrengthIndicator::TOOLTIP_COUNT_KEY), 0);
    EXPECT_TRUE(services.trackedNamed("SignalStrengthNUJSeen").empty());
    // The level change itself is still reported; only the hint's count and its event are left out.
    EXPECT_EQ(services.trackedNamed("SignalStrengthChanged").size(), 1u);
}

}  // namespace
}  // namespace CommonLibrary
