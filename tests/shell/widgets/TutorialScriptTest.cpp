/*
 * Builds tutorial bubbles under a layer node and reads back the sizes, texts and arrow placement
 * that initialisation leaves on their child nodes. A size code scales the background and selects
 * one of three info texts, and the arrow is then placed from the resized background. The tests
 * alter a built bubble before initialising it where they need a different starting layout, since
 * the layout is worked out during that call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/widgets/TutorialScript.h"

namespace shell {
namespace {

// The members depend on each other in declaration order: the engine takes the clock and the layer
// is a root of that engine. Each test gets a fresh set.
class TutorialScriptTest : public ::testing::Test {
  protected:
    // The search starts at the bubble's own node, so bubbles built side by side under one layer do
    // not get mixed up.
    engine::Node& part(const TutorialScript& bubble, const char* name) {
        engine::Node* n = bubble.node().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    std::string textOf(const TutorialScript& bubble, const char* name) {
        return part(bubble, name).getComponent<engine::Text>()->text();
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node& layer = engine.createRoot("Layer");
};

TEST_F(TutorialScriptTest, ThePotHintFillsTheLargeBubbleWithItsArrowAtTheUpperLeft) {
    TutorialScript& hint = TutorialScript::addPotHint(layer);
    EXPECT_EQ(hint.node().parent(), &layer);
    EXPECT_EQ(hint.node().localPosition(), (engine::Vec3{200, 200, 0}));
    engine::Node& background = *hint.node().child(0);
    // The design background is 300 by 120 and this size multiplies it by 1.2.
    EXPECT_EQ(background.sizeDelta(), (engine::Vec2{360, 144}));
    EXPECT_EQ(hint.infoTextName, "InfoText2");
    EXPECT_TRUE(part(hint, "InfoText2").activeSelf());
    EXPECT_EQ(textOf(hint, "InfoText2"), TutorialScript::kPotHint);
    // Without a header the info text stays at the centre height.
    EXPECT_EQ(part(hint, "InfoText2").localPosition().y, 0);
    // Texts that are not in use are both hidden and emptied, so no design placeholder remains in
    // them.
    for (const char* unused : {"HeaderText", "InfoText1", "InfoText3"}) {
        EXPECT_FALSE(part(hint, unused).activeSelf()) << unused;
        EXPECT_EQ(textOf(hint, unused), "") << unused;
    }
    engine::Node& arrow = part(hint, "Arrow");
    EXPECT_EQ(hint.arrowIndex, static_cast<int32_t>(arrow.siblingIndex()));
    EXPECT_FLOAT_EQ(arrow.localRotation(), 270);
    // The enlarged background reaches 180 to the left and 72 up; the arrow stands 10 inside the
    // left edge and 50 below the top, at (-170, 22).
    EXPECT_EQ(arrow.localPosition(), (engine::Vec3{-180 + 10, 72 - 50, 0}));
}

// The background moved off the centre and the arrow already turned and lifted, as another
// design of the bubble might have them: the layout follows the background, the turn adds up and
// the arrow keeps its depth.
TEST_F(TutorialScriptTest, AHeaderTakesTheTopAndPushesTheInfoDown) {
    TutorialScript& bubble = TutorialScript::build(layer);
    // These changes come before initTutorial, which reads the background's position and the
    // arrow's turn and depth as its starting point.
    bubble.node().child(0)->setLocalPosition({5, -8, 0});
    engine::Node& arrow = part(bubble, "Arrow");
    arrow.setLocalRotation(10);
    arrow.setLocalPosition({0, 0, 2});
    bubble.initTutorial("Your turn", "Pick a card", TutorialScript::ArrowPointer::Top,
                        TutorialScript::ArrowPosition::Right, TutorialScript::SIZE_XTRA_LARGE);
    // Factor 1.4 turns 300 by 120 into 420 by 168, so the half sizes used below are 210 and 84.
    EXPECT_EQ(bubble.node().child(0)->sizeDelta(), (engine::Vec2{420, 168}));
    engine::Node& header = part(bubble, "HeaderText");
    EXPECT_TRUE(header.activeSelf());
    EXPECT_EQ(textOf(bubble, "HeaderText"), "Your turn");
    EXPECT_FLOAT_EQ(header.localPosition().y, -8 + 84 - 1.5f * header.sizeDelta().y);
    EXPECT_TRUE(part(bubble, "InfoText3").activeSelf());
    EXPECT_EQ(textOf(bubble, "InfoText3"), "Pick a card");
    EXPECT_FLOAT_EQ(part(bubble, "InfoText3").localPosition().y, -10);
    EXPECT_FALSE(part(bubble, "InfoText1").activeSelf());
    // Pointing from the top adds 180 to the 10 already there.
    EXPECT_FLOAT_EQ(arrow.localRotation(), 190);
    // 10 below the top edge, 70 left of the right end.
    EXPECT_EQ(arrow.localPosition(), (engine::Vec3{5 + 210 - 70, -8 + 84 - 10, 2}));
}

TEST_F(TutorialScriptTest, ASizeWithoutADesignKeepsTheBackgroundAndTheFirstInfoText) {
    // These values lie just outside the known sizes 1 to 3, one on each side.
    for (int32_t size : {0, 4}) {
        TutorialScript& bubble = TutorialScript::build(layer);
        bubble.initTutorial("Tap here", TutorialScript::ArrowPointer::Bottom,
                            TutorialScript::ArrowPosition::Center, size);
        EXPECT_EQ(bubble.node().child(0)->sizeDelta(), (engine::Vec2{300, 120})) << size;
        EXPECT_EQ(bubble.infoTextName, "InfoText1") << size;
        EXPECT_EQ(textOf(bubble, "InfoText1"), "Tap here") << size;
        // The unscaled background ends at -60, and the arrow sits 12 above that edge, centred.
        EXPECT_EQ(part(bubble, "Arrow").localPosition(), (engine::Vec3{0, -60 + 12, 0})) << size;
    }
}

}  // namespace
}  // namespace shell
