/*
 * Checks the text, warning and cancel button of the asset loading view, first through its plain
 * progress formatter, then on an instance made from the prefab. The table test feeds one download
 * step per row after a chosen wait and connection type, then a loading step that must wipe the
 * result. The last test goes through the loader and the screen's own view, following a cancel to
 * the loader's events and HTTP requests. The connection type is shared process state, so it is
 * cleared after each test.
 */
#include <gtest/gtest.h>

#include "engine/Text.h"
#include "shell/assets/AssetLoadingContent.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/state/DeviceData.h"
#include "tests/shell/popups/ShellFixture.h"

namespace shell {
namespace {

using Cat = GameLoaderConstants::GameAssetCategory;
using Action = GameLoaderConstants::ProgressActionType;

// Trailing zeros are dropped, so 0.125 gives 12.5%, and 0.004 gives .4% with no zero before the
// point. Zero and negative progress give an empty string.
TEST(AssetLoadingContentFormat, PercentHasAtMostTwoDecimalsAndNoLeadingZero) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.5f, "50%"}, {0.1234f, "12.34%"}, {0.004f, ".4%"}, {1.0f, "100%"}, {0.125f, "12.5%"},
                 {0, ""},       {-0.2f, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(AssetLoadingContent::formatProgress(c.progress), c.text) << c.progress;
}

class AssetLoadingContentTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadStartupBundles();
        content = PrefabInstantiator::Instance().getLoadedPrefab<AssetLoadingContent>(nullptr, true);
        ASSERT_NE(content, nullptr);
        // The table below is built around these two values: its waits of 2 and 11 seconds fall on
        // either side of 10, and 0.5 is tested as the exact boundary, where the 2G warning is
        // already gone.
        content->_cancelButtonShowTimeThreshold = 10;
        content->_cancelButtonShowProgressThreshold = 0.5f;
    }
    void TearDown() override {
        DeviceData::instance().connectionType.clear();
        ShellFixture::TearDown();
    }
    std::string warning() const { return content->parts().slowConnectionMsgTxt->text(); }
    bool cancelShown() const { return content->parts().cancelBtnGO->activeSelf(); }
    AssetLoadingContent* content = nullptr;
};

TEST_F(AssetLoadingContentTest, SlowDownloadsWarnAndOfferTheCancelButton) {
    struct Case {
        const char* name;
        Cat cat;
        const char* connection;
        int seconds;
        float progress;
        const char* warning;
        bool cancel;
    } cases[] = {
        {"help download, quick", Cat::k_eRummyHelpAssets, "WIFI", 2, 0.2f, "", true},
        {"help download crawling", Cat::k_eRummyHelpAssets, "WIFI", 11, 0.2f,
         "Very Slow Connection. Please wait...", true},
        {"crawling but nearly done", Cat::k_ePokerAssets, "WIFI", 11, 0.6f, "", false},
        {"game bundle crawling", Cat::k_ePokerAssets, "WIFI", 11, 0.2f,
         "Very Slow Connection. Please wait...", true},
        {"on 2G", Cat::k_ePokerAssets, "Mobile 2G", 2, 0.2f, "Slow Connection. Please wait...", false},
        {"on 2G, past the threshold", Cat::k_ePokerAssets, "2g", 2, 0.5f, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceData::instance().connectionType = c.connection;
        content->resetDownloadMetric(c.cat);
        // Sixty steps make a second, so 11 becomes 660 steps and passes the 10-second threshold
        // while 2 becomes 120 and does not. The metric is reset first so that the wait counts for
        // this row alone.
        step(c.seconds * 60);
        content->setProgress(c.cat, Action::k_eDownloading, "Downloading", c.progress, 0);
        EXPECT_EQ(warning(), c.warning);
        EXPECT_EQ(cancelShown(), c.cancel);
        EXPECT_EQ(content->parts().downloadingMsgTxt->text(), "Downloading");
        if (*c.warning) {
            const engine::Color want = std::string(c.warning).rfind("Very", 0) == 0
                                           ? AssetLoadingContent::badConnColor
                                           : AssetLoadingContent::normalColor;
            EXPECT_EQ(content->parts().slowConnectionMsgTxt->color(), want);
        }
        // A loading step clears the warning and the button.
        content->setProgress(c.cat, Action::k_eLoading, "", 0.7f, 0);
        EXPECT_EQ(warning(), "");
        EXPECT_FALSE(cancelShown());
        content->onCompleteLoading(c.cat);
    }
}

TEST_F(AssetLoadingContentTest, CancelStopsEveryCategoryThatHasAMetric) {
    std::vector<std::string> cancelled;
    serve("xjrummyhelp");
    for (Cat cat : {Cat::k_eTeenpattiHelpAssets, Cat::k_ePokerHelpAssets})
        ASSERT_TRUE(loader->loadAssetsAsync(cat, {}, {}));
    step(2);
    // This is the view the loader reports to, not the fixture's own content, which never hears of
    // these downloads.
    auto* screenContent = screen->ContentView();
    ASSERT_NE(screenContent, nullptr);
    EXPECT_TRUE(screenContent->hasMetric(Cat::k_eTeenpattiHelpAssets));
    EXPECT_TRUE(screenContent->hasMetric(Cat::k_ePokerHelpAssets));
    screenContent->cancelDowload();
    for (const auto& e : events)
        if (e.name == "DownloadCancelled")
            cancelled.push_back(e.st3.value_or(""));
    EXPECT_EQ(cancelled, (std::vector<std::string>{"xjteenpattihelp", "xjpokerhelp"}));
    EXPECT_FALSE(screenContent->hasMetric(Cat::k_ePokerHelpAssets));
    EXPECT_FALSE(loader->IsLoading());
    for (const auto& r : http.requests())
        EXPECT_TRUE(r->cancelled()) << r->url();
}

}  // namespace
}  // namespace shell
