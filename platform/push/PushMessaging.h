#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One push message as the SDK hands it over.
struct PushMessage {
    std::string from;
    std::string title, body, channelId, link;
    std::map<std::string, std::string> data;
};

// How an asynchronous request of the SDK ended; errors as the SDK's code name and text.
struct PushTaskResult {
    enum class Outcome { Completed, Canceled, Failed };
    Outcome outcome = Outcome::Completed;
    std::vector<std::pair<std::string, std::string>> errors;
};

// The push-messaging SDK as the client uses it. Its dependency check, new tokens and new messages
// may be reported on the SDK's own threads; the ends of the subscription and of the permission
// request come on the main thread.
class PushMessaging {
  public:
    static constexpr const char* AVAILABLE = "available";

    struct Listener {
        std::function<void(const std::string& token)> tokenReceived;
        std::function<void(const PushMessage& message)> messageReceived;
    };

    virtual ~PushMessaging() = default;

    // Reports AVAILABLE, or what is missing.
    virtual void checkAndFixDependencies(std::function<void(const std::string& status)> done) = 0;
    virtual void setDeliveryMetricsExportEnabled(bool on) = 0;
    // Returns an id for stopListening.
    virtual int listen(Listener listener) = 0;
    virtual void stopListening(int id) = 0;
    virtual void subscribe(const std::string& topic, std::function<void(const PushTaskResult&)> done) = 0;
    virtual void requestPermission(std::function<void(const PushTaskResult&)> done) = 0;
    // The SDK keeps this across runs.
    virtual bool tokenRegistrationOnInitEnabled() const = 0;
    virtual void setTokenRegistrationOnInitEnabled(bool on) = 0;
};

}  // namespace platform
