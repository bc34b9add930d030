#include <gtest/gtest.h>

#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/controller/SplashController.h"
#include "tests/shell/controller/ControllerFixture.h"

namespace shell::testing {
namespace {

using Action = GameLoaderConstants::ProgressActionType;

class SplashControllerTest : public ControllerFixture {
  protected:
    // The design size and the builder for scene 1 must be in place before settle(), because the
    // boot loads scene 1 at once and takes the screen size while doing so.
    SplashController& bootSplash(engine::Vec2 design = {1280, 720}) {
        engine->setDesignSize(design);
        engine->unregisterScene(1);
        engine->registerScene(1, [](engine::Engine& e) { SplashController::build(e); });
        settle();
        auto* splash = dynamic_cast<SplashController*>(ParentController::Instance());
        EXPECT_NE(splash, nullptr);
        return *splash;
    }
    static float bar(const SplashController& s) { return s.parts().progressFillImg->fillAmount(); }
    static std::string message(const SplashController& s) { return s.parts().loadingMessagesTxt->text(); }
};

TEST_F(SplashControllerTest, APortraitPanelStillGivesTheLongerSideAsTheWidth) {
    bootSplash({720, 1280});
    // The longer side counts as the width whichever way the panel is turned. The edges are
    // measured from the centre: -1280 / 2 = -640 on the left and 720 / 2 = 360 at the top.
    EXPECT_EQ(GameData::TOTAL_SCREEN_WIDTH, 1280);
    EXPECT_EQ(GameData::TOTAL_SCREEN_HEIGHT, 720);
    EXPECT_EQ(GameData::LEFT_END, -640);
    EXPECT_EQ(GameData::TOP_END, 360);
}

TEST_F(SplashControllerTest, TheSceneLoadRunsTheGameInitialisationAndTheLaunchEvents) {
    std::vector<std::string> collected;
    // Installed before the boot, since the event goes out during the scene load and would be
    // missed afterwards.
    ControllerServices::instance().trackData = [&](const std::map<std::string, std::string>& record,
                                                   const std::string& path) {
        collected.push_back(record.at("name") + " " + path);
    };
    bootSplash();
    EXPECT_TRUE(base->trackedWebCollector());
    EXPECT_TRUE(GameData::instance().currentConfig().has_value());
    EXPECT_EQ(collected, std::vector<std::string>{"LoadingAssetsFired /cf"});
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back().name, "AppLaunch");
    EXPECT_EQ(tracked.back().st1, "");
}

// The common bundle fills the bar's first half, the rummy bundle the second; download reports
// never move it.
TEST_F(SplashControllerTest, BundleProgressFillsTheBarAndNamesTheStep) {
    SplashController& splash = bootSplash();
    EXPECT_FLOAT_EQ(bar(splash), 0.0f);

    // The first bundle owns half the bar, so 0.4 of it fills 0.4 / 2 = 0.2. The stars follow the
    // fill, to x = 0.2 * 324 = 64.8.
    splash.progressUpdate(Action::k_eLoading, 0.4f);
    EXPECT_FLOAT_EQ(bar(splash), 0.2f);
    EXPECT_EQ(message(splash), "Shuffling Cards");
    EXPECT_EQ(splash.parts().loadingTxt->text(), "Loading");
    EXPECT_FLOAT_EQ(splash.parts().LoadingStars->localPosition().x, 0.2f * 324);

    splash.progressUpdate(Action::k_eDownloading, 0.9f);
    EXPECT_FLOAT_EQ(bar(splash), 0.2f);
    EXPECT_EQ(message(splash), "Shuffling Cards");

    // From here on progress counts for the second half: 0.5 + 0.1 / 2 = 0.55. Without this call
    // 0.1 would move the bar back to 0.05.
    splash.onCommonAssetsLoaded();
    splash.progressUpdate(Action::k_eLoading, 0.1f);
    EXPECT_FLOAT_EQ(bar(splash), 0.55f);
    EXPECT_EQ(message(splash), "Preparing Your Tables");
    EXPECT_EQ(splash.parts().loadingTipTxt->text(), "") << "progress ends the tip";
}

TEST_F(SplashControllerTest, TheMessageFollowsThePercentWithGapsBetweenTheSteps) {
    struct Case {
        float share;
        const char* message;
    };
    // A step ends at 0.2 and the next begins at 0.21, so 0.205 lies in between and has no message;
    // 0.405 and 0.905 are the same case. Values past 1 give no message either.
    for (const Case c :
         {Case{0.0f, ""}, Case{0.01f, "Shuffling Cards"}, Case{0.2f, "Shuffling Cards"}, Case{0.205f, ""},
          Case{0.21f, "Adding Awesomeness"}, Case{0.405f, ""}, Case{0.5f, "Preparing Your Tables"},
          Case{0.8f, "Stacking Chips"}, Case{0.85f, "Connecting to our servers"}, Case{0.905f, ""},
          Case{1.0f, "Validating your login"}, Case{1.2f, ""}}) {
        SCOPED_TRACE(c.share);
        EXPECT_EQ(SplashController::loadingMessage(c.share), c.message);
    }
}

}  // namespace
}  // namespace shell::testing
