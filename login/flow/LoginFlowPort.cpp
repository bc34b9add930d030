/*
 * Passes the dispatcher's calls on to the login singletons and keeps no state: messages and socket
 * events go to LoginFlowUtil, Facebook login and logout to LoginHandler.
 */
#include "login/flow/LoginFlowPort.h"

#include "login/flow/LoginFlowUtil.h"
#include "login/flow/LoginHandler.h"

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

void LoginFlowPort::stopRunningLoginFlow() {
    // Stopping the flow is handled exactly as a lost socket.
    LoginFlowUtil::instance().onSocketDisconnect();
}

void LoginFlowPort::logoutUser(const Dictionary& data, bool fbLogout) {
    LoginHandler::instance().logoutUser(data, fbLogout);
}

}  // namespace login
