#pragma once

#include "transport/LoginFlowSink.h"

namespace login {

// The login flow and the login handler as the dispatcher reaches them.
class LoginFlowPort : public CommonLibrary::LoginFlowSink {
  public:
    void receivedMessage(CommonLibrary::Frame& frame) override;
    void onSocketConnect() override;
    void fbLogin() override;
    void stopRunningLoginFlow() override;
    void logoutUser(const Dictionary& data, bool fbLogout) override;
};

}  // namespace login
