/*
 * Loads batches of templates from bundles and remembers the path of each loaded one by its file
 * name. A request registers a batch under its bundle name and starts one operation per asset. Each
 * update first advances the bundle manager, then reports finished operations through the batch's
 * callbacks. Instantiation and lookup read only the recorded paths, so they succeed only after an
 * update has seen the load finish.
 */
#include "shell/assets/Loader.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Templates.h"

namespace shell {

Loader::Loader(engine::Assets& assets, engine::HttpClient& http, std::filesystem::path packagedDataFolder,
               std::filesystem::path downloadCacheFolder)
    : assets_(assets),
      manager_(assets, http, std::move(packagedDataFolder), std::move(downloadCacheFolder)) {}

void Loader::initialize(std::function<void(const engine::Bundle*)> onManifestLoaded) {
    manager_.Initialize(std::move(onManifestLoaded));
}

engine::Result<void> Loader::loadGameObjectsAsync(const std::string& bundleName,
                                                  const std::vector<std::string>& assetNames,
                                                  AssetLoadedAction assetLoadedAction,
                                                  LoadingCompleteAction onLoadingComplete,
                                                  ProgressUpdateAction progressUpdate) {
    // One batch per bundle at a time. A refused request calls none of its callbacks, and the
    // running batch goes on unchanged.
    if (_pendingGameObjectsMap.find(bundleName) != _pendingGameObjectsMap.end())
        return engine::fail(kLoadingInProgress);
    Pending pending;
    pending.count = assetNames.size();
    pending.assetLoaded = std::move(assetLoadedAction);
    pending.complete = std::move(onLoadingComplete);
    pending.progress = std::move(progressUpdate);
    for (const auto& name : assetNames) {
        AssetInfo info;
        info._assetBundleName = bundleName;
        info._assetName = std::string(engine::Templates::fileName(name));
        info._assetPath = name;
        pending.entries.push_back(std::move(info));
    }
    // The batch is stored before any operation starts, so the handles go into the map's entries
    // and not into the moved-from local.
    auto& stored = _pendingGameObjectsMap[bundleName] = std::move(pending);
    for (auto& info : stored.entries)
        info._operation = manager_.LoadAssetAsync(bundleName, info._assetPath);
    return {};
}

void Loader::update(float /*dt*/) {
    manager_.update();
    // The names are copied because callbacks may start or clear batches, which would upset a loop
    // over the map itself.
    std::vector<std::string> bundles;
    for (auto& [name, pending] : _pendingGameObjectsMap)
        bundles.push_back(name);
    for (const auto& name : bundles)
        stepPending(name);
}

// Handles every finished entry in one call. The batch is looked up again each round, since a
// callback may have removed it; in that case its completion is not called.
void Loader::stepPending(const std::string& bundleName) {
    for (;;) {
        auto it = _pendingGameObjectsMap.find(bundleName);
        if (it == _pendingGameObjectsMap.end())
            return;
        Pending& pending = it->second;
        // An entry without an operation counts as finished and is reported as not loaded, so it
        // cannot hold up the batch.
        auto ready = std::find_if(pending.entries.begin(), pending.entries.end(),
                                  [](const AssetInfo& e) { return !e._operation || e._operation->IsDone(); });
        if (ready == pending.entries.end() && !pending.entries.empty())
            return;
        if (ready == pending.entries.end()) {
            // Nothing was asked for: complete at once rather than stay pending for good.
            auto complete = std::move(pending.complete);
            _pendingGameObjectsMap.erase(it);
            if (complete)
                complete(bundleName);
            return;
        }
        AssetInfo info = std::move(*ready);
        pending.entries.erase(ready);
        const std::size_t remaining = pending.entries.size();
        const std::size_t count = pending.count;
        // Callbacks are copied out because they may change the map and leave "pending" dangling.
        // The last entry's batch is erased before they run, so they can request the same bundle
        // again.
        auto assetLoaded = pending.assetLoaded;
        auto progress = pending.progress;
        auto complete = pending.complete;
        if (remaining == 0)
            _pendingGameObjectsMap.erase(it);
        const bool loaded = info._operation && info._operation->asset;
        if (loaded)
            _loadedGameObjects[info._assetName] = *info._operation->asset;
        if (assetLoaded)
            assetLoaded(info._assetName, loaded);
        // Failed entries count too: with 4 assets and 3 remaining, the value is 0.25.
        if (progress && count > 0)
            progress(float(count - remaining) / float(count));
        if (remaining == 0) {
            if (complete)
                complete(bundleName);
            return;
        }
    }
}

// The name is cut to its file name first, so a full path finds the template as well.
std::optional<std::string> Loader::GetLoadedGameObject(std::string_view name, bool shouldRemove) {
    auto it = _loadedGameObjects.find(engine::Templates::fileName(name));
    if (it == _loadedGameObjects.end())
        return std::nullopt;
    std::string path = it->second;
    if (shouldRemove)
        _loadedGameObjects.erase(it);
    return path;
}

engine::Result<engine::Node*> Loader::instantiate(std::string_view name, engine::Node* parent) {
    auto path = GetLoadedGameObject(name);
    if (!path)
        return engine::fail("template " + std::string(name) + " is not loaded");
    return assets_.templates().instantiate(*path, parent);
}

// Compares the name as given, so pass the file name without its folder.
bool Loader::checkIfObjPresent(std::string_view objname) const {
    return _loadedGameObjects.find(objname) != _loadedGameObjects.end();
}

bool Loader::isPending(std::string_view bundleName) const {
    return _pendingGameObjectsMap.find(bundleName) != _pendingGameObjectsMap.end();
}

// Drops the batch without calling its callbacks. Operations already started are not cancelled
// here.
void Loader::clearPendingLoads(const std::string& assetBundleName) {
    _pendingGameObjectsMap.erase(assetBundleName);
}

void Loader::unloadGameObjectsAsync(const std::string& bundleName,
                                    const std::vector<std::string>& assetNames) {
    // For other bundles the recorded paths stay and can still be instantiated.
    if (bundleName.find("resources") == std::string::npos)
        return;
    for (const auto& name : assetNames)
        _loadedGameObjects.erase(std::string(engine::Templates::fileName(name)));
}

}  // namespace shell
