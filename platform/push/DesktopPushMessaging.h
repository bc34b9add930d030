#pragma once

#include "platform/push/PushMessaging.h"

namespace platform {

// The desktop stand-in: there is no push service, so the dependency check reports it missing and
// nothing else ever happens.
class DesktopPushMessaging : public PushMessaging {
  public:
    static constexpr const char* UNAVAILABLE = "unavailable: no push service on the desktop";

    void checkAndFixDependencies(std::function<void(const std::string& status)> done) override {
        if (done)
            done(UNAVAILABLE);
    }
    void setDeliveryMetricsExportEnabled(bool) override {}
    int listen(Listener) override { return 0; }
    void stopListening(int) override {}
    void subscribe(const std::string&, std::function<void(const PushTaskResult&)> done) override {
        if (done)
            done({PushTaskResult::Outcome::Failed, {{"Unavailable", "no push service"}}});
    }
    void requestPermission(std::function<void(const PushTaskResult&)> done) override {
        if (done)
            done({PushTaskResult::Outcome::Failed, {{"Unavailable", "no push service"}}});
    }
    bool tokenRegistrationOnInitEnabled() const override { return false; }
    void setTokenRegistrationOnInitEnabled(bool) override {}
};

}  // namespace platform
