/*
 * Loads bundles through Assets from files on disk and from scripted HTTP answers, and checks load
 * order, refusals, caching and templates. A test starts a load and then steps the engine until the
 * callback arrives, because reads finish on a background thread. Loads within one test share the
 * fixture's Assets, so what an earlier load left behind affects the later ones. Templates are tied
 * to a bundle by name and can be instantiated only once that bundle is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/BuildBundles.h"
#include "engine/BundleWriter.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "tests/engine/TempDir.h"
#include "tests/support/HttpFakeClient.h"

using namespace engine;
using Kind = BundleManifest::Kind;

namespace {

// The parent folders are made first because an ofstream does not create them, and a failed open
// would go unnoticed here. The temporary stream closes at the end of the statement, so the bytes
// are written out before a load starts. An existing file is replaced, which the cache test uses to
// damage a cached bundle.
void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The single resource repeats the bundle's name in its text, so a test can tell which bundle
// answered. Changing only the version still gives a different hash, as the manifest head is hashed
// too.
std::vector<uint8_t> simpleBundle(const std::string& name, std::vector<std::string> deps = {},
                                  const std::string& version = "1") {
    BundleWriter w(name, version);
    for (auto& d : deps)
        w.depend(d);
    w.add(Kind::Data, name + ".txt", "data of " + name);
    return w.finish();
}

// Members are built from top to bottom and destroyed in reverse, so the clock and the engine exist
// before assets and outlive it.
struct AssetsFixture : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    TempDir dir;
    Assets assets{engine};

    // Steps frames until the callback arrives (file reads run on a background thread).
    std::optional<Result<void>> await(const std::function<void(Assets::Done)>& start) {
        // An empty optional means that no answer came in time, which is different from an answer
        // holding an error. Callers therefore check the optional before they look at the Result
        // inside it.
        std::optional<Result<void>> got;
        start([&](const Result<void>& r) { got = r; });
        // A load that answers at once skips the loop without stepping a frame. Otherwise each
        // round also sleeps for a real millisecond; without that, all 2000 frames could pass
        // before the disk read is finished.
        for (int i = 0; i < 2000 && !got; ++i) {
            engine.step(1.0f / 60);
            if (!got)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }
    std::optional<Result<void>> loadFolder(const std::string& name, const std::filesystem::path& folder) {
        return await([&](Assets::Done d) { assets.loadFromFolder(name, folder, std::move(d)); });
    }
};

}  // namespace

TEST_F(AssetsFixture, DependenciesLoadFirst) {
    const auto folder = dir / "packaged";
    writeFile(folder / "base", simpleBundle("base"));
    writeFile(folder / "mid", simpleBundle("mid", {"base"}));
    writeFile(folder / "side", simpleBundle("side", {"base"}));
    // A diamond: top needs mid, side and base, while mid and side each need base too. The expected
    // order is depth first with each bundle once, so base comes first although top lists it last.
    writeFile(folder / "top", simpleBundle("top", {"mid", "side", "base"}));
    auto r = loadFolder("top", folder);
    ASSERT_TRUE(r && r->ok()) << (r ? r->error() : "no answer");
    EXPECT_EQ(assets.loadedNames(), (std::vector<std::string>{"base", "mid", "side", "top"}));
    ASSERT_TRUE(assets.data("side.txt"));
    EXPECT_EQ(*assets.data("side.txt"), "data of side");

    // Already loaded: answered without reading again, and a later bundle reuses the loaded base.
    std::filesystem::remove(folder / "base");
    r = loadFolder("base", folder);
    ASSERT_TRUE(r && r->ok());
    writeFile(folder / "more", simpleBundle("more", {"base"}));
    r = loadFolder("more", folder);
    ASSERT_TRUE(r && r->ok()) << r->error();
    EXPECT_EQ(assets.loadedNames().back(), "more");
}

TEST_F(AssetsFixture, BrokenChainsLoadNothing) {
    const auto folder = dir / "packaged";
    writeFile(folder / "a", simpleBundle("a", {"b"}));
    writeFile(folder / "b", simpleBundle("b", {"a"}));
    writeFile(folder / "lonely", simpleBundle("lonely", {"absent"}));
    // The file name and the name in the manifest disagree, so asking for "renamed" finds a bundle
    // that calls itself "other".
    writeFile(folder / "renamed", simpleBundle("other"));
    auto tampered = simpleBundle("tampered");
    // Turns the final d of "data of tampered" into e. The manifest head stays readable, so it
    // takes the hash check to notice the change.
    tampered.back() ^= 1;
    writeFile(folder / "tampered", tampered);
    struct Case {
        const char* name;
        const char* errorPart;
    } cases[] = {{"a", "cycle"},
                 {"lonely", "absent"},
                 {"renamed", "holds bundle other"},
                 {"tampered", "does not match"},
                 {"../escape", "bad bundle name"},
                 {"nothing", "nothing"}};
    for (const auto& c : cases) {
        auto r = loadFolder(c.name, folder);
        ASSERT_TRUE(r) << c.name;
        EXPECT_FALSE(r->ok()) << c.name;
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.name << ": " << r->error();
    }
    // All cases ran on one Assets, so this also covers the bundles reached on the way: in the
    // cycle a, b, a neither of the two may stay loaded.
    EXPECT_TRUE(assets.loadedNames().empty());
}

TEST_F(AssetsFixture, TwoRequestsForOneBundleShareOneRead) {
    const auto folder = dir / "packaged";
    writeFile(folder / "one", simpleBundle("one"));
    int answers = 0;
    // No frame is stepped between the two requests. Adding r.ok() counts successes only, so a
    // final 1 means that this caller was answered exactly once with success, besides the second
    // caller's own answer.
    assets.loadFromFolder("one", folder, [&](const Result<void>& r) { answers += r.ok(); });
    auto r = loadFolder("one", folder);
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(assets.loadedNames(), std::vector<std::string>{"one"});
}

namespace {
// Sees the template's children at awake time, and counts hooks.
struct Probe : Component {
    int awakes = 0, enables = 0;
    std::size_t childrenAtAwake = 0;
    void awake() override {
        ++awakes;
        // Copied at this moment because a count read later could not show whether the children
        // were there before awake ran.
        childrenAtAwake = node().childCount();
    }
    void onEnable() override { ++enables; }
};
}  // namespace

TEST_F(AssetsFixture, TemplatesNeedTheirBundle) {
    const auto folder = dir / "packaged";
    writeFile(folder / "help", simpleBundle("help"));
    // A template may be registered before its bundle is loaded; the bundle is looked for when the
    // template is used. The same registration fails first and works after the load below, with no
    // second add.
    assets.templates().add("Prefabs/Help/HelpPopup", "help", [](Node& root) {
        // Probe is added before the two children, so it can count 2 at awake time only if awake
        // waits until the builder has returned.
        root.addComponent<Probe>();
        root.addChild("Title");
        root.addChild("Body");
    });
    Node& layer = engine.createRoot("PopupLayer");

    auto early = assets.templates().instantiate("Prefabs/Help/HelpPopup", &layer);
    ASSERT_FALSE(early.ok());
    // The search is case-sensitive, so "help" cannot match the template path with its capital H.
    // The message has to name the bundle itself.
    EXPECT_NE(early.error().find("help"), std::string::npos);
    EXPECT_NE(early.error().find("not loaded"), std::string::npos);
    // A refused instantiate must leave the parent as it was, with no half-built child.
    EXPECT_EQ(layer.childCount(), 0u);
    EXPECT_FALSE(assets.templates().available("Prefabs/Help/HelpPopup"));
    EXPECT_FALSE(assets.templates().instantiate("Prefabs/Help/Unknown", &layer).ok());

    auto r = loadFolder("help", folder);
    ASSERT_TRUE(r && r->ok());
    EXPECT_TRUE(assets.templates().available("Prefabs/Help/HelpPopup"));
    auto made = assets.templates().instantiate("Prefabs/Help/HelpPopup", &layer);
    ASSERT_TRUE(made.ok()) << made.error();
    Node* popup = *made;
    // The node is named after the last part of the template path.
    EXPECT_EQ(popup->name(), "HelpPopup");
    EXPECT_EQ(popup->parent(), &layer);
    EXPECT_TRUE(popup->activeInHierarchy());
    auto* probe = popup->getComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->childrenAtAwake, 2u);
    EXPECT_TRUE(popup->find("Body"));
}

TEST_F(AssetsFixture, InactiveTemplateRootAndFailingBuilder) {
    const auto folder = dir / "packaged";
    writeFile(folder / "common", simpleBundle("common"));
    ASSERT_TRUE(loadFolder("common", folder)->ok());
    // The trailing false makes the root start inactive. Its component can be found, but onEnable
    // must not have run.
    assets.templates().add(
        "Prefabs/Common/Hidden", "common", [](Node& root) { root.addComponent<Probe>(); }, false);
    // An exception from a builder must not leave instantiate; it comes back as a failed Result
    // that carries the exception's text.
    assets.templates().add("Prefabs/Common/Broken", "common",
                           [](Node&) { throw std::runtime_error("no sprite"); });
    auto hidden = assets.templates().instantiate("Prefabs/Common/Hidden", nullptr);
    ASSERT_TRUE(hidden.ok());
    EXPECT_EQ((*hidden)->parent(), nullptr);
    EXPECT_FALSE((*hidden)->activeSelf());
    EXPECT_EQ((*hidden)->getComponent<Probe>()->enables, 0);
    auto broken = assets.templates().instantiate("Prefabs/Common/Broken", nullptr);
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("no sprite"), std::string::npos);
}

TEST_F(AssetsFixture, DownloadsAreCheckedAndCachedByHash) {
    const auto packaged = dir / "packaged";
    writeFile(packaged / "common", simpleBundle("common"));
    const auto good = simpleBundle("help", {"common"}, "2");
    // Taken from the intact bytes, this plays the part of the hash a catalogue would list. Every
    // answer below is measured against it, not against the hash the answer declares for itself.
    const std::string goodHash = BundleManifest::parse(good)->hash;
    // help depends on common, which lies in the packaged folder and has no scripted URL. The
    // remote load must therefore find its dependency locally.
    Assets::Remote remote{"help", "https://assets.example/AssetBundles/v4/Android/help", goodHash,
                          dir / "cache", packaged};
    HttpFakeClient http(engine);

    // Each tampered answer is refused and leaves nothing in the cache.
    auto flipped = good;
    // Changes the e in the closing "help" of the body to E. The head still parses and still
    // declares the good hash, but the body no longer fits it.
    flipped[flipped.size() - 3] ^= 0x20;
    const auto otherVersion = simpleBundle("help", {"common"}, "3");  // intact, but not the catalogue's
    for (const auto& bad : {flipped, otherVersion}) {
        http.script(remote.url, {200, std::string(bad.begin(), bad.end()), ""});
        auto r = await([&](Assets::Done d) { assets.loadRemote(remote, http, std::move(d)); });
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok());
        EXPECT_FALSE(assets.isLoaded("help"));
        EXPECT_FALSE(std::filesystem::exists(Assets::cachePath(remote)));
    }
    http.script(remote.url, {404, "", ""});
    auto missing = await([&](Assets::Done d) { assets.loadRemote(remote, http, std::move(d)); });
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->error().find("HTTP 404"), std::string::npos) << missing->error();

    http.script(remote.url, {200, std::string(good.begin(), good.end()), ""});
    int progressCalls = 0;
    auto r = await([&](Assets::Done d) {
        assets.loadRemote(remote, http, std::move(d), [&](const HttpRequest&) { ++progressCalls; });
    });
    ASSERT_TRUE(r && r->ok()) << r->error();
    EXPECT_EQ(assets.loadedNames(), (std::vector<std::string>{"common", "help"}));
    // Only a lower bound, since the number of progress reports is up to the client.
    EXPECT_GE(progressCalls, 1);
    EXPECT_TRUE(std::filesystem::exists(Assets::cachePath(remote)));
    // Kept as a baseline rather than a fixed number, because the refused answers and the 404 were
    // fetches of the same URL.
    const int fetches = http.count(remote.url);

    // A later run finds it in the cache and does not fetch again.
    Assets later(engine);
    std::optional<Result<void>> got;
    // A null return means that no request was started; the callback still comes, once the cached
    // file has been read.
    EXPECT_EQ(later.loadRemote(remote, http, [&](const Result<void>& res) { got = res; }), nullptr);
    for (int i = 0; i < 2000 && !got; ++i) {
        engine.step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got && got->ok()) << got->error();
    EXPECT_TRUE(later.isLoaded("help"));
    EXPECT_EQ(http.count(remote.url), fetches);

    // A cached file that went bad is refused and removed, so the next request fetches again.
    writeFile(Assets::cachePath(remote), flipped);
    Assets third(engine);
    got.reset();
    third.loadRemote(remote, http, [&](const Result<void>& res) { got = res; });
    for (int i = 0; i < 2000 && !got; ++i) {
        engine.step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_FALSE(std::filesystem::exists(Assets::cachePath(remote)));
}

TEST_F(AssetsFixture, RemoteNeedsAnExpectedHashAndASafeName) {
    HttpFakeClient http(engine);
    Assets::Remote noHash{"help", "https://a.example/help", "", dir / "cache", dir / "packaged"};
    // The hash has the full 64 characters, so the name is the only thing left to refuse.
    Assets::Remote badName{"../../etc/x", "https://a.example/x", std::string(64, 'a'), dir / "cache",
                           dir.path()};
    for (const auto& remote : {noHash, badName}) {
        auto r = await([&](Assets::Done d) { assets.loadRemote(remote, http, std::move(d)); });
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok());
    }
    // Both must be turned down before anything is sent, not after a download.
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(AssetsFixture, BuildTreeBundlesLoadAndMatchTheirCatalogue) {
    const std::filesystem::path packaged = build::kPackagedBundleFolder;
    // The catalogue is itself a bundle: its entries list the other bundles with their hashes and
    // dependencies.
    auto catalogue = Bundle::readFile(packaged / "Android");
    ASSERT_TRUE(catalogue.ok()) << catalogue.error();
    // Without this, an empty catalogue would let the loop below pass with nothing checked.
    ASSERT_FALSE(catalogue->manifest().entries.empty());
    for (const auto& e : catalogue->manifest().entries) {
        // A bundle found in the packaged folder is read from there; any other is expected in the
        // remote folder.
        auto folder = std::filesystem::exists(packaged / e.name)
                          ? packaged
                          : std::filesystem::path(build::kRemoteBundleFolder);
        // Passing the listed hash ties the file to this catalogue. A bundle rebuilt without its
        // catalogue is intact by itself but fails here.
        auto b = Bundle::readFile(folder / e.name, e.hash);
        ASSERT_TRUE(b.ok()) << e.name << ": " << b.error();
        EXPECT_EQ(b->depends(), e.depends);
    }
    auto r = loadFolder("xjrummy", packaged);
    ASSERT_TRUE(r && r->ok()) << r->error();
    // Only xjrummy was asked for; xjcommon comes along as its dependency and so stands first.
    EXPECT_EQ(assets.loadedNames(), (std::vector<std::string>{"xjcommon", "xjrummy"}));
    ASSERT_TRUE(assets.spriteSet("placeholders"));
    EXPECT_EQ(assets.sprite("blank")->nativeSize(), (Vec2{4, 4}));
}
