/*
 * Turns a request for an asset category into a base location, a bundle name and a list of
 * templates, hands these to the base Loader, and keeps the books as the answers come back. The
 * load methods first point the bundle manager at the packaged folder or the asset server, then
 * meet in _loadGameObjects. Download progress arrives from the bundle manager through
 * onBundleProgress, template progress through a callback of the load itself. Completion, a bundle
 * error and a cancel each set the bundle's load status and drop its progress entry, so that a
 * later load can start afresh.
 */
#include "shell/assets/GameLoader.h"

#include <charconv>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "shell/ShellHooks.h"
#include "shell/assets/AssetLoadingContent.h"
#include "shell/assets/AssetLoadingScreen.h"
#include "shell/popups/PopupLayer.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

namespace {

using Cat = GameLoaderConstants::GameAssetCategory;

// Plain decimal, no grouping and no exponent.
std::string plainNumber(double v) {
    char buf[64];
    // Without a precision this gives the shortest digits that read back as the same number: 1.5
    // becomes "1.5". A text longer than the buffer makes to_chars fail, and the result is then
    // "0".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

// Categories 3 to 7: the game and help bundles past the splash.
bool showsLoadingScreen(Cat cat) {
    // Relies on the numeric values of the enumerators. Renumbering a category also changes whether
    // its started and downloaded events are sent, since updateDownloadPrefsStatus asks here too.
    const auto v = static_cast<int32_t>(cat);
    return v >= 3 && v <= 7;
}

// Null without a screen, and also before the screen's first setup(), which makes the content view;
// callers need just this one test.
AssetLoadingContent* contentOf(const engine::Ref<AssetLoadingScreen>& screen) {
    return screen ? screen->ContentView() : nullptr;
}

}  // namespace

GameLoader::GameLoader(engine::Assets& assets, engine::HttpClient& http,
                       std::filesystem::path packagedDataFolder, std::filesystem::path downloadCacheFolder)
    : Loader(assets, http, std::move(packagedDataFolder), std::move(downloadCacheFolder)) {}

void GameLoader::awake() {
    // A duplicate leaves before it takes the instance slot or registers callbacks.
    if (instance_ && instance_.get() != this) {
        destroy();
        return;
    }
    instance_ = this;
    bundleManager().RegisterCallbacks(
        [this](const std::string& bundle, float progress, float) { onBundleProgress(bundle, progress); },
        [this](const std::string& bundle) { onBundleError(bundle); });
}

void GameLoader::onDestroy() {
    // The test keeps a duplicate that removes itself from emptying the slot of the loader that
    // stays.
    if (instance_.get() == this)
        instance_.reset();
}

void GameLoader::setLoadingScreen(AssetLoadingScreen* screen) {
    _loadingScreen = screen;
}

bool GameLoader::HasCommonAssetsLoaded() const {
    // A partially loaded bundle does not count.
    return loadStatus(GameLoaderConstants::kCommonAssetBundleName) == LoadStatus::k_eLoaded &&
           loadStatus(GameLoaderConstants::kRummyAssetBundleName) == LoadStatus::k_eLoaded;
}

GameLoader::LoadStatus GameLoader::loadStatus(std::string_view bundleName) const {
    // A bundle never asked for has no entry and reads as not loaded.
    auto it = _loadStatusMap.find(bundleName);
    return it == _loadStatusMap.end() ? LoadStatus::k_eNotLoaded : it->second;
}

void GameLoader::initialize(std::function<void(const engine::Bundle*)> onManifestLoaded) {
    // Set before the base class starts, because the bundle manager opens its catalogue from
    // whichever base location is current.
    bundleManager().SetSourceAssetBundleDirectory(GameLoaderConstants::kPackagedBundleFolder);
    Loader::initialize(std::move(onManifestLoaded));
}

// The bundle manager has a single base location for all bundles, so it has to be set anew before
// each load rather than once per category.
void GameLoader::SetSourcePath(Cat category) {
    if (GameLoaderConstants::isAssetBundlePackaged(category))
        bundleManager().SetSourceAssetBundleDirectory(GameLoaderConstants::kPackagedBundleFolder);
    else
        bundleManager().SetSourceAssetBundleURL(_loaderConst.kAssetBundleURL);
}

engine::Result<void> GameLoader::loadAssetsAsync(Cat category, ProgressAction progressAction,
                                                 CompleteAction completeAction) {
    bundleManager().SetSourceAssetBundleURL(_loaderConst.kAssetBundleURL);
    const auto value = static_cast<int32_t>(category);
    // Refused before the value is used to look up a source or a prefab list; neither callback is
    // called.
    if (value < 1 || value > 7)
        return engine::fail(kUnknownCategory);
    SetSourcePath(category);
    return _loadGameObjects(category, _loaderConst.prefabList(category), std::move(progressAction),
                            std::move(completeAction));
}

engine::Result<void> GameLoader::loadGameAssetsAsync(int gameId, CompleteAction completeAction) {
    switch (gameId) {
        case 1:
            // The empty progress action means that no entry goes into _progressNotificationMap, so
            // the caller hears only of completion.
            return loadTeenpattiAssetBundleAsync({}, std::move(completeAction));
        case 2:
            return loadRummyAssetBundleAsync({}, std::move(completeAction));
        case 3:
            return loadPokerAssetBundleAsync({}, std::move(completeAction));
        default:
            return engine::fail(kUnknownGame);
    }
}

engine::Result<void> GameLoader::loadRummyAssetBundleAsync(ProgressAction progressAction,
                                                           CompleteAction completeAction) {
    // Goes straight to the packaged folder without asking isAssetBundlePackaged, as the teen patti
    // and poker loads do.
    bundleManager().SetSourceAssetBundleDirectory(GameLoaderConstants::kPackagedBundleFolder);
    return _loadGameObjects(Cat::k_eRummyAssets, _loaderConst.RummyPrefabList, std::move(progressAction),
                            std::move(completeAction));
}

engine::Result<void> GameLoader::loadTeenpattiAssetBundleAsync(ProgressAction progressAction,
                                                               CompleteAction completeAction) {
    bundleManager().SetSourceAssetBundleDirectory(GameLoaderConstants::kPackagedBundleFolder);
    return _loadGameObjects(Cat::k_eTeenpattiAssets, _loaderConst.TeenpattiPrefabList,
                            std::move(progressAction), std::move(completeAction));
}

engine::Result<void> GameLoader::loadPokerAssetBundleAsync(ProgressAction progressAction,
                                                           CompleteAction completeAction) {
    bundleManager().SetSourceAssetBundleDirectory(GameLoaderConstants::kPackagedBundleFolder);
    return _loadGameObjects(Cat::k_ePokerAssets, _loaderConst.PokerPrefabList, std::move(progressAction),
                            std::move(completeAction));
}

void GameLoader::showProgress(Cat category, ProgressActionType type, float progress) {
    if (AssetLoadingContent* content = contentOf(_loadingScreen))
        content->setProgress(category, type, GameLoaderConstants::getLoadingMessage(type, category), progress,
                             0);
}

// The first path with that file name decides; when it has no template, later paths of the same
// name are not tried.
bool GameLoader::registered(const std::vector<std::string>& paths, const std::string& fileName) {
    for (const auto& path : paths)
        if (engine::Templates::fileName(path) == fileName)
            return assets().templates().has(path);
    return false;
}

engine::Result<void> GameLoader::_loadGameObjects(Cat category, const std::vector<std::string>& prefabs,
                                                  ProgressAction progressAction,
                                                  CompleteAction completeAction) {
    const std::string bundle = GameLoaderConstants::getAssetGroupName(category);
    // A loaded bundle is answered at once, before this call returns: progress 1, then completion.
    // Nothing is stored or tracked. A partially loaded bundle does not stop here and is loaded
    // again.
    if (loadStatus(bundle) == LoadStatus::k_eLoaded) {
        if (progressAction)
            progressAction(ProgressActionType::k_eLoading, 1.0f);
        if (completeAction)
            completeAction(category, LoadStatus::k_eLoaded);
        return {};
    }
    // Read before the next line overwrites it with "attempted". For a help bundle completed in an
    // earlier run, noted still says completed and the screen opens with the loading message; read
    // afterwards, it would say downloading each time.
    const DownloadPrefStatus noted = getDownloadPrefsStatus(category);
    updateDownloadPrefsStatus(category, DownloadPrefStatus::k_eDownloadAttempted);
    _loadStatusMap[bundle] = LoadStatus::k_eLoading;
    _downloadStartTimes[category] = engine().timeSinceStart();

    if (progressAction) {
        if (_progressNotificationMap.count(category))
            return engine::fail("a load of " + bundle + " with progress is under way already");
        // Lets onBundleProgress find the caller by category. The entry must go when the load ends,
        // or the next load of the category with progress would be refused.
        _progressNotificationMap[category] = progressAction;
    }

    if (showsLoadingScreen(category)) {
        ProgressActionType type = ProgressActionType::k_eLoading;
        if (GameLoaderConstants::isHelpCategory(category) &&
            noted != DownloadPrefStatus::k_eDownloadCompleted)
            type = ProgressActionType::k_eDownloading;
        // setup() has to come before contentOf(), since on the first load it makes the content
        // view whose metric is reset and whose progress is set to 0 below.
        if (AssetLoadingScreen* screen = _loadingScreen.get())
            screen->setup();
        if (PopupLayer* layer = PopupLayer::Instance())
            layer->enableAssetLoading(true);
        if (AssetLoadingContent* content = contentOf(_loadingScreen))
            content->resetDownloadMetric(category);
        showProgress(category, type, 0);
    }

    // Shared by the template callback, which counts, and the completion callback, which reads the
    // count; both can run after this function has returned.
    auto failures = std::make_shared<int>(0);
    engine::Ref<GameLoader> self(this);
    return loadGameObjectsAsync(
        bundle, prefabs,
        [self, failures, bundle, prefabs](const std::string& name, bool loaded) {
            // A piece made in code has no template, unless one was registered for it.
            if (loaded || !self ||
                (GameLoaderConstants::madeInCode(name) && !self->registered(prefabs, name)))
                return;
            // One missing template does not stop the load; it only turns the final status into
            // partially loaded.
            ++*failures;
            CommonUtility::setWarningLog("GameLoader : " + bundle + " has no template " + name);
        },
        [self, category, failures, completeAction](const std::string& bundleName) {
            if (!self)
                return;
            if (PopupLayer* layer = PopupLayer::Instance())
                layer->enableAssetLoading(false);
            const LoadStatus status = *failures == 0 ? LoadStatus::k_eLoaded : LoadStatus::k_ePartiallyLoaded;
            // Status and progress entry are settled before the caller is told, so that
            // completeAction sees the new status and may start another load of this category with
            // progress.
            self->_loadStatusMap[bundleName] = status;
            self->_progressNotificationMap.erase(category);
            if (completeAction)
                completeAction(category, status);
            // Tested again because completeAction is the caller's code and may have destroyed the
            // loader.
            if (!self)
                return;
            if (AssetLoadingContent* content = contentOf(self->_loadingScreen))
                content->onCompleteLoading(category);
            // Still needs the start time noted at the beginning of the load, from which the
            // "AssetsDownloaded" event takes its duration.
            self->updateDownloadPrefsStatus(category, DownloadPrefStatus::k_eDownloadCompleted);
        },
        [self, category, progressAction](float fraction) {
            if (!self)
                return;
            if (showsLoadingScreen(category))
                self->showProgress(category, ProgressActionType::k_eLoading, fraction);
            // The same callback also gets download progress from onBundleProgress; the type tells
            // the two apart.
            if (progressAction)
                progressAction(ProgressActionType::k_eLoading, fraction);
        });
}

void GameLoader::onBundleProgress(const std::string& bundleName, float progress) {
    Cat category;
    try {
        // Throws for a name that belongs to no category; such a bundle has no caller or message to
        // report to.
        category = GameLoaderConstants::getAssetCategory(bundleName);
    } catch (const std::invalid_argument&) {
        return;
    }
    // A packaged bundle is not downloaded, so its progress must not appear under the downloading
    // message.
    if (GameLoaderConstants::isAssetBundlePackaged(category))
        return;
    if (auto it = _progressNotificationMap.find(category); it != _progressNotificationMap.end() && it->second)
        it->second(ProgressActionType::k_eDownloading, progress);
    showProgress(category, ProgressActionType::k_eDownloading, progress);
}

// Puts the bundle back to a state from which it can be requested again, and only then tracks the
// failure and passes it to the exception handlers. The stored download status is left as it is.
void GameLoader::onBundleError(const std::string& bundleName) {
    Cat category;
    try {
        category = GameLoaderConstants::getAssetCategory(bundleName);
    } catch (const std::invalid_argument&) {
        // Without a category there is no screen, status or popup to update, so the error is only
        // logged.
        CommonUtility::setErrorLog("Error downloading " + bundleName);
        return;
    }
    if (PopupLayer* layer = PopupLayer::Instance())
        layer->enableAssetLoading(false);
    if (AssetLoadingContent* content = contentOf(_loadingScreen))
        content->onCompleteLoading(category);
    // Otherwise the bundle would go on reading as loading after its download failed.
    _loadStatusMap[bundleName] = LoadStatus::k_eNotLoaded;
    clearPendingLoads(bundleName);
    // A retry may register its progress callback again.
    _progressNotificationMap.erase(category);
    trackDownload("AssetsFailed", category, true);
    auto handled = _exHandlers.handleException(category, "Error downloading " + bundleName);
    if (!handled)
        CommonUtility::setErrorLog(handled.error());
}

// Like a failed download, but at the user's wish: the screen is hidden and no exception handler
// runs.
void GameLoader::cancelDownload(Cat category) {
    const std::string bundle = GameLoaderConstants::getAssetGroupName(category);
    bundleManager().CancelDownload(bundle);
    _loadStatusMap[bundle] = LoadStatus::k_eNotLoaded;
    clearPendingLoads(bundle);
    _progressNotificationMap.erase(category);
    trackDownload("DownloadCancelled", category, true);
    if (AssetLoadingScreen* screen = _loadingScreen.get())
        screen->hide();
}

// st1 is the bundle's full size and st3 its name. With progress, st2 is the size downloaded so far
// and value the milliseconds since the load began; without it, both keep their defaults.
void GameLoader::trackDownload(const char* name, Cat category, bool withProgress) {
    const std::string bundle = GameLoaderConstants::getAssetGroupName(category);
    TrackingEvent event;
    event.name = name;
    event.st1 = plainNumber(bundleManager().GetAssetSize(bundle));
    event.st3 = bundle;
    if (withProgress) {
        event.st2 = plainNumber(bundleManager().GetDownloadedAssetSize(bundle));
        // A category with no noted start counts from now, which gives a duration of about 0 rather
        // than the time since the engine started.
        double start = engine().timeSinceStart();
        if (auto it = _downloadStartTimes.find(category); it != _downloadStartTimes.end())
            start = it->second;
        // Halves go to the even neighbour.
        const double ms = std::nearbyint((engine().timeSinceStart() - start) * 1000.0);
        // The cast drops the decimals that to_string would add to a double. A start at 2.0 s and
        // an end at 2.0625 s make 62.5 ms, sent as "62".
        event.value = std::to_string(static_cast<long long>(ms));
    }
    ShellHooks::instance().track(event);
}

void GameLoader::updateDownloadPrefsStatus(Cat category, DownloadPrefStatus status) {
    const std::string bundle = GameLoaderConstants::getAssetGroupName(category);
    // Events go out before the new status is stored, because "AssetsStarted" depends on the old
    // one: a bundle already completed is not reported as started again. Categories outside 3 to 7
    // are stored without an event.
    if (showsLoadingScreen(category)) {
        if (status == DownloadPrefStatus::k_eDownloadCompleted)
            trackDownload("AssetsDownloaded", category, true);
        else if (status == DownloadPrefStatus::k_eDownloadAttempted &&
                 getDownloadPrefsStatus(category) != DownloadPrefStatus::k_eDownloadCompleted)
            trackDownload("AssetsStarted", category, false);
    }
    LocalStorageUtility::storeLocally(GameLoaderConstants::downloadPrefsKey(bundle),
                                      static_cast<int32_t>(status));
}

GameLoader::DownloadPrefStatus GameLoader::getDownloadPrefsStatus(Cat category) const {
    const int32_t v = LocalStorageUtility::getIntValue(
        GameLoaderConstants::downloadPrefsKey(GameLoaderConstants::getAssetGroupName(category)));
    // The number comes from local storage and may be anything; a value such as 3 reads as not
    // attempted instead of being cast to an enumerator that does not exist.
    if (v < 0 || v > 2)
        return DownloadPrefStatus::k_eDownloadNotAttempted;
    return static_cast<DownloadPrefStatus>(v);
}

void GameLoader::_unloadAssets(Cat group, const std::vector<std::string>& prefabList) {
    const std::string bundle = GameLoaderConstants::getAssetGroupName(group);
    unloadGameObjectsAsync(bundle, prefabList);
    // Makes the next request load the templates again instead of being answered at once as loaded.
    // The stored download status stays.
    _loadStatusMap[bundle] = LoadStatus::k_eNotLoaded;
}

}  // namespace shell
