#pragma once

#include <cstdint>
#include <string>

#include "games/teenpatti/flow/TeenpattiGameController.h"

namespace teenpatti {

// The round at the teen patti table, from its set-up through the deal to the pot winners, the
// new balances and the clearing for the next one.
// Part of the table controller, whose state it reads and changes.
class TeenpattiRound {
  public:
    explicit TeenpattiRound(TeenpattiGameController& table) : t_(table) {}

    void setupGame(const TeenpattiMessage::GameSetup& gameSetup);
    void showDelaerIcon(int64_t dealerId, bool animate);
    void handleGameStatusMessage(const TeenpattiMessage::GameStatus& gameStatus);
    void startDeal(bool isFromServer);
    void takeAllBets(int64_t bet);
    void clearWholeScreen();
    void clearPlayerTable();
    void potWinnersHandler(const TeenpattiMessage::PotWinners& winners);
    void changeSeatBalanceHandler(const TeenpattiMessage::ChangeSeatBalance& csb);
    void handleJackPotWinner(const TeenpattiMessage::JackpotWinner& jackpotWinner);
    void showJackpotWinnerPopup(const TeenpattiMessage::JackpotSideshowWinner& winner);
    void variationsResponseHandler(const TeenpattiMessage::VariationSelectResponse& vsr);
    void sendNLBootRequest(bool isVariation, bool recon);
    void setTablePotVal(int64_t value);

  private:
    TeenpattiGameController& t_;
};

}  // namespace teenpatti
