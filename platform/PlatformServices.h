#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
class HttpClient;
class Node;
class Platform;
}  // namespace engine

namespace platform {

class AttributionSdk;
class AutomationChannel;
class NativeCallbacks;
class PushMessaging;
class RewardedAds;
class TestExtensionChannel;
class VideoAdViews;

// The platform services of one desktop run: the native bridge chosen for the running platform,
// the callbacks, and a node kept for the whole run with the tracking sender, the attribution
// wrapper, push registration, the rewarded-ad controller and the automation hook, on the desktop
// stand-ins. It fills the hooks through which the shell and the controllers reach them.
//
// Make it after the engine and its HTTP client and before the boot scene, and let it go after
// the engine: the components on its node use what it owns until the engine tears them down.
class PlatformServices {
  public:
    struct Options {
        // cardclient --automation, --launch-url and --testing-device.
        bool automation = false;
        std::string launchUrl;
        bool testingDevice = false;
        // Where the automation hook reads commands and writes answers.
        int automationInputFd = 0;
        int automationOutputFd = 1;
        // The desktop stand-ins' log lines; standard error when empty.
        std::function<void(const std::string& line)> log;
        // Shows a toast over the scene (it is logged as well); none: logged only.
        std::function<void(const std::string& message)> toast;
    };

    PlatformServices(engine::Engine& engine, engine::Platform& platform, engine::HttpClient& http,
                     Options options);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    NativeCallbacks& callbacks() { return *callbacks_; }
    engine::Node& node() const { return *node_; }
    // The desktop test harness's own commands (live only with the automation hook on).
    TestExtensionChannel& testExtensions() { return *automation_; }

  private:
    void installNativeCall(engine::Platform& platform, const Options& options);
    void fillControllerHooks(engine::Platform& platform);
    void fillShellHooks();

    std::unique_ptr<NativeCallbacks> callbacks_;
    std::unique_ptr<TestExtensionChannel> automation_;
    std::unique_ptr<AttributionSdk> attribution_;
    std::unique_ptr<PushMessaging> push_;
    std::unique_ptr<RewardedAds> ads_;
    std::unique_ptr<VideoAdViews> adViews_;
    engine::Node* node_ = nullptr;
};

}  // namespace platform
