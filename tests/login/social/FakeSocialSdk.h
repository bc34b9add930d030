#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "login/social/SocialSdk.h"

namespace login::testing {

// A scripted social SDK: what the sign-in and each graph path answer is set by the test, and
// every call is recorded. Answers come at once, as on the main thread.
class FakeSocialSdk : public SocialSdk {
  public:
    struct Graph {
        Error error;
        Result result;
    };

    bool initialized = true;
    bool session = false;
    std::string token = "secret-token";
    // The sign-in's answer; with no error the session is opened unless cancel is set.
    Error loginError;
    bool cancel = false;
    std::map<std::string, Graph> graph;

    std::vector<std::string> calls;
    std::vector<std::string> events;
    int logOuts = 0;

    void initialize(std::function<void()> done) override {
        calls.push_back("initialize");
        done();
    }
    bool isInitialized() const override { return initialized; }
    bool hasSession() const override { return session; }
    std::string accessToken() const override { return session ? token : ""; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const Error& error)> done) override {
        std::string list;
        for (const auto& p : permissions)
            list += (list.empty() ? "" : "|") + p;
        calls.push_back("logIn " + list);
        if (!loginError && !cancel)
            session = true;
        done(loginError);
    }
    void logOut() override {
        ++logOuts;
        session = false;
    }
    void graphGet(const std::string& path, std::function<void(const Error&, const Result&)> done) override {
        calls.push_back("graph " + path);
        auto it = graph.find(path);
        if (it == graph.end())
            done(Error("no such path"), {});
        else
            done(it->second.error, it->second.result);
    }
    void logAppEvent(const std::string& name) override { events.push_back(name); }
    void logPurchase(float amount, const std::string& currency) override {
        events.push_back("purchase " + std::to_string(amount) + " " + currency);
    }
};

}  // namespace login::testing
