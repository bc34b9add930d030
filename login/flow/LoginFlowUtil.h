#pragma once

#include <cstdint>
#include <string>

#include "messages/Frame.h"

namespace CommonMessage {
class GetUserIDRequest;
class HandShake;
class XJMainLobbyResponse;
}  // namespace CommonMessage

namespace engine {
class Clock;
}

namespace login {

// Takes a known player to a running session on the game server: the dispatcher reconnects, and
// once the socket is up the user-id, handshake and main-lobby exchanges run in that order; then
// the player is routed back to a running table, to the lobby the server names, or to the main
// lobby. While the flow runs the dispatcher hands every frame to receivedMessage. Every
// reconnection of the socket is a full new login. Main thread only.
class LoginFlowUtil {
  public:
    static constexpr const char* CLASSNAME = "LoginFlowUtil";
    // Fallback ids are brought to exactly this length.
    static constexpr std::size_t kFallbackIdLength = 36;

    static LoginFlowUtil& instance();

    bool runningLoginFlow() const { return runningLoginFlow_; }

    void startLogin();
    void startLoginWithNewSession();
    void generateNewSessionID();
    // The socket step, when the connection is up.
    void onSocketConnect();
    void onSocketDisconnect() { runningLoginFlow_ = false; }
    void receivedMessage(CommonLibrary::Frame& frame);
    void clearData() { runningLoginFlow_ = false; }

    // The steps of the flow.
    void sendUserIDRequest();
    void handleUserIDResponse(CommonLibrary::Frame& frame);
    void sendHandShake();
    void sendXJMainLobbyRequest();
    void processXJMainLobbyResponse(const CommonMessage::XJMainLobbyResponse& response);
    void initPurchase();
    void cancleAllMegaBonusNotif();

    // The user-id request the records and the session give now (the testable core of the
    // first step).
    static CommonMessage::GetUserIDRequest buildUserIDRequest();
    static CommonMessage::HandShake buildHandShake();
    // The id the user-id request sends for an empty device id: the advertising id (type 11), else
    // the session id (type 12), padded on the left with "0" or cut to 36 characters.
    static std::string fallbackId(const std::string& id);

    void showLog(const std::string& text) const;

  private:
    LoginFlowUtil() = default;

    void handleMegaBonusDetails(CommonLibrary::Frame& frame);
    void handleLoginError(CommonLibrary::Frame& frame);
    void rejoinTable(int32_t gid);
    void openGameLobby(int32_t gid);
    const engine::Clock& clock() const;

    bool runningLoginFlow_ = false;
};

}  // namespace login
