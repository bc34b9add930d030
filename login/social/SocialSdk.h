#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace login {

// The social network's SDK as the client uses it. Completions run on the main thread. Graph
// results are maps of the response's members: texts as std::string, numbers as double or
// int64_t, arrays as std::vector<std::any>, objects as Result.
class SocialSdk {
  public:
    using Result = std::map<std::string, std::any>;
    // An error text when the step failed (possibly blank), none when it did not.
    using Error = std::optional<std::string>;

    virtual ~SocialSdk() = default;

    virtual void initialize(std::function<void()> done) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool hasSession() const = 0;
    // The session's access token, "" without one.
    virtual std::string accessToken() const = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const Error& error)> done) = 0;
    virtual void logOut() = 0;
    virtual void graphGet(const std::string& path,
                          std::function<void(const Error& error, const Result& result)> done) = 0;
    virtual void logAppEvent(const std::string& name) = 0;
    virtual void logPurchase(float amount, const std::string& currency) = 0;
};

}  // namespace login
