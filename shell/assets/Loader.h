#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Result.h"
#include "shell/assets/AssetBundleManager.h"

namespace engine {
class Assets;
class Bundle;
class HttpClient;
class Node;
}  // namespace engine

namespace shell {

// Loads named templates from one bundle and keeps them by file name (the last path component),
// so "Prefabs/Common/chatWindow" and "chatWindow" reach the same template. Entries finish on
// later frames, in whatever order their bundle arrives; loaded templates stay for the process.
class Loader : public engine::Component {
  public:
    struct AssetInfo {
        std::string _assetBundleName;
        std::string _assetName;
        std::string _assetPath;
        std::shared_ptr<AssetBundleManager::AssetLoadOperation> _operation;
        const std::string& BundleName() const { return _assetBundleName; }
        const std::string& AssetName() const { return _assetName; }
    };
    using AssetLoadedAction = std::function<void(const std::string& name, bool loaded)>;
    using LoadingCompleteAction = std::function<void(const std::string& bundleName)>;
    using ProgressUpdateAction = std::function<void(float fraction)>;

    static constexpr const char* kLoadingInProgress =
        "Loading in progress for this assetbundle. Try after the loading completes";

    Loader(engine::Assets& assets, engine::HttpClient& http, std::filesystem::path packagedDataFolder,
           std::filesystem::path downloadCacheFolder);

    // Opens the bundle catalogue, then calls onManifestLoaded with it (null when it failed).
    virtual void initialize(std::function<void(const engine::Bundle*)> onManifestLoaded);

    // Fails while the bundle has a load pending.
    engine::Result<void> loadGameObjectsAsync(const std::string& bundleName,
                                              const std::vector<std::string>& assetNames,
                                              AssetLoadedAction assetLoadedAction,
                                              LoadingCompleteAction onLoadingComplete,
                                              ProgressUpdateAction progressUpdate);
    // The registered path of a loaded template, looked up by the name's file name; none when it
    // was never loaded. shouldRemove forgets the entry.
    std::optional<std::string> GetLoadedGameObject(std::string_view name, bool shouldRemove = false);
    // Builds a loaded template under parent (a new root when null).
    engine::Result<engine::Node*> instantiate(std::string_view name, engine::Node* parent);
    // By exactly this name, without taking the file name.
    bool checkIfObjPresent(std::string_view objname) const;
    bool IsLoading() const { return !_pendingGameObjectsMap.empty(); }
    bool isPending(std::string_view bundleName) const;
    void clearPendingLoads(const std::string& assetBundleName);
    // Only bundles whose name contains "resources" release templates.
    void unloadGameObjectsAsync(const std::string& bundleName, const std::vector<std::string>& assetNames);

    AssetBundleManager& bundleManager() { return manager_; }
    engine::Assets& assets() { return assets_; }

  protected:
    void update(float dt) override;

  private:
    struct Pending {
        std::size_t count = 0;
        std::vector<AssetInfo> entries;
        AssetLoadedAction assetLoaded;
        LoadingCompleteAction complete;
        ProgressUpdateAction progress;
    };
    void stepPending(const std::string& bundleName);

    engine::Assets& assets_;
    AssetBundleManager manager_;
    std::map<std::string, Pending, std::less<>> _pendingGameObjectsMap;
    std::map<std::string, std::string, std::less<>> _loadedGameObjects;
};

}  // namespace shell
