/*
 * Runs the real login code against a fake game server on loopback, inside an engine whose frames
 * the test steps by hand. Requests leave through GamePlayUtils::sendMessage and the dispatcher,
 * expect() picks them off the server decoded, and answer() sends a reply that the client takes in
 * during later frames. Popups, tracking, toasts, payments and scene loads end up in recorders held
 * as members. SetUp works in a fixed order: clean singletons, hooks, boot scene, dispatcher, then
 * the common bundle. The singletons point into the fixture while a test runs, so TearDown resets
 * them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/Assets.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "login/LoginServices.h"
#include "login/flow/LoadJsonFromURL.h"
#include "login/flow/LoginFlowPort.h"
#include "login/flow/LoginFlowUtil.h"
#include "login/flow/LoginHandler.h"
#include "login/scene/LoginSceneViews.h"
#include "login/scene/LoginTemplates.h"
#include "login/scene/SigninController.h"
#include "login/social/FacebookConnection.h"
#include "messages/JavaWrapper.h"
#include "messages/MessageReader.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/HookBags.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/assets/ShellTemplates.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/DispatcherServices.h"
#include "shell/controller/DispatcherSession.h"
#include "shell/controller/SceneViews.h"
#include "shell/controller/ShellSceneViews.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/PaymentUtils.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "tests/engine/TempDir.h"
#include "tests/login/social/FakeSocialSdk.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpFakeClient.h"
#include "tests/support/ListedTemplates.h"
#include "tests/support/StandInLobbyController.h"
#include "tests/support/StandInPlatformReports.h"
#include "tests/support/StandInSceneViews.h"
#include "tests/support/StandInTableController.h"
#include "transport/MessageHandler.h"
#include "transport/TransportLog.h"

namespace login::testing {

// The connection's lines, on standard error when LOGIN_TEST_LOG is set.
class TestLog : public CommonLibrary::TransportLog {
  public:
    void debugLog(const std::string& text) override { print(text); }
    void warningLog(const std::string& text) override { print(text); }
    void errorLog(const std::string& text) override { print(text); }
    // Static, so that it can serve as the plain writeLog hook and be called from step() without a
    // log object.
    static void print(const std::string& text) {
        if (std::getenv("LOGIN_TEST_LOG"))
            std::fprintf(stderr, "%s\n", text.c_str());
    }
};

// One onSceneLoad as a scene controller saw it.
struct SceneLoad {
    int scene;
    shell::CommonData::Dictionary data;
};

template <class Base>
class RecordingController : public Base {
  public:
    RecordingController(std::string name, int scene, std::vector<SceneLoad>& loads)
        : Base(std::move(name)), scene_(scene), loads_(loads) {}
    void onSceneLoad(const shell::CommonData::Dictionary& data) override {
        Base::onSceneLoad(data);
        loads_.push_back({scene_, data});
    }

  private:
    int scene_;
    std::vector<SceneLoad>& loads_;
};

// The purchase service's start, as the login asks for it.
class RecordingPayment : public shell::PaymentUtils {
  public:
    // Calls in the order they came. The fixture's single-purchase hook adds its own "single <id>"
    // lines here, so a test can check the order across both routes.
    std::vector<std::string> calls;
    void sendPaymentInitRequest(int32_t, bool) override {}
    void buyConsumableProduct(const std::string&, const std::string&) override {}
    void ConfirmPendingPurchase(const std::string&) override {}
    void clearAfterPaymentCompletion() override {}
    void InitPurchasing() override { calls.push_back("InitPurchasing"); }
    void resumePendingPurchases() override { calls.push_back("resume"); }
    void orderEnded() override {}
};

// An engine on the manual clock with the boot scene's application controller, the real
// dispatcher with the real login behind it, a fake game server on loopback named by the
// configuration, a scripted social SDK, and recording controllers on scenes 1 to 11. The shared
// singletons start clean.
class LoginFixture : public shell::PrefsFixture {
  protected:
    // The order matters: the hooks refer to members that already exist, the dispatcher needs the
    // base controller that loading scene 0 creates, and loading the bundle needs the loader from
    // that same scene.
    void SetUp() override {
        PrefsFixture::SetUp();
        // Goes before the wiring because it sets the social SDK and sendMessage to null, which
        // would undo the lines further down.
        resetSingletons();
        auto& services = shell::ControllerServices::instance();
        services.platform = &platform;
        services.views = &composedViews;
        services.payment = &payment;
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
        services.showToast = [this](const std::string& t) { toasts.push_back(t); };
        services.setBusyCursor = [this](bool on) { busyCursor = on; };
        services.writeLog = TestLog::print;
        // Answers within the call itself: done runs with the same game id before the function
        // returns, so a caller gets its result without a frame passing.
        services.loadGameAssetsAsync = [this](int32_t gameId, std::function<void(int32_t, int32_t)> done) {
            assetLoads.push_back(gameId);
            done(gameId, 2);
        };
        auto& login = LoginServices::instance();
        // Looked up on each call. Loading the common bundle in SetUp does not set the flag, so a
        // test that wants the login to get past this point sets commonAssetsIn itself.
        login.commonAssetsLoaded = [this] { return commonAssetsIn; };
        login.socialSdk = &sdk;
        // The first generated id is session-1, which differs from the session-0 that
        // resetSingletons() leaves in GameData, so a test can tell whether a new id was taken.
        login.generateSessionID = [this] { return "session-" + std::to_string(++sessions); };
        login.initializeStorePurchasingSingle = [this](int32_t id) {
            payment.calls.push_back("single " + std::to_string(id));
        };
        // Kept apart from tracked, because here the path is part of what a test checks.
        login.trackOnPath = [this](const CommonLibrary::TrackingEvent& e, const std::string& path) {
            trackedOnPath.push_back({e, path});
        };
        FacebookConnection::instance().setSdk(&sdk);

        engine = std::make_unique<engine::Engine>(clock);
        assets = std::make_unique<engine::Assets>(*engine);
        http = std::make_unique<HttpFakeClient>(*engine);
        login.http = http.get();
        shell::ShellTemplates::registerAll(assets->templates());
        LoginTemplates::registerAll(assets->templates());
        testsupport::addEmptyListedTemplates(assets->templates());
        // Must be on disk before loadCommonBundle() runs, since the loader made in scene 0 reads
        // from this packaged folder.
        writeCommonBundle();
        engine->registerScene(0, [this](engine::Engine& e) {
            engine::Node& boot = e.createRoot("Boot");
            boot.addComponent<shell::BaseController>();
            boot.addComponent<shell::GameLoader>(*assets, *http, bundles.path() / "packaged",
                                                 bundles.path() / "bundle-cache");
            boot.addComponent<shell::ImageDownloader>(*http, bundles.path() / "private");
            shell::PopupLayer::create(e);
            e.createRoot("LoginServices").addComponent<LoadJsonFromURL>();
        });
        // The index is captured by value because the builder runs later, when the scene is loaded.
        // It calls the virtual buildScene(), so a derived fixture can put in its own scene.
        for (int i = 1; i <= 11; ++i)
            engine->registerScene(i, [this, i](engine::Engine& e) { buildScene(e, i); });
        engine->loadScene(0);
        // Valid only once scene 0 is loaded, as the controller is a component of its Boot node;
        // the dispatcher below takes it by reference.
        base = shell::BaseController::Instance();
        dispatcher = std::make_unique<CommonLibrary::MessageHandler>(
            clock, silent,
            CommonLibrary::MessageHandler::Ports{session, dispatcherServices, *base, port, platformReports,
                                                 dispatcherServices},
            CommonLibrary::MessageHandler::Options{CommonLibrary::FrameFormat::MAX_FRAME_BYTES, 1});
        base->setDispatcher(dispatcher.get());
        // The message is written to text and read back as its own class, so the dispatcher works
        // on a separate object and the sender's const one stays as it was. A field that the writer
        // leaves out does not arrive either.
        shell::GamePlayUtils::instance().sendMessage = [this](const CommonLibrary::AbstractMessage& m) {
            auto copy =
                CommonLibrary::JavaWrapper::read(CommonLibrary::JavaWrapper::write(m), m.messageClass());
            dispatcher->sendMessage(*copy);
        };
        // The server member is constructed before SetUp runs, so its port is already known here.
        // The configuration holds strings, hence the conversion.
        shell::GameData::instance().setCurrentConfig(
            {{"server", "127.0.0.1"}, {"port", std::to_string(server.port())}});
        // Set once the sender, the dispatcher and the configuration are in place, since the bundle
        // load that follows already steps frames.
        services.loginStep = [] { LoginHandler::instance().update(); };
        loadCommonBundle();
    }

    // The common bundle (the popups' templates) in a packaged folder, with its catalogue.
    void writeCommonBundle() {
        // The catalogue is written into this folder under the folder's own name, Android, next to
        // the bundle it lists.
        const auto folder = bundles.path() / "packaged" / "AssetBundles" / "Android";
        std::filesystem::create_directories(folder);
        engine::BundleWriter common("xjcommon", "1");
        common.add(engine::BundleManifest::Kind::Data, "xjcommon.txt", "common");
        const auto bytes = common.finish();
        // The finished bytes are parsed again just to get the hash and the dependencies for the
        // catalogue. That way the entry matches the file even when the bundle's content is changed
        // above.
        auto parsed = engine::Bundle::fromBytes(bytes);
        ASSERT_TRUE(parsed) << parsed.error();
        engine::BundleWriter catalogue("Android", "1");
        catalogue.entry("xjcommon", parsed->hash(), parsed->depends());
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement.
        const auto write = [](const std::filesystem::path& p, const std::vector<uint8_t>& b) {
            std::ofstream(p, std::ios::binary)
                .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        };
        write(folder / "xjcommon", bytes);
        write(folder / "Android", catalogue.finish());
    }
    // Two waits in a row: the manifest first, then the assets. A null manifest leaves the flag
    // false, so the first pump runs out and the assertion fails there.
    void loadCommonBundle() {
        shell::GameLoader* loader = shell::GameLoader::Instance();
        ASSERT_NE(loader, nullptr);
        bool manifest = false;
        loader->initialize([&](const engine::Bundle* m) { manifest = m != nullptr; });
        ASSERT_TRUE(pump([&] { return manifest; }));
        bool done = false;
        ASSERT_TRUE(loader->loadAssetsAsync(
            shell::GameLoader::Cat::k_eCommonAssets, {},
            [&](shell::GameLoader::Cat, shell::GameLoader::LoadStatus) { done = true; }));
        ASSERT_TRUE(pump([&] { return done; }));
    }
    // The live popup of that type, or null.
    template <class T>
    T* livePopup() const {
        // Looks the popup up by its class name, so T needs a CLASSNAME. The cast gives null both
        // when nothing is live and when the live object is of another type.
        return dynamic_cast<T*>(shell::PrefabInstantiator::Instance().liveInstance(T::CLASSNAME));
    }

    // The order is deliberate. Assets was built on the engine and goes before it; the scenes'
    // components were handed the HTTP client and the base controller the dispatcher, so those two
    // outlive the engine. Destroying the engine here also ends the recording controllers while
    // loads still exists, as that member is declared later and would otherwise go first.
    void TearDown() override {
        assets.reset();
        engine.reset();
        http.reset();
        dispatcher.reset();
        // Drops the hooks that capture this fixture and the pointers to its members before they
        // dangle.
        resetSingletons();
        PrefsFixture::TearDown();
    }

    // The scene a test's scene index is built as; scene 2 may be replaced by a fixture.
    virtual void buildScene(engine::Engine& e, int i) {
        // Every scene gets a root and a UI child, and the controller is named after the index,
        // such as Scene5Controller. The index picks the kind: 3, 4, 6, 8 and 10 are lobbies, 5, 7,
        // 9 and 11 are tables, and 1 and 2 get the plain controller.
        engine::Node& root = e.createRoot("Scene" + std::to_string(i));
        engine::Node& ui = root.addChild("UI");
        const std::string name = "Scene" + std::to_string(i) + "Controller";
        shell::ParentController* controller = nullptr;
        if (i == 3 || i == 4 || i == 6 || i == 8 || i == 10)
            controller = &root.addComponent<RecordingController<testing_support::StandInLobbyController>>(
                name, i, loads);
        else if (i == 5 || i == 7 || i == 9 || i == 11)
            controller = &root.addComponent<RecordingController<testing_support::StandInTableController>>(
                name, i, loads);
        else
            controller =
                &root.addComponent<RecordingController<testing_support::StandInController>>(name, i, loads);
        controller->setUiLayer(&ui);
    }

    // Called at both ends of a test, so neither an earlier test nor this one leaves state behind.
    // A new field in these singletons that a login changes needs its starting value here too.
    static void resetSingletons() {
        shell::GameData& data = shell::GameData::instance();
        data.clearData();
        data.app = {"com.brennick.kestova.playstore", "1.2.3", 1280, 720};
        data.gameId = 0;
        data.sessionId = "session-0";
        data.isProductionServer = true;
        data.isDropDownEnabled = data.isMegaBonusEnabled = data.isNewStoreSkin = false;
        data.isChangeSessionID = false;
        data.firstTimeLogin = true;
        data.bundleVersionCode = 0;
        data.setGamePaused(false);
        data.setCurrentConfig({});
        // Assigns a fresh value into the existing object, so references to the singleton stay
        // valid while its contents start over.
        shell::UserData::instance() = shell::UserData{};
        shell::DeviceData::instance() = shell::DeviceData{};
        shell::GamePlayUtils::instance().setNetConnected(true);
        shell::GamePlayUtils::instance().sendMessage = nullptr;
        shell::HookBags::resetAll();
        LoginHandler::instance().clearData();
        LoginFlowUtil::instance().clearData();
        FacebookConnection::instance().clearData();
        FacebookConnection::instance().setSdk(nullptr);
        LoadJsonFromURL::setCustomMessageDetails(std::nullopt);
        shell::CommonUtility::debugLog();
        shell::CommonUtility::errorLog();
        shell::CommonUtility::warningLog();
    }

    // Fixed frames of a sixtieth of a second, so 60 steps make one second of engine time however
    // long they really take.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
            if (std::getenv("LOGIN_TEST_LOG"))
                for (const std::string& text :
                     {shell::CommonUtility::debugLog(), shell::CommonUtility::errorLog(),
                      shell::CommonUtility::warningLog()})
                    if (!text.empty())
                        TestLog::print(text);
        }
    }
    // Frames with a little real time for the socket threads, until done() or about 10 s.
    bool pump(const std::function<bool()>& done, int frames = 5000) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        // Engine time runs much faster than real time here: the full 5000 frames cover about 83 s
        // of it, so game timers can fire during a long wait.
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps until the scene machine rests on a shown scene.
    void settle() {
        // Gives up after 200 frames, a little over three seconds of engine time, without failing
        // the test. The one further step lets the scene that was just shown run a frame.
        for (int i = 0; i < 200 && base->isLoading(); ++i)
            step();
        step();
    }
    // Waits for a running load before asking for a switch, and skips the switch when the scene is
    // already up.
    void showScene(int16_t scene) {
        settle();
        if (scene != base->currSceneIndex()) {
            shell::BaseController::SwitchScene(scene);
            settle();
        }
        // Forgets the loads made on the way here, so the test sees just those it causes itself.
        loads.clear();
    }
    int scene() const { return base->currSceneIndex(); }
    void setPlatform(engine::RunningPlatform running) {
        engine::PlatformFacts facts;
        facts.platform = running;
        // Assigned in place, because the services hold a pointer to this member; a change in the
        // middle of a test is seen at once.
        platform = engine::Platform(facts);
    }

    // The next frame of class T the client sent, decoded; frames of other classes before it are
    // passed over.
    template <class T>
    std::optional<T> expect() {
        // Each round drains the frames that have arrived, then pump steps the client so it can
        // send more. Passed-over frames are gone for good: after expect<HandShake>() an earlier
        // GetUserIDRequest can no longer be found, so requests must be expected in the order they
        // are sent.
        std::optional<CommonLibrary::Frame> frame;
        const bool found = pump([&] {
            for (auto f = server.nextFrame(std::chrono::milliseconds(1)); f;
                 f = server.nextFrame(std::chrono::milliseconds(1)))
                if (f->classID == T::CLASS_ID) {
                    frame = std::move(f);
                    return true;
                }
            return false;
        });
        // Running out of time gives an empty result, not a failure, so callers assert on it.
        if (!found)
            return std::nullopt;
        return decodeSent<T>(frame->message());
    }
    // The client leaves unset lists out of what it sends, where the reader wants an envelope
    // even for an empty list: the user-id request's social-id list is put back empty.
    template <class T>
    static T decodeSent(std::string text) {
        // Takes the text by value because it edits it. Other message classes skip this block at
        // compile time and are read as they were sent.
        if constexpr (std::is_same_v<T, CommonMessage::GetUserIDRequest>) {
            if (text.find("\"fbidList\"") == std::string::npos) {
                CommonMessage::GetUserIDRequest probe;
                probe.fbidList = std::vector<int64_t>{};
                // The envelope is copied from what the writer makes of an empty list, so its form
                // is not spelled out here.
                const std::string written = CommonLibrary::JavaWrapper::write(probe);
                const std::size_t at = written.find("\"fbidList\"");
                // The first closing brace after the key ends the envelope, which works because an
                // empty list has no braces inside it.
                std::size_t end = written.find('}', at);
                // Position 1 is just after the opening brace: {"a":1} becomes
                // {"fbidList":{...},"a":1}. The added comma relies on the request having at least
                // one other field.
                text.insert(1, written.substr(at, end + 1 - at) + ",");
            }
        }
        return CommonLibrary::MessageReader::getMessage<T>(text);
    }
    // Sends a message to the client.
    void answer(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 0, CommonLibrary::JavaWrapper::write(message));
    }

    // Starts the login as a guest on the splash and runs the three exchanges, answering each;
    // `beforeLobby` may send messages that arrive before the main-lobby response.
    void loginAsGuest(const std::function<void()>& beforeLobby = {}) {
        // Each answer goes out only after its request has been seen, as the login takes one
        // exchange at a time. A failed ASSERT leaves this helper but not the test that called it.
        // On return the lobby response has just been sent, so the caller still has to pump until
        // the client has handled it.
        LoginHandler::instance().guestLoginCallback(std::string("player@example.com"), "EN_IN");
        LoginFlowUtil::instance().startLogin();
        ASSERT_TRUE(expect<CommonMessage::GetUserIDRequest>());
        answer(userIdResponse(77));
        ASSERT_TRUE(expect<CommonMessage::HandShake>());
        answer(CommonMessage::HandShakeResponse{});
        ASSERT_TRUE(expect<CommonMessage::XJMainLobbyRequest>());
        // Runs after the lobby request is in and before its answer, so these messages reach the
        // client while it is still waiting for the lobby.
        if (beforeLobby)
            beforeLobby();
        answer(lobbyResponse());
    }
    // The answers as the server writes them, every list in its envelope.
    static CommonMessage::UserIDResponse userIdResponse(int64_t playerID) {
        CommonMessage::UserIDResponse user;
        user.playerID = playerID;
        user.name = "Player";
        // An engaged but empty list is written with its envelope, while an unset one would be left
        // out of the text and the client's reader would miss it.
        user.bonusInfo.emplace();
        return user;
    }
    static CommonMessage::XJMainLobbyResponse lobbyResponse() {
        CommonMessage::XJMainLobbyResponse lobby;
        // Engaged for the same reason as the bonus list above; a test that wants items fills this
        // list before answering.
        lobby.mainLobbyItemList.emplace();
        return lobby;
    }

    engine::ManualClock clock;
    engine::Platform platform;
    TempDir bundles;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Assets> assets;
    std::unique_ptr<HttpFakeClient> http;
    shell::BaseController* base = nullptr;
    TestLog silent;
    shell::DispatcherSession session;
    shell::DispatcherServices dispatcherServices;
    testing_support::StandInPlatformReports platformReports;
    LoginFlowPort port;
    std::unique_ptr<CommonLibrary::MessageHandler> dispatcher;
    // Every request is recorded; the shell's popups and the login's notices are real.
    testing_support::StandInSceneViews views;
    // Takes a pointer to views, so it must stay declared below it, and composedViews below all of
    // the views it points to.
    shell::ShellSceneViews shellViews{&views};
    // Built by a lambda that runs at once, so the recorder is already attached when the member
    // comes into being and no notice goes unrecorded.
    LoginSceneViews notices = [this] {
        LoginSceneViews n;
        n.recordTo(&views);
        return n;
    }();
    // The first three slots go straight to the recorder; the last two go to the real shell popups
    // and login notices, which were both given the recorder as well.
    shell::SceneViews composedViews{{&views, &views, &views, &shellViews, &notices}};
    RecordingPayment payment;
    FakeSocialSdk sdk;
    testsupport::FakeGameServer server;

    // The login handler waits for this before it fetches the configuration and opens its gate.
    bool commonAssetsIn = false;
    bool busyCursor = false;
    int sessions = 0;
    // One list for scenes 1 to 11 in the order they loaded; each entry names its scene.
    std::vector<SceneLoad> loads;
    std::vector<CommonLibrary::TrackingEvent> tracked;
    std::vector<std::pair<CommonLibrary::TrackingEvent, std::string>> trackedOnPath;
    std::vector<std::string> toasts;
    std::vector<int32_t> assetLoads;
};

}  // namespace login::testing
