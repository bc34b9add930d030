/*
 * Connects the login to the rest of the client by filling shared singletons with lambdas and
 * pointers. Construction sets the hosts, chooses the social SDK, registers templates, adds the
 * configuration downloader and fills the hooks, while the sign-in scene and the dispatcher's popup
 * are attached by separate calls. The hooks look up their targets when they run, not when they are
 * set. The SDK, the HTTP client and the popup host are lent as plain pointers, so each has to live
 * as long as something may still use it.
 */
#include "login/LoginModule.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "login/LoginServices.h"
#include "login/flow/InfoFromDevice.h"
#include "login/flow/LoadJsonFromURL.h"
#include "login/flow/LoginFlowUtil.h"
#include "login/flow/LoginHandler.h"
#include "login/scene/LoginTemplates.h"
#include "login/scene/SigninController.h"
#include "login/social/DesktopSocialSdk.h"
#include "login/social/FacebookConnection.h"
#include "platform/PlatformHooks.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/desktop/DesktopDeviceFacts.h"
#include "platform/native/NativeCall.h"
#include "shell/ShellHooks.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/DisconnectionPopupHost.h"
#include "shell/state/GameConstants.h"
#include "transport/MessageHandler.h"

namespace login {

LoginModule::LoginModule(engine::Engine& engine, engine::Templates& templates, engine::HttpClient& http,
                         Options options)
    : desktopSdk_(std::make_unique<DesktopSocialSdk>()) {
    // These hosts are process-wide statics, so an override outlasts this module. Live and staging
    // then share one host and differ only in their paths.
    if (!options.assetHost.empty()) {
        LoadJsonFromURL::ASSET_HOST = LoadJsonFromURL::STAGING_HOST = options.assetHost;
        shell::GameLoaderConstants::ASSET_SERVER_ORIGIN = options.assetHost;
    }
    FacebookConnection::instance().setSdk(options.socialSdk ? options.socialSdk : desktopSdk_.get());
    LoginServices::instance().socialSdk = FacebookConnection::instance().sdk();
    LoginTemplates::registerAll(templates);
    // LoadJsonFromURL::loadJson works through this live component; without it the login skips the
    // custom message and goes straight on.
    engine.createRoot("LoginServices").addComponent<LoadJsonFromURL>();
    fillHooks(http);
}

// The body runs before the members are destroyed, so FacebookConnection and LoginServices drop
// their SDK pointers before desktopSdk_ frees the object.
LoginModule::~LoginModule() {
    LoginServices::instance().reset();
    FacebookConnection::instance().clearData();
    FacebookConnection::instance().setSdk(nullptr);
}

void LoginModule::registerScenes(engine::Engine& engine) {
    // The builder captures nothing, so the registration does not depend on a module staying alive.
    engine.registerScene(shell::GameConstants::SIGNIN_SCENE,
                         [](engine::Engine& e) { SigninController::build(e); });
}

void LoginModule::attachDispatcher(CommonLibrary::MessageHandler& dispatcher) {
    popupHost_ = std::make_unique<shell::DisconnectionPopupHost>(
        dispatcher, shell::ControllerServices::instance().platform, [] {
            if (shell::BaseController* base = shell::BaseController::Instance())
                base->openSettings();
        });
    // The factory keeps a raw pointer to the host that popupHost_ owns, so the dispatcher must not
    // call it once this module is gone.
    dispatcher.setDisconnectionPopupFactory(
        [host = popupHost_.get()](bool make) { return host->popup(make); });
}

void LoginModule::fillHooks(engine::HttpClient& http) {
    // Captures nothing, so the hooks below can copy it freely; the native bridge is first reached
    // when a hook runs.
    auto bridge = []() -> platform::NativeCall& { return platform::NativeCall::Instance(); };

    shell::ControllerServices& services = shell::ControllerServices::instance();
    services.loginStep = [] { LoginHandler::instance().update(); };
    services.isLoginComplete = [] { return LoginHandler::instance().IsLoginComplete(); };
    services.startLoginWithNewSession = [] { LoginFlowUtil::instance().startLoginWithNewSession(); };
    services.initializeSocialSdk = [] {
        FacebookConnection::instance().initializeSDK(&LoginHandler::instance());
    };
    services.setDeviceDetails = [] { InfoFromDevice::setDeviceDetails(); };
    services.clearLoginFlowData = [] { LoginFlowUtil::instance().clearData(); };
    services.trackFbAppEvents = [](const std::string& type, int64_t value) {
        FacebookConnection::instance().trackFbAppEvents(type, value);
    };

    shell::ShellHooks& shellHooks = shell::ShellHooks::instance();
    // No error data goes with a logout asked for by the shell, unlike the one LoginFlowUtil makes
    // after a login error.
    shellHooks.logoutUser = [] { LoginHandler::instance().logoutUser(std::nullopt, true); };
    shellHooks.fbLogin = [] { LoginHandler::instance().fbLogin(); };
    shellHooks.socialAccessToken = [] { return FacebookConnection::instance().accessToken(); };

    platform::PlatformHooks& platformHooks = platform::PlatformHooks::instance();
    platformHooks.guestLoginCallback = [](const std::string& email, const std::string& locale) {
        LoginHandler::instance().guestLoginCallback(email, locale);
    };

    LoginServices& login = LoginServices::instance();
    // Only the address is kept, so the client must outlive the login's downloads.
    login.http = &http;
    // Two steps on the bridge: the first makes the id and the second reads it, so swapping them
    // would return the previous id.
    login.generateSessionID = [bridge] {
        bridge().generateSessionID();
        return bridge().getSessionID();
    };
    login.setConnectionType = [bridge] { bridge().setConnectionType(); };
    login.loginAsGuest = [bridge] { bridge().loginAsGuest(); };
    login.processorArchitecture = [bridge] { return bridge().GetAndroidArchitecture(); };
    login.getDeviceDetails = [bridge] { bridge().getDeviceDetails(); };
    // The engine's device facts, which the device record starts from before the native map.
    login.deviceModel = [] { return platform::DesktopDeviceFacts::model(); };
    login.operatingSystem = [] { return platform::DesktopDeviceFacts::operatingSystem(); };
    // Answers before the request returns, with an empty id, tracking off and an error text.
    login.requestAdvertisingIdentifier = [](const LoginServices::AdIdCallback& done) {
        done("", false, platform::DesktopDeviceFacts::kNoAdvertisingId);
    };
    // Flattens the event into named fields for the shell's tracker; with no tracker set the event
    // is dropped.
    login.trackOnPath = [](const CommonLibrary::TrackingEvent& event, const std::string& path) {
        if (const auto& track = shell::ControllerServices::instance().trackData)
            track({{"st1", event.st1},
                   {"st2", event.st2},
                   {"st3", event.st3},
                   {"name", event.name},
                   {"value", event.value}},
                  path);
    };
    // The tracker is looked up on each call, and without one the start is silently skipped.
    login.initAttribution = [](const std::string& appId, const std::string& devKey,
                               const std::string& currency, const std::string& deviceId) {
        if (platform::AttributionTracker* tracker = platform::AttributionTracker::instance())
            tracker->init(appId, devKey, currency, deviceId);
    };
    login.trackAttributionLogin = [](int32_t count) {
        if (platform::AttributionTracker* tracker = platform::AttributionTracker::instance())
            tracker->trackLogin(count);
    };
}

}  // namespace login
