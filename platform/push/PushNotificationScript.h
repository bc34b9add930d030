#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/native/MainThreadHandOff.h"
#include "platform/push/PushMessaging.h"

namespace platform {

// Registers with the push-messaging service on every platform: once the SDK's dependencies are
// in, it subscribes to one topic, asks for the notification permission, switches the automatic
// token registration on and stores every new token under "GCMTOKEN" for the next login. Messages
// themselves are shown by the platform and only logged here. Its node is kept across scenes.
class PushNotificationScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "PushNotificationScript";
    static constexpr const char* GCMTOKEN = "GCMTOKEN";

    // The SDK is not owned and outlives the component.
    explicit PushNotificationScript(PushMessaging& sdk) : sdk_(sdk) {}

    std::string topic = "TestTopic";
    std::string logText;
    bool isFirebaseInitialized = false;

    // Logs how an SDK request ended, under the request's name.
    static void logTaskCompletion(const std::string& operation, const PushTaskResult& result);

  protected:
    void start() override;
    void onDestroy() override;

  private:
    void dependenciesChecked(const std::string& status);
    void initializeFirebase();
    void onTokenReceived(const std::string& token);
    void onMessageReceived(const PushMessage& message);

    PushMessaging& sdk_;
    // Shared with the SDK's callbacks, which may outlive the component.
    std::shared_ptr<MainThreadHandOff> handOff_;
    int listenerId_ = -1;
};

}  // namespace platform
