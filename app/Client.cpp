#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/AudioOutput.h"
#include "app/Options.h"
#include "app/SceneRegistry.h"
#include "app/TestExtensions.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LogOutput.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/PrivateFolder.h"
#include "engine/Runner.h"
#include "games/poker/dev/PokerDeveloperScene.h"
#include "lobby/LobbyTemplates.h"
#include "login/LoginModule.h"
#include "login/LoginServices.h"
#include "messages/JavaWrapper.h"
#include "platform/PlatformDispatcherServices.h"
#include "platform/PlatformServices.h"
#include "platform/ads/DesktopVideoAdLobbyButton.h"
#include "platform/ads/PlatformTemplates.h"
#include "platform/desktop/TestExtensionChannel.h"
#include "shell/HookBags.h"
#include "shell/ShellHooks.h"
#include "shell/assets/AssetLoadingScreen.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/ShellTemplates.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/DispatcherServices.h"
#include "shell/controller/DispatcherSession.h"
#include "shell/controller/ParentController.h"
#include "shell/controller/SceneViews.h"
#include "shell/controller/ShellSceneViews.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/media/AudioPlayer.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/AndroidBackKey.h"
#include "shell/popups/DPIUtil.h"
#include "shell/popups/InitScenePrefab.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/ToastMessageScript.h"
#include "shell/popups/TopLayerButtonController.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"
#include "store/StoreSceneViews.h"
#include "store/StoreTemplates.h"
#include "store/invites/InviteSceneViews.h"
#include "store/megabonus/MegaBonusSceneViews.h"
#include "store/payment/PaymentUniversal.h"
#include "store/payment/PaymentUtils.h"
#include "store/promotions/ContextualDealRole.h"
#include "store/promotions/PromotionRoles.h"
#include "store/sandbox/SandboxStore.h"
#include "store/switchbonus/SwitchGameBonusPopup.h"
#include "store/switchbonus/SwitchGameBonusRole.h"
#include "store/views/StoreDropdown.h"
#include "table/flow/GameParentController.h"
#include "table/views/CardFacePainter.h"
#include "table/widgets/MegaBonusViewRole.h"
#include "transport/MessageHandler.h"
#include "transport/TransportLog.h"
#ifdef CARDCLIENT_WINDOW
#include "engine/sdl/WindowApp.h"
#endif

namespace cardclient {

namespace {

constexpr const char* kDefaultPackage = "com.brennick.kestova.playstore";
constexpr const char* kVersion = "0.1.0";

// The connection's lines join the shell's log buffers, which the scene controller drains.
class BufferLog : public CommonLibrary::TransportLog {
  public:
    void debugLog(const std::string& text) override { shell::CommonUtility::setDebugLog(text); }
    void warningLog(const std::string& text) override { shell::CommonUtility::setWarningLog(text); }
    void errorLog(const std::string& text) override { shell::CommonUtility::setErrorLog(text); }
};

// Every line of the client leaves through here, masked.
void log(const std::string& line) {
    engine::LogOutput::write(line);
}

// SIGTERM and SIGINT end the run as a closed window does: the frame loop stops and everything
// shuts down in order. A second signal takes the default action, for a client that hangs on its
// way out.
std::atomic<int> stopSignal{0};

void onStopSignal(int signal) {
    stopSignal = signal;
}

void handleStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int runClient(const Options& options) {
    handleStopSignals();
#ifndef CARDCLIENT_WINDOW
    if (!options.headless)
        std::fprintf(stderr, "cardclient: no window backend built; running headless\n");
    if (!options.screenshotPath.empty())
        std::fprintf(stderr, "cardclient: --screenshot needs the window backend; ignored\n");
#else
    if (options.headless && !options.screenshotPath.empty())
        std::fprintf(stderr, "cardclient: --screenshot needs the window; ignored with --headless\n");
#endif

    // The platform: edition, folders, screen.
    std::error_code ignored;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::string package = options.packageId.empty() ? kDefaultPackage : options.packageId;
    std::optional<std::filesystem::path> dataDir;
    if (!options.dataDir.empty())
        dataDir = options.dataDir;
    engine::Platform platform(engine::PlatformFacts::desktop(package, kVersion, dataDir, executable));
    if (auto made = engine::createPrivateFolder(platform.privateDataFolder()); !made) {
        std::fprintf(stderr, "cardclient: no data folder: %s\n", made.error().c_str());
        return 1;
    }
    // A folder given with --data-dir may have been made open to others; the prefs and the
    // device id live in it.
    if (auto restricted = engine::restrictToOwner(platform.privateDataFolder()); !restricted)
        log("cardclient: the data folder " + restricted.error());
    else if (*restricted)
        log("cardclient: the data folder " + platform.privateDataFolder().string() + " is now owner-only");

    engine::SystemClock clock;
    // A damaged store must not stop every start: it is kept aside and the player starts afresh.
    auto opened = engine::Prefs::openOrReplace(platform.privateDataFolder() / "prefs.db", clock);
    if (!opened) {
        std::fprintf(stderr, "cardclient: cannot open the preferences: %s\n", opened.error().c_str());
        return 1;
    }
    if (opened->damage)
        log("cardclient: the preferences were damaged (" + *opened->damage + "); kept as " +
            opened->keptAs.string() + "; starting with fresh preferences");
    std::unique_ptr<engine::Prefs> prefs = std::move(opened->prefs);
    prefs->setErrorLog(log);
    shell::LocalStorageUtility::attach(prefs.get());

    if (!options.imageHost.empty())
        shell::CommonData::IMAGE_LOAD_URL = options.imageHost;
    shell::GameData& data = shell::GameData::instance();
    data.app.packageIdentifier = package;
    data.app.appVersion = kVersion;
    data.app.screenWidthPixels = static_cast<int32_t>(platform.screenPixels().x);
    data.app.screenHeightPixels = static_cast<int32_t>(platform.screenPixels().y);

    // The games, registered for the whole run.
    GameModules games;

    // The dispatcher outlives the engine: the application controller shuts it down on its way out.
    BufferLog transportLog;
    shell::DispatcherSession session;
    shell::DispatcherServices dispatcherServices;
    platform::PlatformDispatcherServices platformReports;
    std::unique_ptr<CommonLibrary::MessageHandler> dispatcher;
    store::PaymentUtils payment(clock);
    store::StoreSceneViews storeViews;
    store::InviteSceneViews inviteViews;
    // The launch URL and the testing-device flag reach the client through the native callbacks.
    std::unique_ptr<platform::PlatformServices> platformServices;
    std::unique_ptr<login::LoginModule> loginModule;
    shell::ShellSceneViews shellViews;
    store::MegaBonusSceneViews megaBonusViews;
    // The deal button is the promotions'; the mega bonus goes on to its own views.
    store::PromotionSceneViews promotionViews(megaBonusViews);
    std::optional<shell::SceneViews> sceneViews;

    // Outlive the engine: the audio player of the boot scene plays through them to the end.
    AudioOutput audioOutput(clock, options.automation);
    engine::Audio audio(audioOutput);
    // The window's screenshot for the harness's command; empty while no window runs.
    std::function<std::string(const std::string&)> screenshot;
    std::function<std::string()> remnants;
    std::function<std::optional<uint64_t>()> presentedFrames;
    std::function<std::optional<TestExtensions::DrawingCounts>()> drawingCounts;
    engine::Engine engine(clock);
    // The desktop's purchase service: our sandbox store, its ledger beside the preferences.
    store::SandboxStore sandboxStore(engine,
                                     {platform.privateDataFolder() / "sandbox-store.db", package, log});
    // The boot object's purchase wrapper outlives the store: it lets go of it first.
    struct StoreGuard {
        engine::Engine& engine;
        ~StoreGuard() {
            if (engine::Node* boot = engine.find("Boot"))
                if (auto* universal = boot->getComponent<store::PaymentUniversal>())
                    universal->releaseService();
        }
    } storeGuard{engine};
    // Quitting the app (the exit question's yes, the maintenance notice) ends the run cleanly.
    platform.setQuitHandler([&engine] { engine.quit(); });
    // Under automation no browser starts: the address is logged for the script to read.
    if (options.automation) {
        platform.setUrlOpener([](const std::string& url) {
            log("Platform : open " + url);
            return true;
        });
        // Nor is the desktop's clipboard overwritten: the copied text is logged instead.
        platform.setClipboardWriter([](const std::string& text) {
            log("Platform : clipboard " + text);
            return true;
        });
    }
    // Lives as long as the nodes that read it; the window feeds it, headless runs leave it idle.
    engine::Input input(engine);
    engine::Assets assets(engine);
    // The clips come with the loaded bundles; the lookup goes before the bundles do.
    audio.setClipSource([&assets](std::string_view name) { return assets.sound(name); });
    struct ClipSourceGuard {
        engine::Audio& audio;
        ~ClipSourceGuard() { audio.setClipSource({}); }
    } clipSourceGuard{audio};
    engine::CurlHttpClient http(engine);
    platformServices = std::make_unique<platform::PlatformServices>(
        engine, platform, http,
        platform::PlatformServices::Options{options.automation, options.launchUrl, options.testingDevice, 0,
                                            1, log, [](const std::string& message) {
                                                if (shell::ToastMessageScript* toast =
                                                        shell::ToastMessageScript::Instance())
                                                    toast->show(message);
                                            }});
    shell::ShellTemplates::registerAll(assets.templates());
    platform::PlatformTemplates::registerAll(assets.templates());
    shell::GameRegistry::instance().registerTemplates(assets.templates());
    lobby::LobbyTemplates::registerAll(assets.templates());
    store::StoreTemplates::registerAll(assets.templates());
    // Card faces for cards without art.
    table::CardFacePainter::install();
    loginModule = std::make_unique<login::LoginModule>(
        engine, assets.templates(), http, login::LoginModule::Options{options.assetHost, nullptr});

    auto send = [&dispatcher](CommonLibrary::AbstractMessage& message) {
        if (dispatcher)
            dispatcher->sendMessage(message);
    };
    shell::ControllerServices& services = shell::ControllerServices::instance();
    services.platform = &platform;
    // The scene views, one role each.
    store::PromotionRoles::installAll();
    store::SwitchGameBonusRole::install();
    table::MegaBonusViewRole::install();
    platform::DesktopVideoAdLobbyButton::install();
    sceneViews.emplace(shell::SceneViews::Roles{&storeViews, &inviteViews, &promotionViews, &shellViews,
                                                &loginModule->notices()});
    services.views = &*sceneViews;
    services.payment = &payment;
    services.sendMessage = send;
    services.setBusyCursor = [](bool on) {
        if (shell::PopupLayer* layer = shell::PopupLayer::Instance())
            layer->enableBusyCursor(on);
    };
    services.setPurchaseDialogOpen = [](bool open) {
        if (shell::PopupLayer* layer = shell::PopupLayer::Instance())
            layer->waitForPlatform(open);
    };
    services.writeLog = log;
    services.stopSound = [](int channel) { shell::ShellHooks::instance().stopChannel(channel); };
    services.loadGameAssetsAsync = [](int32_t gameId, std::function<void(int32_t, int32_t)> done) {
        shell::GameLoader* loader = shell::GameLoader::Instance();
        if (!loader)
            return;
        auto started = loader->loadGameAssetsAsync(
            gameId, [done](shell::GameLoader::Cat category, shell::GameLoader::LoadStatus status) {
                if (done)
                    done(static_cast<int32_t>(category), static_cast<int32_t>(status));
            });
        if (!started) {
            log("cardclient: loadGameAssetsAsync : " + started.error());
            // The caller hears of it as of any failed load.
            if (done)
                done(-1, static_cast<int32_t>(shell::GameLoader::LoadStatus::k_eNotLoaded));
        }
    };
    login::LoginServices::instance().initializeStorePurchasingSingle = [&payment](int32_t productId) {
        payment.initializeStorePurchasingSingle(productId);
    };
    // The login leaves a table through the table's own take-to-lobby request.
    login::LoginServices::instance().leaveTable = [] {
        if (table::GameParentController* table = table::GameParentController::Instance())
            table->sendToLobbyRequest(true);
    };

    shell::ShellHooks& hooks = shell::ShellHooks::instance();
    hooks.platform = &platform;
    hooks.switchScene = [](int index) { shell::BaseController::SwitchScene(static_cast<int16_t>(index)); };
    hooks.sceneBackKeyHandler = []() -> shell::BackKeyHandler* {
        return shell::ParentController::Instance();
    };
    store::StoreDropdown::hookBackKey(hooks);
    shell::GamePlayUtils& utils = shell::GamePlayUtils::instance();
    utils.currentSceneIndex = [] {
        const shell::BaseController* base = shell::BaseController::Instance();
        return base ? int{base->currSceneIndex()} : -1;
    };
    utils.sendMessage = [&dispatcher](const CommonLibrary::AbstractMessage& message) {
        if (!dispatcher)
            return;
        auto copy = CommonLibrary::JavaWrapper::read(CommonLibrary::JavaWrapper::write(message),
                                                     message.messageClass());
        dispatcher->sendMessage(*copy);
    };

    // The boot scene: the application controller, the loader and the popup layers, kept across
    // every scene; then the scene registry.
    engine.registerScene(0, [&](engine::Engine& e) {
        engine::Node& boot = e.createRoot("Boot");
        boot.addComponent<shell::BaseController>();
        boot.addComponent<shell::AudioPlayer>().setAudio(&audio);
        boot.addComponent<shell::AndroidBackKey>(input);
        // The event system's drag threshold, scaled with the screen's density.
        boot.addComponent<shell::DPIUtil>([&platform] { return platform.dotsPerInch(); }, &input);
        boot.addComponent<shell::ImageDownloader>(http, platform.privateDataFolder());
        // The chip pictures come with the store's assets; until then every game has none.
        boot.addComponent<shell::UtilLayer>();
        boot.addComponent<store::PaymentUniversal>(sandboxStore);
        payment.initStorePayments(&boot);
        auto& loader = boot.addComponent<shell::GameLoader>(assets, http, platform.packagedDataFolder(),
                                                            platform.privateDataFolder() / "bundle-cache");
        shell::PopupLayer& layer = shell::PopupLayer::create(e);
        // A request waits behind the busy cursor as long as the login waits for its answers.
        layer.setAnswerBudget(options.loginTimeoutSeconds);
        loader.setLoadingScreen(&shell::AssetLoadingScreen::create(*layer.assetLoadingLayer()));
        shell::ToastMessageScript::build(*layer.canvas());
        layer.canvas()->addChild("TopLayerButton").addComponent<shell::TopLayerButtonController>(platform);
        boot.addComponent<shell::InitScenePrefab>(assets.templates());
        if (options.automation) {
            auto& extensions =
                boot.addComponent<TestExtensions>(platformServices->testExtensions(), input, audioOutput);
            extensions.setSandboxStore(&sandboxStore);
            extensions.setScreenshot([&screenshot](const std::string& path) {
                return screenshot ? screenshot(path) : std::string("no window");
            });
            extensions.setRemnants([&remnants] { return remnants ? remnants() : std::string("no window"); });
            extensions.setPresentedFrames(
                [&presentedFrames] { return presentedFrames ? presentedFrames() : std::nullopt; });
            extensions.setDrawingCounts(
                [&drawingCounts] { return drawingCounts ? drawingCounts() : std::nullopt; });
        }
    });
    registerScenes(engine);
    login::LoginModule::registerScenes(engine);
    engine.loadScene(0);
    shell::BaseController* base = shell::BaseController::Instance();
    if (!options.developerScene.empty()) {
#ifndef NDEBUG
        if (options.developerScene == "poker")
            base->startAt(poker::PokerDeveloperScene::kSceneIndex);
        else
            log("cardclient: no developer scene " + options.developerScene);
#else
        log("cardclient: developer scenes are in debug builds only");
#endif
    }
    dispatcher = std::make_unique<CommonLibrary::MessageHandler>(
        clock, transportLog,
        CommonLibrary::MessageHandler::Ports{session, dispatcherServices, *base, loginModule->flowSink(),
                                             platformReports, dispatcherServices},
        [&options] {
            CommonLibrary::MessageHandler::Options o;
            o.connectTimeoutSeconds = options.connectTimeoutSeconds;
            o.loginTimeoutSeconds = options.loginTimeoutSeconds;
            o.redialFirstSeconds = options.redialDelaySeconds;
            return o;
        }());
    base->setDispatcher(dispatcher.get());
    for (const auto& game : games.modules())
        dispatcher->setGameHandler(game->gameId(), game->messageHandler());
    loginModule->attachDispatcher(*dispatcher);
    // A hook the running client needs but nobody filled would silently do nothing.
    for (const std::string& hook : shell::HookBags::emptyRequired())
        log("cardclient: hook " + hook + " is empty");
    log("cardclient: " + package + " " + kVersion + " started");

    const double start = clock.monotonicSeconds();
    engine::RunOptions run;
    run.stop = [&] {
        if (const int signal = stopSignal.load()) {
            log(std::string("cardclient: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + "; shutting down");
            return true;
        }
        return options.exitAfterSeconds && clock.monotonicSeconds() - start >= *options.exitAfterSeconds;
    };
    int code = 0;
#ifdef CARDCLIENT_WINDOW
    if (!options.headless) {
        auto window = engine::sdl::WindowApp::open(engine, {});
        if (!window) {
            std::fprintf(stderr, "cardclient: cannot open the window: %s\n", window.error().c_str());
            return 1;
        }
        log("cardclient: drawing with the " + (*window)->window().rendererName() + " renderer");
        (*window)->setInput(&input);
        if (!options.automation)
            platform.setClipboardWriter(&engine::sdl::WindowApp::copyToClipboard);
        audioOutput.setSpeaker(&(*window)->mixer());
        screenshot = [&window](const std::string& path) {
            auto saved = (*window)->screenshot(path);
            return saved ? std::string("ok") : saved.error();
        };
        remnants = [&window] {
            auto count = (*window)->remnants();
            return count ? std::to_string(*count) : count.error();
        };
        presentedFrames = [&window] { return std::optional<uint64_t>((*window)->framesPresented()); };
        drawingCounts = [&window] {
            const auto& r = (*window)->renderer();
            return std::optional(TestExtensions::DrawingCounts{r.damageFrames(), r.keptScaledCopies()});
        };
        (*window)->run(run);
        screenshot = nullptr;
        remnants = nullptr;
        presentedFrames = nullptr;
        drawingCounts = nullptr;
        audioOutput.setSpeaker(nullptr);
        if (!options.screenshotPath.empty()) {
            auto saved = (*window)->screenshot(options.screenshotPath);
            if (!saved)
                std::fprintf(stderr, "cardclient: screenshot: %s\n", saved.error().c_str());
            code = saved ? 0 : 1;
        }
        log("cardclient: stopped");
        return code;
    }
#endif
    engine::runRealtime(engine, run);
    log("cardclient: stopped");
    return code;
}

}  // namespace cardclient
