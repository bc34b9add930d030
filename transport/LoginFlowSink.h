#pragma once

#include <any>
#include <map>
#include <string>

#include "messages/Frame.h"

namespace CommonLibrary {

// The login flow and the login handler, as the dispatcher reaches them.
class LoginFlowSink {
  public:
    using Dictionary = std::map<std::string, std::any>;

    virtual ~LoginFlowSink() = default;
    // Every frame while the dispatcher's login-flow flag is set.
    virtual void receivedMessage(Frame& frame) = 0;
    // A connection is up (the usual case).
    virtual void onSocketConnect() = 0;
    // A connection is up and the next login repeats the social sign-in.
    virtual void fbLogin() = 0;
    // The connection was lost: the running login flow ends.
    virtual void stopRunningLoginFlow() = 0;
    virtual void logoutUser(const Dictionary& data, bool fbLogout) = 0;
};

}  // namespace CommonLibrary
