/*
 * Opens bundles from one base location and tracks each one in an in-flight table until update()
 * settles it. A request adds an operation to the bundle's entry, the loader's answer only sets
 * flags on that entry, and update() then completes the operations and calls the progress or error
 * callback. A server bundle needs the catalogue open first, because its hash is taken from there,
 * so Initialize() must run on a packaged source before that.
 */
#include "shell/assets/AssetBundleManager.h"

#include "engine/Assets.h"
#include "engine/Bundle.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "shell/assets/GameLoaderConstants.h"

namespace shell {

AssetBundleManager::AssetBundleManager(engine::Assets& assets, engine::HttpClient& http,
                                       std::filesystem::path packagedDataFolder,
                                       std::filesystem::path downloadCacheFolder)
    : assets_(assets),
      http_(http),
      packaged_(std::move(packagedDataFolder)),
      cache_(std::move(downloadCacheFolder)),
      alive_(std::make_shared<bool>(true)) {
    SetSourceAssetBundleDirectory(GameLoaderConstants::kPackagedBundleFolder);
}

AssetBundleManager::~AssetBundleManager() {
    // Packaged loads have no request to cancel. Their late answers are stopped by the alive_
    // token, which ends with the manager.
    for (auto& [name, entry] : inFlight_)
        if (entry.request)
            entry.request->cancel();
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath) {
    base_ = (packaged_ / relativePath).string();
    remote_ = false;
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& absolutePath) {
    base_ = absolutePath + "/" + GameLoaderConstants::kPlatformFolder;
    remote_ = true;
}

const engine::Bundle* AssetBundleManager::manifest() const {
    return assets_.bundle(GameLoaderConstants::kAssetBundleManifest);
}

void AssetBundleManager::Initialize(std::function<void(const engine::Bundle*)> done) {
    // The callback holds only a weak token, so an answer that comes after the manager is gone
    // returns before it touches this.
    auto finish = [this, alive = std::weak_ptr<bool>(alive_),
                   done = std::move(done)](const engine::Result<void>& r) {
        if (alive.expired() || !done)
            return;
        done(r ? manifest() : nullptr);
    };
    if (remote_) {
        // The catalogue always comes with the app.
        finish(engine::fail("the bundle catalogue is packaged, not downloaded"));
        return;
    }
    assets_.loadFromFolder(GameLoaderConstants::kAssetBundleManifest, base_, std::move(finish));
}

std::shared_ptr<AssetBundleManager::AssetLoadOperation> AssetBundleManager::LoadAssetAsync(
    const std::string& assetBundleName, const std::string& assetPath) {
    auto op = std::make_shared<AssetLoadOperation>();
    if (assets_.isLoaded(assetBundleName)) {
        const std::string* owner = assets_.templates().bundleOf(assetPath);
        op->done = true;
        // A template registered by another bundle does not count: the operation is done but its
        // asset stays empty.
        if (owner && *owner == assetBundleName)
            op->asset = assetPath;
        return op;
    }
    // The entry goes into the map before open() runs, so an answer that comes at once finds it.
    // Later requests for the same bundle join the entry and do not open it again.
    auto [it, fresh] = inFlight_.try_emplace(assetBundleName);
    it->second.operations.emplace_back(assetPath, op);
    if (fresh)
        open(assetBundleName, it->second);
    return op;
}

void AssetBundleManager::open(const std::string& bundleName, InFlight& entry) {
    auto arrived = [this, alive = std::weak_ptr<bool>(alive_), bundleName](const engine::Result<void>& r) {
        if (alive.expired())
            return;
        // The entry is looked up by name again because CancelDownload may have erased it since the
        // load began.
        auto it = inFlight_.find(bundleName);
        if (it == inFlight_.end())
            return;  // cancelled meanwhile
        it->second.finished = r.ok();
        it->second.failed = !r.ok();
        it->second.error = r.error();
    };
    if (!remote_) {
        assets_.loadFromFolder(bundleName, base_, std::move(arrived));
        return;
    }
    const engine::Bundle* catalogue = manifest();
    const std::string* hash = nullptr;
    if (catalogue)
        for (const auto& e : catalogue->manifest().entries)
            if (e.name == bundleName)
                hash = &e.hash;
    // A bundle without a catalogue hash, or with no catalogue open, fails here without a request.
    // The caller is not told now; the next update() reports it through the error callback.
    if (!hash) {
        entry.failed = true;
        entry.error = "bundle " + bundleName + " is not in the catalogue";
        return;
    }
    engine::Assets::Remote remote;
    remote.name = bundleName;
    remote.url = base_ + "/" + bundleName;
    remote.hash = *hash;
    remote.cacheFolder = cache_;
    remote.dependencyFolder = packaged_ / GameLoaderConstants::kPackagedBundleFolder;
    entry.request = assets_.loadRemote(remote, http_, std::move(arrived));
}

// Marks every waiting operation done, and gives the path only to those whose template this bundle
// owns.
void AssetBundleManager::complete(const std::string& bundleName, InFlight& entry) {
    const std::string* owner = nullptr;
    for (auto& [path, op] : entry.operations) {
        owner = assets_.templates().bundleOf(path);
        op->done = true;
        if (owner && *owner == bundleName)
            op->asset = path;
    }
}

void AssetBundleManager::RegisterCallbacks(ProgressAction progressAction, ErrorAction errorAction) {
    progress_ = std::move(progressAction);
    error_ = std::move(errorAction);
}

void AssetBundleManager::CancelDownload(const std::string& assetBundleName) {
    auto it = inFlight_.find(assetBundleName);
    // Only a running request can be cancelled. A bundle that has finished or failed is left for
    // update() to settle.
    if (it == inFlight_.end() || !it->second.request || it->second.finished || it->second.failed)
        return;
    it->second.request->cancel();
    // With the entry gone, update() reports no error for this bundle and its waiting operations
    // stay undone.
    inFlight_.erase(it);
}

float AssetBundleManager::GetAssetSize(const std::string& /*bundleName*/) const {
    return 0.0f;
}

float AssetBundleManager::GetDownloadedAssetSize(const std::string& bundleName) const {
    auto it = inFlight_.find(bundleName);
    if (it == inFlight_.end() || !it->second.request)
        return 0.0f;
    return static_cast<float>(it->second.request->bytesReceived());
}

bool AssetBundleManager::isDownloading(const std::string& bundleName) const {
    auto it = inFlight_.find(bundleName);
    return it != inFlight_.end() && it->second.request && !it->second.finished && !it->second.failed;
}

void AssetBundleManager::update() {
    // The callbacks may start or cancel loads and so change the map. The loop therefore walks a
    // copy of the names and looks each one up again.
    std::vector<std::string> names;
    for (auto& [name, entry] : inFlight_)
        names.push_back(name);
    for (const auto& name : names) {
        auto it = inFlight_.find(name);
        if (it == inFlight_.end())
            continue;
        InFlight& entry = it->second;
        const float bytes = entry.request ? static_cast<float>(entry.request->bytesReceived()) : 0.0f;
        if (entry.failed) {
            downloadErrors_[name] = entry.error;
            // The entry is erased before the callback, so that a retry from inside it gets a fresh
            // entry and opens the bundle again.
            inFlight_.erase(it);
            if (error_)
                error_(name);
        } else if (entry.finished) {
            // The entry is moved out and erased first, then completed from the local copy, which
            // also keeps the request alive for the test below.
            InFlight done = std::move(entry);
            inFlight_.erase(it);
            complete(name, done);
            if (progress_ && done.request)
                progress_(name, 1.0f, bytes);
        } else if (entry.request && progress_) {
            progress_(name, entry.request->progress(), bytes);
        }
    }
}

}  // namespace shell
