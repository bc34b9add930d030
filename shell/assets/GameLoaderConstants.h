#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The asset categories with their bundle names, the template list each category loads, the
// address of downloaded bundles and the loading-screen messages. A lookup outside the tables
// is a caller's mistake and throws std::invalid_argument with the reason.
class GameLoaderConstants {
  public:
    enum class GameAssetCategory : int32_t {
        k_eManifest = 0,
        k_eCommonAssets = 1,
        k_eRummyAssets = 2,
        k_eRummyHelpAssets = 3,
        k_eTeenpattiAssets = 4,
        k_eTeenpattiHelpAssets = 5,
        k_ePokerAssets = 6,
        k_ePokerHelpAssets = 7,
    };
    enum class LoadStatus : int32_t {
        k_eNotLoaded = 0,
        k_eLoading = 1,
        k_eLoaded = 2,
        k_ePartiallyLoaded = 3
    };
    enum class ProgressActionType : int32_t { k_eLoading = 0, k_eDownloading = 1 };
    enum class DownloadPrefStatus : int32_t {
        k_eDownloadNotAttempted = 0,
        k_eDownloadAttempted = 1,
        k_eDownloadCompleted = 2,
    };

    static constexpr const char* kAssetBundleManifest = "Android";
    static constexpr const char* kCommonAssetBundleName = "xjcommon";
    static constexpr const char* kRummyAssetBundleName = "xjrummy";
    static constexpr const char* kHelpRummyBundleName = "xjrummyhelp";
    static constexpr const char* kTeenpattiAssetBundleName = "xjteenpatti";
    static constexpr const char* kHelpTeenpattiBundleName = "xjteenpattihelp";
    static constexpr const char* kPokerAssetBundleName = "xjpoker";
    static constexpr const char* kHelpPokerBundleName = "xjpokerhelp";

    // The platform folder: packaged bundles lie in "AssetBundles/" + it, downloaded ones under
    // kAssetBundleURL + "/" + it.
    static constexpr const char* kPlatformFolder = "Android";
    static constexpr const char* kPackagedBundleFolder = "AssetBundles/Android";
    // The asset server that keeps the bundles of this client version (scheme and host); a
    // deployment setting.
    static inline std::string ASSET_SERVER_ORIGIN = "https://assets.kestova.example";

    // {0} is the bundle name.
    static constexpr const char* kDownloadPrefsFormat = "Download_{0}_status";

    static constexpr const char* kMessageLoadingGame = "Loading Game Assets";
    static constexpr const char* kMessageDownloadingGame = "Downloading Game Assets";
    static constexpr const char* kMessageLoadingHelp = "Loading Help Assets";
    static constexpr const char* kMessageDownloadingHelp = "Downloading Help Assets";
    static constexpr const char* kMessages2GConnection = "Slow Connection. Please wait...";
    static constexpr const char* kMessageSlowConnection = "Very Slow Connection. Please wait...";
    // Marks that the first game-bundle load of the install has shown its message.
    static constexpr const char* kSecondLaunchKey = "SecondLaunch";

    GameLoaderConstants();

    std::string kAssetBundleURL;
    std::vector<std::string> HelpTeenpattiPrefabList;
    std::vector<std::string> HelpRummyPrefabList;
    std::vector<std::string> HelpPokerPrefabList;
    std::vector<std::string> CommonPrefabList;
    std::vector<std::string> TeenpattiPrefabList;
    std::vector<std::string> RummyPrefabList;
    std::vector<std::string> PokerPrefabList;

    // Whether a listed template (by file name) is one this client makes in code where it is
    // shown, or has no use for, so that no bundle carries it.
    static bool madeInCode(std::string_view fileName);

    // The list a category loads; throws for the manifest and anything outside 1 to 7.
    const std::vector<std::string>& prefabList(GameAssetCategory category) const;

    static std::string getAssetGroupName(GameAssetCategory cat);
    static GameAssetCategory getAssetCategory(std::string_view groupName);
    static bool isAssetBundlePackaged(GameAssetCategory cat);
    static bool isHelpCategory(GameAssetCategory cat);
    static bool shouldShowProgressPopup(GameAssetCategory cat);
    // "Download_<bundle>_status".
    static std::string downloadPrefsKey(std::string_view bundleName);
    // The message of one loading-screen step. A game bundle's loading message is given once per
    // install: the first call writes "SecondLaunch", and every later one gives empty text.
    static std::string getLoadingMessage(ProgressActionType actionType, GameAssetCategory cat);
};

}  // namespace shell
