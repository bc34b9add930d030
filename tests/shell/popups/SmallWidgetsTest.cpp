/*
 * Adds each small widget to a node, steps the engine and reads back the node or shared setting it
 * changes. Most do their work when they first run and not when they are added, so the step after
 * addComponent is part of each such test; the title parent is checked without one.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Input.h"
#include "shell/popups/DPIUtil.h"
#include "shell/popups/InitScenePrefab.h"
#include "shell/popups/LoadingCircleAnimScript.h"
#include "shell/popups/TitleParent.h"
#include "shell/popups/TopLayerButtonController.h"
#include "tests/shell/popups/PopupFixture.h"

namespace shell {
namespace {

using WidgetsTest = PopupFixture;

TEST_F(WidgetsTest, TheDragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int32_t basePPI;
        // The rows fit 6 * dpi / basePPI, rounded down: 160 gives 6 * 160 / 210 = 4.57, so 4. A
        // base of 0 must give 0 and not divide.
        int32_t want;
    } cases[] = {{420, 210, 12}, {160, 210, 4}, {210, 210, 6}, {420.9f, 210, 12}, {300, 0, 0}};
    for (const auto& c : cases) {
        auto& dpi = engine.createRoot("Dpi").addComponent<DPIUtil>(c.dpi, &input);
        // Set before the first step, which is when the threshold is worked out.
        dpi.basePPI = c.basePPI;
        step();
        EXPECT_EQ(dpi.dragTH, c.want) << c.dpi;
        EXPECT_EQ(input.dragThreshold(), c.want);
    }
}

TEST_F(WidgetsTest, TheLoadingCircleTurnsAtItsRateWhateverTheFrameRate) {
    for (int fps : {20, 60, 144}) {
        auto& circle = engine.createRoot("Circle").addComponent<LoadingCircleAnimScript>();
        step();  // the first frame starts it
        const float before = circle.node().localRotation();
        // Always one simulated second: 20 frames of 0.05 s, or 144 of about 0.0069 s. A turn
        // counted per frame would differ between the rates.
        step(fps, 1.0f / float(fps));
        EXPECT_NEAR(circle.node().localRotation() - before, -500, 0.05) << fps;
    }
}

TEST_F(WidgetsTest, TheTopLayerButtonSitsInTheUpperLeftCornerOfAnyScreen) {
    struct Case {
        engine::Vec2 screen;
        // The places fit a corner at (-640, 360) with an inset of 195 by 55 that shrinks as the
        // screen grows. At 2560 x 1440 it is halved: -640 + 97.5 = -542.5 and 360 - 27.5 = 332.5.
        engine::Vec3 world;
    } cases[] = {
        {{1280, 720}, {-445, 305, 10}},
        {{2560, 1440}, {-542.5f, 332.5f, 10}},
        {{1920, 1080}, {-510, 323.333f, 10}},
    };
    for (const Case& c : cases) {
        platform.setScreen(c.screen, 160);
        // Under a moved parent: the place is in the world, not relative to the parent.
        engine::Node& parent = engine.createRoot("Canvas");
        // Had the place been set relative to this parent, the first row would end at x = -445 +
        // 100 = -345.
        parent.setLocalPosition({100, -50, 0});
        engine::Node& button = parent.addChild("TopLayerButton");
        button.addComponent<TopLayerButtonController>(platform);
        step();
        const engine::Vec3 at = button.position();
        EXPECT_NEAR(at.x, c.world.x, 0.01) << c.screen.x;
        EXPECT_NEAR(at.y, c.world.y, 0.01) << c.screen.x;
        EXPECT_NEAR(at.z, c.world.z, 0.01) << c.screen.x;
        // Only when it first runs.
        platform.setScreen({640, 360}, 160);
        step();
        EXPECT_NEAR(button.position().x, c.world.x, 0.01);
    }
}

TEST_F(WidgetsTest, TheInitObjectCarriesOneHiddenCopyOfTheBuiltInProfileBackground) {
    // Built in: no bundle needs to be loaded for it.
    EXPECT_EQ(*assets.templates().bundleOf(InitScenePrefab::kProfileBG), "");
    engine::Node& boot = engine.createRoot("Boot");
    boot.addComponent<InitScenePrefab>(assets.templates());
    EXPECT_EQ(boot.find(InitScenePrefab::kProfileBG), nullptr) << "made when it first runs";
    // Several frames, so that a copy made on every frame would push the child count above 1.
    step(3);
    ASSERT_EQ(boot.childCount(), 1u);
    engine::Node* copy = boot.find(InitScenePrefab::kProfileBG);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getComponent<engine::Image>(), nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(CommonUtility::errorLog(), "");
}

TEST_F(WidgetsTest, TheTitleShowsTheRunningEdition) {
    for (const char* package :
         {"com.brennick.palvane.playstore", "com.brennick.palvane.ios", "com.other.app"}) {
        // Set before the component is added, since the title is chosen at that point. ShellFixture
        // writes the identifier again in SetUp, so the last value here does not reach the next
        // test.
        GameData::instance().app.packageIdentifier = package;
        engine::Node& root = engine.createRoot("Titles");
        engine::Node& title = root.addChild("Title");
        engine::Node& rummy = root.addChild("TitleRummy");
        root.addComponent<TitleParent>(&title, &rummy);
        const bool isRummy = std::string(package).find("palvane") != std::string::npos;
        EXPECT_EQ(rummy.activeSelf(), isRummy) << package;
        EXPECT_EQ(title.activeSelf(), !isRummy) << package;
    }
}

}  // namespace
}  // namespace shell
