#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Assets;
class Bundle;
class HttpClient;
class HttpRequest;
}  // namespace engine

namespace shell {

// Opens bundles with their dependencies from one base location, a packaged folder or the asset
// server, and hands out the templates they own. A bundle from the server is fetched through the
// download cache, keyed by its hash in the catalogue, and checked against that hash before use.
// Progress and errors of bundles in flight are reported once per frame, from update().
class AssetBundleManager {
  public:
    // Completes with the template's registered path, or with nothing when the bundle lacks it.
    struct AssetLoadOperation {
        bool done = false;
        std::optional<std::string> asset;
        bool IsDone() const { return done; }
    };
    using ProgressAction = std::function<void(const std::string& bundleName, float progress, float bytes)>;
    using ErrorAction = std::function<void(const std::string& bundleName)>;

    AssetBundleManager(engine::Assets& assets, engine::HttpClient& http,
                       std::filesystem::path packagedDataFolder, std::filesystem::path downloadCacheFolder);
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    void SetSourceAssetBundleDirectory(const std::string& relativePath);
    void SetSourceAssetBundleURL(const std::string& absolutePath);
    const std::string& baseLocation() const { return base_; }
    bool sourceIsRemote() const { return remote_; }

    // Opens the catalogue bundle "Android" from the base location; done gets it, or null.
    void Initialize(std::function<void(const engine::Bundle* manifest)> done);
    const engine::Bundle* manifest() const;

    // Opens the bundle unless it is open already; the operation completes with the template.
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                       const std::string& assetPath);
    void RegisterCallbacks(ProgressAction progressAction, ErrorAction errorAction);
    void CancelDownload(const std::string& assetBundleName);
    float GetAssetSize(const std::string& bundleName) const;
    float GetDownloadedAssetSize(const std::string& bundleName) const;
    bool isDownloading(const std::string& bundleName) const;

    void update();

  private:
    struct InFlight {
        std::shared_ptr<engine::HttpRequest> request;
        std::vector<std::pair<std::string, std::shared_ptr<AssetLoadOperation>>> operations;
        bool finished = false;
        bool failed = false;
        std::string error;
    };

    void open(const std::string& bundleName, InFlight& entry);
    void complete(const std::string& bundleName, InFlight& entry);

    engine::Assets& assets_;
    engine::HttpClient& http_;
    std::filesystem::path packaged_;
    std::filesystem::path cache_;
    std::string base_;
    bool remote_ = false;
    std::map<std::string, InFlight, std::less<>> inFlight_;
    std::map<std::string, std::string, std::less<>> downloadErrors_;
    ProgressAction progress_;
    ErrorAction error_;
    std::shared_ptr<bool> alive_;
};

}  // namespace shell
