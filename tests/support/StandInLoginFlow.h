#pragma once

#include <string>

#include "transport/LoginFlowSink.h"

namespace testing_support {

// The login flow until the login is built: it logs what the dispatcher tells it.
class StandInLoginFlow : public CommonLibrary::LoginFlowSink {
  public:
    void receivedMessage(CommonLibrary::Frame& frame) override;
    void onSocketConnect() override;
    void fbLogin() override;
    void stopRunningLoginFlow() override;
    void logoutUser(const Dictionary& data, bool fbLogout) override;
};

}  // namespace testing_support
