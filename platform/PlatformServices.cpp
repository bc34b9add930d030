#include "platform/PlatformServices.h"

#include "engine/Engine.h"
#include "engine/LogOutput.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/PopupVideoAdViews.h"
#include "platform/ads/RewardedAds.h"
#include "platform/ads/VideoAdHandler.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/attribution/DesktopAttributionSdk.h"
#include "platform/automation/AutomationInput.h"
#include "platform/desktop/DesktopNativeCall.h"
#include "platform/desktop/StdioAutomationChannel.h"
#include "platform/desktop/TestExtensionChannel.h"
#include "platform/ios/IOSNativeCall.h"
#include "platform/native/NativeCallbacks.h"
#include "platform/push/DesktopPushMessaging.h"
#include "platform/push/PushNotificationScript.h"
#include "platform/tracking/TrackingData.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/ShellHooks.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "transport/PayloadMask.h"

namespace platform {

namespace {

// Looked up on each call and not kept, so the hooks can be filled before a bridge is needed.
NativeCall& bridge() {
    return NativeCall::Instance();
}

// The record named by its fields ("st1", "st2", "st3", "name", "value"), sent on a path.
void trackRecord(const std::map<std::string, std::string>& fields, const std::string& path) {
    // A key missing from the map is sent as an empty string: a map with only "name" set to "x"
    // gives "", "", "", "x", "".
    const auto field = [&](const char* key) {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    };
    TrackingUtility::track({field("st1"), field("st2"), field("st3"), field("name"), field("value")}, path);
}

}  // namespace

PlatformServices::PlatformServices(engine::Engine& engine, engine::Platform& platform,
                                   engine::HttpClient& http, Options options)
    : callbacks_(std::make_unique<NativeCallbacks>(engine)),
      automation_(std::make_unique<TestExtensionChannel>(std::make_unique<StdioAutomationChannel>(
          options.automationInputFd, options.automationOutputFd, options.log))),
      attribution_(std::make_unique<DesktopAttributionSdk>(options.log)),
      push_(std::make_unique<DesktopPushMessaging>()),
      ads_(std::make_unique<DesktopRewardedAds>()),
      adViews_(std::make_unique<PopupVideoAdViews>()) {
    // The factory and the hooks are in place before the first component is added to the node.
    installNativeCall(platform, options);
    fillControllerHooks(platform);
    fillShellHooks();

    node_ = &engine.createRoot("PlatformServices");
    node_->keepAcrossScenes();
    // The components get references and one raw pointer, while ownership stays with the unique_ptr
    // members. Those members must not be reset or replaced while the node lives.
    node_->addComponent<TrackingUtility>(http, platform.appIdentifier());
    node_->addComponent<AttributionTracker>(*attribution_);
    node_->addComponent<PushNotificationScript>(*push_);
    node_->addComponent<VideoAdHandler>(*ads_, *adViews_);
    node_->addComponent<AutomationInput>(automation_.get());
}

PlatformServices::~PlatformServices() {
    // The installed factory holds a raw pointer to callbacks_, which ends with this object, so the
    // factory has to go first.
    NativeCall::setFactory({});
    PlatformHooks::instance().reset();
}

void PlatformServices::installNativeCall(engine::Platform& platform, const Options& options) {
    // The settings are a full copy because the options end with the constructor, while the factory
    // may run later.
    DesktopNativeCall::Settings settings;
    settings.privateDataFolder = platform.privateDataFolder();
    settings.automation = options.automation;
    settings.launchUrl = options.launchUrl;
    settings.testingDevice = options.testingDevice;
    settings.log = options.log;
    settings.toast = options.toast;
    // Read once here and captured by value, so the factory needs no reference to the platform
    // object.
    const engine::RunningPlatform running = platform.platform();
    // settings is captured by copy and callbacks as a raw pointer, which stays valid until the
    // destructor clears the factory.
    NativeCall::setFactory(
        [running, settings, callbacks = callbacks_.get()]() -> std::unique_ptr<NativeCall> {
            // A phone build brings its Java side or iOS receiver; here only the desktop runs.
            if (running == engine::RunningPlatform::IOS)
                return std::make_unique<IOSNativeCall>();
            return std::make_unique<DesktopNativeCall>(settings, callbacks);
        });
}

// Fills two tables: ControllerServices with the bridge and tracking calls, and PlatformHooks with
// the two calls that need the base controller.
void PlatformServices::fillControllerHooks(engine::Platform& platform) {
    shell::ControllerServices& s = shell::ControllerServices::instance();
    s.initEngineCallBackSystem = [] { bridge().initEngineCallBackSystem(); };
    s.getDeviceDetails = [] { bridge().getDeviceDetails(); };
    s.getSessionID = [] { return bridge().getSessionID(); };
    s.setBundleVersionCode = [] { bridge().SetBundleVersionCode(); };
    s.showToast = [](const std::string& message) { bridge().showToast(message); };
    s.checkPermission = [](const std::string& permission) { return bridge().checkPermission(permission); };
    s.askSingleAndroidPermission = [](const std::string& p) { bridge().askSingleAndroidPermission(p); };
    s.openSettings = [] { bridge().openSettings(); };
    s.notiCode = [] { return bridge().notiCode(); };
    s.isNotifLaunch = [] { return bridge().isNotifLaunch(); };
    s.notifRef = [] { return bridge().notifRef(); };
    s.getAutomationVariable = [] { return bridge().getAutomationVariable(); };

    s.trackAction = [](const CommonLibrary::TrackingEvent& event) { TrackingUtility::track(event); };
    s.trackData = trackRecord;
    // Captures the platform by reference, so the platform must outlive any call of this hook.
    // Without a tracking sender the launch record is dropped and nothing is logged.
    s.trackLaunch = [&platform] {
        if (TrackingUtility* sender = TrackingUtility::getInstance())
            sender->trackData(TrackingUtility::launchDictionary(bridge(), platform), TrackingUtility::LAUNCH);
    };
    // Every new session id passes here; no log line may carry it.
    s.setTrackingSessionId = [](const std::string& id) {
        TrackingUtility::setSessionID(id);
        CommonLibrary::PayloadMask::setSessionId(id);
        engine::LogOutput::addSecret(id);
    };
    s.setWebCollectorURL = [](const std::string& url) { TrackingUtility::setBaseURL(url); };
    s.trackRevenue = [](int32_t productId, const std::string& price, bool firstPurchase, int32_t slab) {
        // Revenue that comes in while there is no tracker is dropped, not queued.
        if (AttributionTracker* tracker = AttributionTracker::instance())
            tracker->trackRevenue(productId, price, firstPurchase, slab);
    };

    PlatformHooks& hooks = PlatformHooks::instance();
    hooks.currentSceneIndex = [] {
        const shell::BaseController* base = shell::BaseController::Instance();
        // -1 stands for "no scene" while there is no base controller. The braces turn a narrowing
        // conversion into a compile error, so the index type has to fit an int.
        return base ? int{base->currSceneIndex()} : -1;
    };
    hooks.setupServer = [](const std::string& server) {
        // Without a base controller the request is dropped; it is not kept for later.
        if (shell::BaseController* base = shell::BaseController::Instance())
            base->setupServer(server);
    };
}

void PlatformServices::fillShellHooks() {
    // A field the event leaves out keeps what the shared record held.
    shell::ShellHooks::instance().trackAction = [](const shell::TrackingEvent& event) {
        // One shared record serves all these events. If it holds st1 "Lobby" and the event sets
        // only name, it is sent with "Lobby" and the new name.
        TrackingData& record = TrackingData::Instance();
        // Tests whether the field is present, not whether it has text, so an empty string in the
        // event still overwrites the old value.
        if (event.st1)
            record.setSt1(*event.st1);
        if (event.st2)
            record.setSt2(*event.st2);
        if (event.st3)
            record.setSt3(*event.st3);
        if (event.name)
            record.setName(*event.name);
        if (event.value)
            record.setValue(*event.value);
        // The record is filled before the sender is looked up, so the new values stay in it even
        // when nothing can be sent.
        if (TrackingUtility* sender = TrackingUtility::getInstance())
            sender->trackAction(record);
        else
            shell::CommonUtility::setDebugLog(
                "TrackingUtility : trackData2 Exception : no tracking sender yet");
    };
    // Asks the bridge each time and keeps no copy of the id here.
    shell::GamePlayUtils::instance().pushRegistrationId = [] { return bridge().getGCMID(); };
}

}  // namespace platform
