#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/Object.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/assets/Loader.h"
#include "shell/assets/LoaderExceptionHandlers.h"

namespace shell {

class AssetLoadingScreen;

// The application's template loader: one load request per asset category, a load status per
// bundle, a download status per bundle kept in local storage across runs, progress for the
// caller and the loading screen, tracking events of downloads, and failure popups. One instance;
// a second one removes itself.
class GameLoader : public Loader {
  public:
    using Cat = GameLoaderConstants::GameAssetCategory;
    using LoadStatus = GameLoaderConstants::LoadStatus;
    using ProgressActionType = GameLoaderConstants::ProgressActionType;
    using DownloadPrefStatus = GameLoaderConstants::DownloadPrefStatus;
    using ProgressAction = std::function<void(ProgressActionType type, float progress)>;
    using CompleteAction = std::function<void(Cat category, LoadStatus status)>;

    static constexpr const char* kUnknownCategory =
        "Error ! Asset Category not known to GameLoader::loadAssetsAsync";
    static constexpr const char* kUnknownGame = "Error ! Game not known to GameLoader::loadGameAssetsAsync";

    // Bundles from the app come from <packagedDataFolder>/AssetBundles/Android; downloaded ones
    // are kept in downloadCacheFolder.
    GameLoader(engine::Assets& assets, engine::HttpClient& http, std::filesystem::path packagedDataFolder,
               std::filesystem::path downloadCacheFolder);

    static GameLoader* Instance() { return instance_.get(); }

    // Both the common and the rummy bundle fully loaded.
    bool HasCommonAssetsLoaded() const;
    void initialize(std::function<void(const engine::Bundle*)> onManifestLoaded) override;

    engine::Result<void> loadAssetsAsync(Cat category, ProgressAction progressAction,
                                         CompleteAction completeAction);
    // Game 1 teen patti, 2 rummy, 3 poker.
    engine::Result<void> loadGameAssetsAsync(int gameId, CompleteAction completeAction);
    engine::Result<void> loadRummyAssetBundleAsync(ProgressAction progressAction,
                                                   CompleteAction completeAction);
    engine::Result<void> loadTeenpattiAssetBundleAsync(ProgressAction progressAction,
                                                       CompleteAction completeAction);
    engine::Result<void> loadPokerAssetBundleAsync(ProgressAction progressAction,
                                                   CompleteAction completeAction);
    void SetSourcePath(Cat category);
    void cancelDownload(Cat category);

    void updateDownloadPrefsStatus(Cat category, DownloadPrefStatus status);
    DownloadPrefStatus getDownloadPrefsStatus(Cat category) const;
    LoadStatus loadStatus(std::string_view bundleName) const;
    void _unloadAssets(Cat group, const std::vector<std::string>& prefabList);

    void setLoadingScreen(AssetLoadingScreen* screen);
    AssetLoadingScreen* loadingScreen() const { return _loadingScreen.get(); }
    const GameLoaderConstants& constants() const { return _loaderConst; }
    LoaderExceptionHandlers& exceptionHandlers() { return _exHandlers; }

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    // Whether a template is registered under the listed path with that file name.
    bool registered(const std::vector<std::string>& paths, const std::string& fileName);
    engine::Result<void> _loadGameObjects(Cat category, const std::vector<std::string>& prefabs,
                                          ProgressAction progressAction, CompleteAction completeAction);
    void onBundleProgress(const std::string& bundleName, float progress);
    void onBundleError(const std::string& bundleName);
    void trackDownload(const char* name, Cat category, bool withProgress);
    void showProgress(Cat category, ProgressActionType type, float progress);

    GameLoaderConstants _loaderConst;
    LoaderExceptionHandlers _exHandlers;
    std::map<std::string, LoadStatus, std::less<>> _loadStatusMap;
    std::map<Cat, double> _downloadStartTimes;
    std::map<Cat, ProgressAction> _progressNotificationMap;
    engine::Ref<AssetLoadingScreen> _loadingScreen;
    static inline engine::Ref<GameLoader> instance_;
};

}  // namespace shell
