/*
 * Lets shell tests load assets the way the client does: small bundles are generated and entered in
 * a catalogue, and GameLoader reads them from a temporary folder or fetches the help ones through
 * the fake HTTP client. SetUp puts the shared singletons in a known state, then writes the files,
 * registers templates and builds the loader and its screens. A test then calls loadStartupBundles
 * or loadCategory for what it needs. Loads and animations advance only when step or runUntil moves
 * the engine, and TearDown detaches the singletons from the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Assets.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "shell/ShellHooks.h"
#include "shell/assets/AssetLoadingScreen.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/ShellTemplates.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "tests/engine/TempDir.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/HttpFakeClient.h"
#include "tests/support/ListedTemplates.h"

namespace shell {

// A headless client around the shell: an engine on a manual clock, the bundles written to a
// temporary packaged folder (the help bundles served by a scripted HTTP client), the shell's
// templates, the loader, the popup layers and the loading screen, with tracking recorded.
class ShellFixture : public PrefsFixture {
  protected:
    // The ending decides where a bundle goes: names ending in "help" are kept in memory for the
    // HTTP client, the others are written to the packaged folder.
    static constexpr const char* kBundles[] = {"xjcommon",        "xjrummy", "xjrummyhelp", "xjteenpatti",
                                               "xjteenpattihelp", "xjpoker", "xjpokerhelp"};

    void SetUp() override {
        PrefsFixture::SetUp();
        ShellHooks::instance().reset();
        ShellHooks::instance().trackAction = [this](const TrackingEvent& e) { events.push_back(e); };
        ShellHooks::instance().platform = &platform;
        GamePlayUtils::instance().setNetConnected(true);
        // Reads the member at each call, so a test can change scene while it runs.
        GamePlayUtils::instance().currentSceneIndex = [this] { return scene; };
        GameData::instance().isStorePrefChanged = false;
        GameData::instance().gameId = 0;
        GameData::instance().app.packageIdentifier = "com.brennick.kestova.playstore";
        (void)CommonUtility::errorLog();
        writeBundles();
        // A virtual call, which reaches the derived fixture because SetUp runs after construction;
        // from a constructor it would run the empty version here.
        registerTemplates();
        ShellTemplates::registerAll(assets.templates());
        testsupport::addEmptyListedTemplates(assets.templates());
        engine::Node& boot = engine.createRoot("Boot");
        // The loader lives on this node, which therefore has to outlast a scene change for the
        // loader pointer to stay valid.
        boot.keepAcrossScenes();
        loader = &boot.addComponent<GameLoader>(assets, http, dir.path() / "packaged",
                                                dir.path() / "bundle-cache");
        layer = &PopupLayer::create(engine);
        screen = &AssetLoadingScreen::create(*layer->assetLoadingLayer());
        loader->setLoadingScreen(screen);
    }

    void TearDown() override {
        // The hooks capture this fixture and point to its platform member, so they must be dropped
        // before it is destroyed.
        ShellHooks::instance().reset();
        GamePlayUtils::instance().currentSceneIndex = {};
        GameData::instance().clearAllSocketMessages();
        PrefsFixture::TearDown();
    }

    // Templates a test adds before the bundles load.
    virtual void registerTemplates() {}

    std::vector<uint8_t> bundleBytes(const std::string& name) const {
        // For "xjpoker" this gives one entry, xjpoker.txt, holding "data of xjpoker", and a
        // dependency on xjcommon. The common bundle is left out of that rule, as it would depend
        // on itself.
        engine::BundleWriter w(name, "1");
        if (name != "xjcommon")
            w.depend("xjcommon");
        w.add(engine::BundleManifest::Kind::Data, name + ".txt", "data of " + name);
        return w.finish();
    }

    static void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        // An ofstream does not create missing folders. The temporary stream below closes at the
        // end of its statement, so the file is complete on return.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    static bool isHelp(const std::string& name) {
        // The size test comes first so that the subtraction cannot wrap round on a short name.
        // "xjpokerhelp" passes, "xjpoker" ends in "oker" and does not.
        return name.size() > 4 && name.substr(name.size() - 4) == "help";
    }

    std::filesystem::path packagedFolder() const {
        return dir.path() / "packaged" / "AssetBundles" / "Android";
    }
    std::string remoteUrl(const std::string& bundle) const {
        // Reads the loader, so it can be used only once SetUp has created it.
        return loader->constants().kAssetBundleURL + "/Android/" + bundle;
    }

    void writeBundles() {
        engine::BundleWriter catalogue("Android", "1");
        for (const char* name : kBundles) {
            auto bytes = bundleBytes(name);
            // The bytes are parsed back to get the hash and dependencies, so the catalogue entry
            // agrees with the bundle actually stored.
            auto parsed = engine::Bundle::fromBytes(bytes);
            ASSERT_TRUE(parsed) << parsed.error();
            catalogue.entry(name, parsed->hash(), parsed->depends());
            // Until serve() scripts the address, these bytes are not reachable by the loader.
            // serve() looks them up with at(), which throws for a bundle that is not a help one.
            if (isHelp(name))
                served[name] = std::string(bytes.begin(), bytes.end());
            else
                writeFile(packagedFolder() / name, bytes);
        }
        // Written last, once each bundle has its entry.
        writeFile(packagedFolder() / "Android", catalogue.finish());
    }

    // Answers every later request for the help bundle with its bytes.
    void serve(const std::string& bundle) { http.script(remoteUrl(bundle), {200, served.at(bundle), ""}); }

    // Moves simulated time only: step(60) is one second of animation but takes no real sleep, so
    // use runUntil for work done on a background thread.
    void step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i)
            engine.step(dt);
    }
    // Steps frames until done() holds; bundle files are read on a background thread.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // A condition that already holds costs no frame. The default limit amounts to at least 0.9
        // s of real time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }

    // The catalogue, then the common and the rummy bundle, as the splash loads them.
    void loadStartupBundles() {
        bool manifest = false;
        // A null bundle leaves the flag false, so a failed catalogue shows up as a timeout in the
        // next line.
        loader->initialize([&](const engine::Bundle* m) { manifest = m != nullptr; });
        ASSERT_TRUE(runUntil([&] { return manifest; }));
        // Common comes first because the rummy bundle depends on it. The callback accepts whatever
        // status it gets; it marks the end of the load, not its success.
        for (auto cat : {GameLoader::Cat::k_eCommonAssets, GameLoader::Cat::k_eRummyAssets}) {
            bool done = false;
            ASSERT_TRUE(loader->loadAssetsAsync(
                cat, {}, [&](GameLoader::Cat, GameLoader::LoadStatus) { done = true; }));
            ASSERT_TRUE(runUntil([&] { return done; }));
        }
    }

    // Loads a bundle's category (a help one served first) and runs until the loader says loaded.
    bool loadCategory(GameLoader::Cat cat, const std::string& servedBundle = "") {
        // The reply has to be scripted before the load starts, as the request may go out at once.
        if (!servedBundle.empty())
            serve(servedBundle);
        bool loaded = false;
        // A refused load returns false immediately; one that ends with another status returns
        // false only after runUntil has used up its frames.
        if (!loader->loadAssetsAsync(cat, {}, [&](GameLoader::Cat, GameLoader::LoadStatus status) {
                loaded = status == GameLoader::LoadStatus::k_eLoaded;
            }))
            return false;
        return runUntil([&] { return loaded; });
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        // An event without a name becomes "?", so positions in the list still match those in
        // events.
        for (const auto& e : events)
            out.push_back(e.name.value_or("?"));
        return out;
    }

    // The clock and engine come first because the members below are built on the engine, and they
    // are destroyed last.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    HttpFakeClient http{engine};
    engine::Assets assets{engine};
    engine::Input input{engine};
    engine::Platform platform;
    TempDir dir;
    std::map<std::string, std::string> served;
    std::vector<TrackingEvent> events;
    int scene = 3;
    // Null until SetUp; the fixture points to these objects but does not delete them.
    GameLoader* loader = nullptr;
    PopupLayer* layer = nullptr;
    AssetLoadingScreen* screen = nullptr;
};

}  // namespace shell
