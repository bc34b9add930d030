/*
 * Turns each call from the dispatcher into one log line and does nothing else, so no login is
 * started, stopped or undone.
 */
#include "tests/support/StandInLoginFlow.h"

#include "shell/controller/ControllerServices.h"

namespace testing_support {

namespace {
void log(const std::string& text) {
    shell::ControllerServices::instance().log("StandInLoginFlow : " + text);
}
}  // namespace

void StandInLoginFlow::receivedMessage(CommonLibrary::Frame& frame) {
    log("receivedMessage " + std::to_string(frame.classID));
}

void StandInLoginFlow::onSocketConnect() {
    log("onSocketConnect");
}

void StandInLoginFlow::fbLogin() {
    log("fbLogin");
}

void StandInLoginFlow::stopRunningLoginFlow() {
    log("stopRunningLoginFlow");
}

// Only the Facebook flag reaches the line, as "logoutUser 1" or "logoutUser 0"; the data is
// ignored.
void StandInLoginFlow::logoutUser(const Dictionary& /*data*/, bool fbLogout) {
    log(std::string("logoutUser ") + (fbLogout ? "1" : "0"));
}

}  // namespace testing_support
