/*
 * Takes the table messages from the router, notes a short name for each and passes most of them on
 * to the part of the RummyTable that handles them: seating, turns, stakes or the game's end.
 * Without a table it only collects names, which is enough to test the routing alone. hooksFor ties
 * such a sink to a RummyMessageHandler, so that a test can run from the router down to the fake
 * views.
 */
#pragma once

#include <string>
#include <vector>

#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyGameEnd.h"
#include "games/rummy/flow/RummyMessageHandler.h"
#include "games/rummy/flow/RummyTable.h"
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/SwitchGameBonusResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"

namespace rummy {

// The router's side of the table controller without the engine: each message the router hands
// over is named in `routed` and, when a table is given, handed to it as the controller does.
class RummyTableForwarder : public RummyTableSink {
  public:
    // The table is borrowed and has to outlive the forwarder. Null means that messages are named
    // and go no further.
    explicit RummyTableForwarder(RummyTable* table = nullptr) : table_(table) {}
    // Names in the order of arrival. They are fixed words chosen here and not class names, so a
    // test compares with "info" or "trnList".
    std::vector<std::string> routed;

    void onTableInfo(const RummyMessage::TableInfo& m) override {
        // Two member pointers describe the route: the first fetches the part from the table, the
        // second is the handler called on it.
        on("info", &RummyTable::seating, &RummyTableSeating::onTableInfo, m);
    }
    // Named but not forwarded, even with a table. The same holds for the four switch calls below.
    void takePlayerToLobby(const RummyMessage::TakeToLobby&) override { routed.push_back("lobby"); }
    void onTrnPlayerDetails(const RummyMessage::TrnPlayerList& m) override {
        on("trnList", &RummyTable::gameEnd, &RummyGameEnd::onTrnPlayerDetails, m);
    }
    void onSwitchPopupRes(const RummyMessage::SwitchPopUpResponse&) override {
        routed.push_back("switchOffer");
    }
    void onSwitchGameBonusResponse(const RummyMessage::SwitchGameBonusResponse&) override {
        routed.push_back("switchBonus");
    }
    void onSwitchGameHandResponce() override { routed.push_back("switchLeft"); }
    void onSwitchGameRefused() override { routed.push_back("switchRefused"); }
    // Written out because the handler takes a second argument, which `on` cannot supply.
    void onTableSeats(const RummyMessage::TableSeats& m) override {
        routed.push_back("seats");
        if (table_)
            table_->seating().onTableSeats(m, true);
    }
    void onTableState(const RummyMessage::TableState& m) override {
        // The state of the table belongs to the game's end and not to seating, since it announces
        // what follows the current game.
        on("state", &RummyTable::gameEnd, &RummyGameEnd::onTableState, m);
    }
    void setupGame(const RummyMessage::GameSetup& m) override {
        on("setup", &RummyTable::seating, &RummyTableSeating::setupGame, m);
    }
    void onGameStatus(const RummyMessage::GameStatus& m) override {
        on("status", &RummyTable::gameEnd, &RummyGameEnd::onGameStatus, m);
    }
    void changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& m) override {
        on("balance", &RummyTable::seating, &RummyTableSeating::changeSeatBalanceHandler, m);
    }
    void onScoreWindow(const RummyMessage::ScoreWindow& m) override {
        on("scores", &RummyTable::gameEnd, &RummyGameEnd::onScoreWindow, m);
    }
    void onGamePlayNotif(const RummyMessage::GamePlayNotif& m) override {
        // The one message that goes to the turn flow; turns, picks, discards, drops and
        // declarations come through here as its types.
        on("notif", &RummyTable::turns, &RummyTurnFlow::onGamePlayNotif, m);
    }
    void onPlayerSeq(const RummyMessage::PlayerSeq& m) override {
        // The name is noted before the table is touched, here as in `on`, so it is recorded even
        // with no table.
        routed.push_back("sequence");
        if (table_)
            table_->seating().onPlayerSeq(m);
    }
    void onPlayerStateDetails(const RummyMessage::PlayerStateDetails& m) override {
        on("results", &RummyTable::gameEnd, &RummyGameEnd::onPlayerStateDetails, m);
    }
    void onGameWinner(const RummyMessage::GameWinner& m) override {
        on("winner", &RummyTable::gameEnd, &RummyGameEnd::onGameWinner, m);
    }
    void onStakeUpdate(const RummyMessage::StakeUpdate& m) override {
        routed.push_back("stake");
        // Stakes have a part of their own, reached directly and not through `on`.
        if (table_)
            table_->stakes().onStakeUpdate(m);
    }
    void onDealInfo(const RummyMessage::DealInfo& m) override {
        on("deal", &RummyTable::gameEnd, &RummyGameEnd::onDealInfo, m);
    }
    void onResetCards(const RummyMessage::ResetCards& m) override {
        on("reset", &RummyTable::seating, &RummyTableSeating::onResetCards, m);
    }

  private:
    // Fits handlers that return nothing and take one message by const reference. Piece is deduced
    // from both pointers and T from handler and message, so a handler paired with the wrong part
    // or message does not compile. A handler of another shape needs its call written out.
    template <class Piece, class T>
    void on(const char* name, Piece& (RummyTable::*piece)(), void (Piece::*handler)(const T&),
            const T& message) {
        routed.push_back(name);
        // The brackets are required: a call binds tighter than `->*` and `.*`, so the part has to
        // be fetched first and the handler bound to it before the message is passed.
        if (table_)
            ((table_->*piece)().*handler)(message);
    }

    RummyTable* table_;
};

// Router hooks that hand every table message to `sink`.
inline RummyMessageHandler::Hooks hooksFor(RummyTableSink& sink) {
    RummyMessageHandler::Hooks hooks;
    // Captures the sink by reference and returns its address on each call. The sink therefore has
    // to live as long as the handler that uses these hooks. The other hooks keep their defaults.
    hooks.table = [&sink] { return &sink; };
    return hooks;
}

}  // namespace rummy
