/*
 * Turns a bundle name into registered bundles, dependencies first. A load call checks the name and
 * hands the file work to startRead, whose worker job runs readChain and posts the outcome back to
 * finish. There the bundles are registered through add and the waiters called, so the worker never
 * touches bundles_, index_ or waiting_ and they need no lock. bundles_ owns the bundles in load
 * order, and index_ points at them by name.
 */
#include "engine/Assets.h"

#include <set>

#include "engine/Engine.h"

namespace engine {

Assets::Assets(Engine& engine)
    : engine_(engine), templates_(engine, *this), alive_(std::make_shared<bool>(true)) {}

// worker_ goes first and waits for its running job, which still uses engine_. A finish posted
// before that finds its weak pointer to alive_ expired and does nothing.
Assets::~Assets() = default;

const Bundle* Assets::bundle(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

std::vector<std::string> Assets::loadedNames() const {
    std::vector<std::string> out;
    for (auto& b : bundles_)
        out.push_back(b->name());
    return out;
}

Result<void> Assets::add(Bundle bundle) {
    if (isLoaded(bundle.name()))
        return fail("bundle " + bundle.name() + " is already loaded");
    for (const auto& dep : bundle.depends())
        if (!isLoaded(dep))
            return fail("bundle " + bundle.name() + " needs " + dep + ", which is not loaded");
    // The bundle lives on the heap, so the pointer kept in index_ stays valid when bundles_ grows
    // and moves its elements.
    auto owned = std::make_unique<Bundle>(std::move(bundle));
    index_.emplace(owned->name(), owned.get());
    bundles_.push_back(std::move(owned));
    return {};
}

// Works from its arguments alone, because it runs on the worker while the main thread may be
// changing the members. If a needs b and c, and b needs c, the visits go a, b, c and ordered
// becomes c, b, a, an order that add can accept.
Assets::Read Assets::readChain(const std::string& name, const std::filesystem::path& first,
                               const std::string& hash, const std::filesystem::path& folder,
                               const std::vector<std::string>& loaded) {
    Read out;
    std::set<std::string> done(loaded.begin(), loaded.end());
    std::vector<std::string> visiting;
    // Depth first: a bundle is appended after all of its dependencies.
    std::function<bool(const std::string&, const std::filesystem::path&, const std::string&)> visit =
        [&](const std::string& n, const std::filesystem::path& path, const std::string& expected) {
            if (done.count(n))
                return true;
            // visiting is the path from the requested bundle down to this one, so meeting a name
            // on it again means a cycle. If a needs b and b needs a, the error reads "dependency
            // cycle: a -> b -> a".
            for (auto& v : visiting)
                if (v == n) {
                    out.error = "dependency cycle:";
                    for (auto& w : visiting)
                        out.error += " " + w + " ->";
                    out.error += " " + n;
                    return false;
                }
            auto b = Bundle::readFile(path, expected);
            if (!b || b->name() != n) {
                out.error =
                    b ? "file " + path.string() + " holds bundle " + b->name() + ", not " + n : b.error();
                // visiting is still empty only for the requested bundle. A bad dependency leaves
                // the flag false, so the requested file is not deleted on its account.
                out.firstFileBad = visiting.empty();
                return false;
            }
            visiting.push_back(n);
            for (const auto& dep : b->depends())
                if (!visit(dep, folder / dep, {}))
                    return false;
            visiting.pop_back();
            done.insert(n);
            out.ordered.push_back(std::move(*b));
            return true;
        };
    visit(name, first, hash);
    return out;
}

void Assets::startRead(const std::string& name, const std::filesystem::path& first, const std::string& hash,
                       const std::filesystem::path& folder, Done done, std::function<void()> onFail) {
    auto& waiters = waiting_[name];
    waiters.push_back(std::move(done));
    if (waiters.size() > 1)
        return;
    // loadedNames() is copied here, before the job is queued, so the job never reads bundles_
    // itself.
    worker_.run([this, alive = std::weak_ptr<bool>(alive_), name, first, hash, folder, loaded = loadedNames(),
                 onFail = std::move(onFail)] {
        auto read = std::make_shared<Read>(readChain(name, first, hash, folder, loaded));
        // Runs on the worker before the result is posted, so the removal has been tried by the
        // time a waiter hears of the failure.
        if (read->firstFileBad && onFail)
            onFail();
        engine_.post([this, alive, name, read] {
            if (!alive.expired())
                finish(name, std::move(*read));
        });
    });
}

void Assets::finish(const std::string& name, Read read) {
    Result<void> result;
    if (!read.error.empty()) {
        result = fail(read.error);
    } else {
        for (auto& b : read.ordered) {
            if (isLoaded(b.name()))
                continue;  // another load got there first
            if (auto r = add(std::move(b)); !r) {
                result = r;
                break;
            }
        }
    }
    // The entry is removed before the callbacks run, so a callback may request the same name again
    // and start a new read.
    auto waiters = std::move(waiting_[name]);
    waiting_.erase(name);
    for (auto& w : waiters)
        if (w)
            w(result);
}

void Assets::loadFromFolder(const std::string& name, const std::filesystem::path& folder, Done done) {
    if (isLoaded(name)) {
        engine_.post([done = std::move(done)] {
            if (done)
                done(Result<void>{});
        });
        return;
    }
    // The name becomes a path component below. A valid one has no slash and no leading dot, so
    // folder / name stays directly inside folder.
    if (!BundleManifest::isValidBundleName(name)) {
        engine_.post([done = std::move(done), name] {
            if (done)
                done(fail("bad bundle name: " + name));
        });
        return;
    }
    startRead(name, folder / name, {}, folder, std::move(done));
}

std::filesystem::path Assets::cachePath(const Remote& remote) {
    return remote.cacheFolder / (remote.name + "-" + remote.hash);
}

std::shared_ptr<HttpRequest> Assets::loadRemote(const Remote& remote, HttpClient& http, Done done,
                                                std::function<void(const HttpRequest&)> progress) {
    auto failLater = [&](std::string why) {
        engine_.post([done = std::move(done), why = std::move(why)] {
            if (done)
                done(fail(why));
        });
        return nullptr;
    };
    if (isLoaded(remote.name)) {
        engine_.post([done = std::move(done)] {
            if (done)
                done(Result<void>{});
        });
        return nullptr;
    }
    if (!BundleManifest::isValidBundleName(remote.name))
        return failLater("bad bundle name: " + remote.name);
    // An empty hash would make Bundle::fromBytes skip its comparison, and the hash is part of the
    // cache file name, so it is checked before either use.
    if (!BundleManifest::isValidHash(remote.hash))
        return failLater("bundle " + remote.name + ": no valid expected hash");
    const auto path = cachePath(remote);
    // A bad file in the cache (or a tampered download) is removed, so the next request fetches again.
    auto dropBadFile = [path] {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    };
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        startRead(remote.name, path, remote.hash, remote.dependencyFolder, std::move(done), dropBadFile);
        return nullptr;
    }
    HttpHandlers handlers;
    handlers.progress = std::move(progress);
    // Holds its own copies, since the download can end after this call has returned. The
    // downloaded file takes the same route as a cached one, so its hash is checked in the job that
    // startRead queues.
    handlers.done = [this, alive = std::weak_ptr<bool>(alive_), remote, path, dropBadFile,
                     done = std::move(done)](const HttpRequest& req) mutable {
        if (alive.expired())
            return;
        if (!req.succeeded()) {
            if (done)
                done(fail("download of " + remote.name + " failed: " + req.error()));
            return;
        }
        startRead(remote.name, path, remote.hash, remote.dependencyFolder, std::move(done), dropBadFile);
    };
    return http.download(remote.url, path, std::move(handlers));
}

// No bundle is removed once added, so the pointer stays valid as long as this Assets.
const Sprite* Assets::sprite(std::string_view name) const {
    for (auto& b : bundles_)
        if (const Sprite* s = b->sprite(name))
            return s;
    return nullptr;
}

const SpriteSet* Assets::spriteSet(std::string_view name) const {
    for (auto& b : bundles_)
        if (const SpriteSet* s = b->spriteSet(name))
            return s;
    return nullptr;
}

const std::string* Assets::data(std::string_view name) const {
    for (auto& b : bundles_)
        if (const std::string* s = b->data(name))
            return s;
    return nullptr;
}

std::shared_ptr<const std::vector<uint8_t>> Assets::sound(std::string_view name) const {
    for (auto& b : bundles_)
        if (auto s = b->sound(name))
            return s;
    return nullptr;
}

}  // namespace engine
