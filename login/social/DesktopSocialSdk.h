#pragma once

#include "login/social/SocialSdk.h"

namespace login {

// The desktop has no social SDK: it starts, reports itself not initialised and holds no session,
// so the player reaches the sign-in scene and signs in as a guest.
class DesktopSocialSdk : public SocialSdk {
  public:
    void initialize(std::function<void()> done) override {
        if (done)
            done();
    }
    bool isInitialized() const override { return false; }
    bool hasSession() const override { return false; }
    std::string accessToken() const override { return {}; }
    void logInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                  std::function<void(const Error& error)> done) override {
        if (done)
            done(Error("Social sign-in is not available on this platform"));
    }
    void logOut() override {}
    void graphGet(const std::string& /*path*/,
                  std::function<void(const Error& error, const Result& result)> done) override {
        if (done)
            done(Error("Social sign-in is not available on this platform"), {});
    }
    void logAppEvent(const std::string& /*name*/) override {}
    void logPurchase(float /*amount*/, const std::string& /*currency*/) override {}
};

}  // namespace login
