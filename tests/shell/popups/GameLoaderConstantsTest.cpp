/*
 * Pins the loader's tables and text: which templates each category lists, how categories map to
 * bundle names, and which message a step shows. The first two tests need no setup, while the
 * message test uses stored preferences, because one message is shown once per install.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/Templates.h"
#include "shell/assets/GameLoaderConstants.h"
#include "tests/shell/PrefsFixture.h"

namespace shell {
namespace {

using Cat = GameLoaderConstants::GameAssetCategory;
using Action = GameLoaderConstants::ProgressActionType;

// The sizes add up to 134, and as many distinct file names must remain once folders are stripped.
// Loaded templates are looked up by file name, so two paths ending in the same name would clash
// even across categories. Adding a template means changing its row and the total.
TEST(GameLoaderConstants, ListsHoldEveryTemplateOnceUnderADistinctFileName) {
    const GameLoaderConstants c;
    const struct {
        Cat cat;
        std::size_t size;
    } sizes[] = {{Cat::k_eCommonAssets, 67},       {Cat::k_eRummyAssets, 32},
                 {Cat::k_eRummyHelpAssets, 1},     {Cat::k_eTeenpattiAssets, 19},
                 {Cat::k_eTeenpattiHelpAssets, 1}, {Cat::k_ePokerAssets, 13},
                 {Cat::k_ePokerHelpAssets, 1}};
    std::set<std::string> fileNames;
    std::size_t total = 0;
    for (const auto& s : sizes) {
        EXPECT_EQ(c.prefabList(s.cat).size(), s.size) << GameLoaderConstants::getAssetGroupName(s.cat);
        for (const auto& path : c.prefabList(s.cat))
            fileNames.insert(std::string(engine::Templates::fileName(path)));
        total += s.size;
    }
    EXPECT_EQ(total, 134u);
    EXPECT_EQ(fileNames.size(), total);
    EXPECT_EQ(c.kAssetBundleURL.substr(0, 8), "https://");
    EXPECT_EQ(c.kAssetBundleURL.substr(c.kAssetBundleURL.size() - 16), "/AssetBundles/v4");
}

TEST(GameLoaderConstants, NamesAndCategoriesMapBothWaysAndRefuseStrangers) {
    // Values 0 to 7 must survive the trip to a name and back; 8, tried below, is the first one
    // refused.
    for (int v = 0; v <= 7; ++v) {
        const auto cat = static_cast<Cat>(v);
        EXPECT_EQ(GameLoaderConstants::getAssetCategory(GameLoaderConstants::getAssetGroupName(cat)), cat);
    }
    EXPECT_EQ(GameLoaderConstants::getAssetGroupName(Cat::k_eTeenpattiHelpAssets), "xjteenpattihelp");
    try {
        (void)GameLoaderConstants::getAssetGroupName(static_cast<Cat>(8));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown Asset Category : 8");
    }
    // Names are matched by exact case: the bundle is called xjcommon, so this spelling is refused.
    try {
        (void)GameLoaderConstants::getAssetCategory("XJCommon");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown GameAsset Group : XJCommon");
    }
    EXPECT_EQ(GameLoaderConstants::downloadPrefsKey("xjpokerhelp"), "Download_xjpokerhelp_status");
}

class LoadingMessage : public PrefsFixture {};

// Asking for the message has a side effect, so the order of these calls matters. The first game
// load uses up the text for the other games too, which is why poker gets an empty string right
// after teenpatti, and the preferences keep it used up after a reopen. Download messages and help
// messages are not limited this way.
TEST_F(LoadingMessage, GameBundlesSayLoadingOncePerInstallAndHelpAlways) {
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eLoading, Cat::k_eTeenpattiAssets),
              "Loading Game Assets");
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eLoading, Cat::k_ePokerAssets), "");
    reopen();
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eLoading, Cat::k_eRummyAssets), "");
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eDownloading, Cat::k_eRummyAssets),
              "Downloading Game Assets");
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eLoading, Cat::k_eRummyHelpAssets),
              "Loading Help Assets");
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eDownloading, Cat::k_ePokerHelpAssets),
              "Downloading Help Assets");
    EXPECT_EQ(GameLoaderConstants::getLoadingMessage(Action::k_eDownloading, Cat::k_eCommonAssets), "");
    EXPECT_THROW(
        (void)GameLoaderConstants::getLoadingMessage(static_cast<Action>(5), Cat::k_eRummyHelpAssets),
        std::invalid_argument);
    EXPECT_THROW((void)GameLoaderConstants::getLoadingMessage(Action::k_eLoading, static_cast<Cat>(-1)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace shell
