#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BackgroundWorker.h"
#include "engine/Bundle.h"
#include "engine/HttpClient.h"
#include "engine/Result.h"
#include "engine/Templates.h"

namespace engine {

class Engine;

// The loaded bundles and the templates they own. Bundle files are read, checked and decoded on
// a background thread; registration and every callback happen on the main thread.
class Assets {
  public:
    using Done = std::function<void(const Result<void>&)>;

    // A bundle fetched over HTTP through the download cache. The cache file is keyed by the
    // expected hash, so an unchanged bundle is fetched once; its dependencies are read from
    // dependencyFolder.
    struct Remote {
        std::string name;
        std::string url;
        std::string hash;  // from the catalogue; required
        std::filesystem::path cacheFolder;
        std::filesystem::path dependencyFolder;
    };

    explicit Assets(Engine& engine);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // Loads folder/<name> and, before it, every dependency not loaded yet (from the same folder).
    void loadFromFolder(const std::string& name, const std::filesystem::path& folder, Done done);
    // Loads a bundle from the cache, downloading it first when the cache lacks it. A download
    // whose content does not match the expected hash is deleted and the load fails. Returns the
    // download (to poll or cancel; a cancelled download never calls done), or null when cached.
    std::shared_ptr<HttpRequest> loadRemote(const Remote& remote, HttpClient& http, Done done,
                                            std::function<void(const HttpRequest&)> progress = {});
    // Where loadRemote keeps a bundle: <cacheFolder>/<name>-<hash>.
    static std::filesystem::path cachePath(const Remote& remote);

    // Registers a bundle read elsewhere; every dependency must be loaded already.
    Result<void> add(Bundle bundle);

    bool isLoaded(std::string_view name) const { return index_.find(name) != index_.end(); }
    bool isLoading(std::string_view name) const { return waiting_.find(name) != waiting_.end(); }
    const Bundle* bundle(std::string_view name) const;
    // Names in the order they were loaded (every dependency before its dependents).
    std::vector<std::string> loadedNames() const;

    // Looked up across the loaded bundles, earliest loaded first.
    const Sprite* sprite(std::string_view name) const;
    const SpriteSet* spriteSet(std::string_view name) const;
    const std::string* data(std::string_view name) const;
    std::shared_ptr<const std::vector<uint8_t>> sound(std::string_view name) const;

    Templates& templates() { return templates_; }
    const Templates& templates() const { return templates_; }

  private:
    struct Read {
        std::vector<Bundle> ordered;
        std::string error;
        bool firstFileBad = false;  // the requested file itself was unreadable or failed its checks
    };
    static Read readChain(const std::string& name, const std::filesystem::path& first,
                          const std::string& hash, const std::filesystem::path& folder,
                          const std::vector<std::string>& loaded);
    // Starts a background read unless one for the name is already waiting; done joins it.
    void startRead(const std::string& name, const std::filesystem::path& first, const std::string& hash,
                   const std::filesystem::path& folder, Done done, std::function<void()> onFail = {});
    void finish(const std::string& name, Read read);

    Engine& engine_;
    std::vector<std::unique_ptr<Bundle>> bundles_;  // load order
    std::map<std::string, Bundle*, std::less<>> index_;
    std::map<std::string, std::vector<Done>, std::less<>> waiting_;
    Templates templates_;
    std::shared_ptr<bool> alive_;
    BackgroundWorker worker_;  // last: joined before the rest goes
};

}  // namespace engine
