/*
 * Forwards the dispatcher's login calls to two singletons: frames and connection steps to
 * LoginFlowUtil, sign-in and logout to LoginHandler.
 */
#include "login/LoginFlowPort.h"

#include "login/LoginFlowUtil.h"
#include "login/LoginHandler.h"

namespace login {

void LoginFlowPort::receivedMessage(CommonLibrary::Frame& frame) {
    LoginFlowUtil::instance().receivedMessage(frame);
}

void LoginFlowPort::onSocketConnect() {
    LoginFlowUtil::instance().onSocketConnect();
}

void LoginFlowPort::fbLogin() {
    LoginHandler::instance().fbLogin();
}

// Stopping takes the same path as a lost socket.
void LoginFlowPort::stopRunningLoginFlow() {
    LoginFlowUtil::instance().onSocketDisconnect();
}

void LoginFlowPort::logoutUser(const Dictionary& data, bool fbLogout) {
    LoginHandler::instance().logoutUser(data, fbLogout);
}

}  // namespace login
