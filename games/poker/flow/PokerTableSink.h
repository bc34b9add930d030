#pragma once

#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/SwitchGameBonusResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"

namespace poker {

// The poker table as its message handler sees it: one entry per message the table acts on.
// The session controller implements it; tests record the calls.
class PokerTableSink {
  public:
    virtual ~PokerTableSink() = default;
    virtual void onTableInfo(PokerMessage::TableInfo& info) = 0;
    virtual void onTableSeats(PokerMessage::TableSeats& seats) = 0;
    virtual void onTableState(PokerMessage::TableState& state) = 0;
    virtual void onGameSetup(PokerMessage::GameSetup& setup) = 0;
    virtual void onGameStatus(PokerMessage::GameStatus& status) = 0;
    virtual void onGamePlayTurn(PokerMessage::GamePlayTurn& turn) = 0;
    virtual void onGamePlayNotif(PokerMessage::GamePlayNotif& notif) = 0;
    virtual void OnCommunityCardsReceive(PokerMessage::DealCards& cards) = 0;
    virtual void changeSeatBalanceHandler(PokerMessage::ChangeSeatBalance& balance) = 0;
    virtual void OnBetListReceived(PokerMessage::PlayerBetList& bets) = 0;
    virtual void HandlePotWinners(PokerMessage::PotWinnerList& winners) = 0;
    virtual void takePlayerToLobby(const PokerMessage::TakeToLobby& takeToLobby) = 0;
    virtual void onSwitchPopupRes(PokerMessage::SwitchPopUpResponse& offer) = 0;
    virtual void onSwitchGameBonusResponse(PokerMessage::SwitchGameBonusResponse& bonus) = 0;
    // The server let the player leave for the chosen switch option.
    virtual void onSwitchGameHandResponce() = 0;
    // The server kept the player at the table.
    virtual void onSwitchGameRefused() = 0;
};

}  // namespace poker
