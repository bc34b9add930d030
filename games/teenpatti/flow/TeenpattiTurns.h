#pragma once

#include <cstdint>
#include <string>

#include "games/teenpatti/flow/TeenpattiGameController.h"

namespace teenpatti {

// Turns and table events at the teen patti table: whose turn it is, the betting bar on the
// user's, and every play the server announces.
// Part of the table controller, whose state it reads and changes.
class TeenpattiTurns {
  public:
    explicit TeenpattiTurns(TeenpattiGameController& table) : t_(table) {}

    void setTurnFlag(bool value);
    void killturnAnimation();
    void initBottomBarStates(const TeenpattiMessage::GamePlayTurn* gpt);
    void handleGamePlayTurn(const TeenpattiMessage::GamePlayTurn& gpt);
    void setPlayerTurn(const TeenpattiMessage::GamePlayTurn& gpt, bool isActualTurn);
    void onShowCardResponse(const TeenpattiMessage::ShowCardsResponse& response);
    void updateBottombarOnServerResponse(const std::string& buttonName, int64_t playingUser);
    void showPlayerTurn(int32_t position, const TeenpattiMessage::GamePlayNotif& notif);
    void sendTurnNotification(const TeenpattiMessage::GamePlayNotif& notif);
    std::string getPlayerName(int64_t playerId) const;
    void showShowRequestAnimation(PlayerView& from, PlayerView& to);
    void killshowShowAnimation();
    void onUserPacked();
    void handleGamePlayNotifications(const TeenpattiMessage::GamePlayNotif& notif);
    void onSideShowRequest(const TeenpattiMessage::SideShowRequest& request);
    void sendSideShowResponse(bool accepted);
    void handleBroadCastMessage(const CommonMessage::BroadcastMessage& message);

  private:
    TeenpattiGameController& t_;
};

}  // namespace teenpatti
