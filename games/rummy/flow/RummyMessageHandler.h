#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "games/rummy/flow/RummyPauseStore.h"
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
#include "table/flow/TableMessageHandler.h"

namespace rummy {

// What the rummy table scene's controller offers the router: one operation per message of the
// table (set-up and seating, turns, game end and stakes) and of the table's side features.
class RummyTableSink {
  public:
    virtual ~RummyTableSink() = default;
    virtual void onTableInfo(const RummyMessage::TableInfo& message) = 0;
    // A take-to-lobby; none for the common play-now failure.
    virtual void takePlayerToLobby(const RummyMessage::TakeToLobby& message) = 0;
    virtual void onTrnPlayerDetails(const RummyMessage::TrnPlayerList& message) = 0;
    virtual void onSwitchPopupRes(const RummyMessage::SwitchPopUpResponse& message) = 0;
    virtual void onSwitchGameBonusResponse(const RummyMessage::SwitchGameBonusResponse& message) = 0;
    virtual void onSwitchGameHandResponce() = 0;
    // The server kept the player at the table.
    virtual void onSwitchGameRefused() = 0;
    virtual void onTableSeats(const RummyMessage::TableSeats& message) = 0;
    virtual void onTableState(const RummyMessage::TableState& message) = 0;
    virtual void setupGame(const RummyMessage::GameSetup& message) = 0;
    virtual void onGameStatus(const RummyMessage::GameStatus& message) = 0;
    virtual void changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& message) = 0;
    virtual void onScoreWindow(const RummyMessage::ScoreWindow& message) = 0;
    virtual void onGamePlayNotif(const RummyMessage::GamePlayNotif& message) = 0;
    virtual void onPlayerSeq(const RummyMessage::PlayerSeq& message) = 0;
    virtual void onPlayerStateDetails(const RummyMessage::PlayerStateDetails& message) = 0;
    virtual void onGameWinner(const RummyMessage::GameWinner& message) = 0;
    virtual void onStakeUpdate(const RummyMessage::StakeUpdate& message) = 0;
    virtual void onDealInfo(const RummyMessage::DealInfo& message) = 0;
    virtual void onResetCards(const RummyMessage::ResetCards& message) = 0;
};

// The rummy game's router. On the table scene it hands each frame of the current table (and the
// few accepted for any table) to the table controller, decoded; on the rummy lobby scene it
// keeps the switch offer and the upgrade notice; while the app is away from the table it keeps
// the frames that still matter in its pause store.
class RummyMessageHandler : public table::TableMessageHandler {
  public:
    static constexpr int32_t kPlayNowFailure = 0x300006;

    struct Hooks {
        // The table controller of the scene up now; null when there is none.
        std::function<RummyTableSink*()> table;
        // The rummy lobby's controller took a switch offer.
        std::function<void()> lobbySwitchOffer;
        // Receiving thread: a drop for that table, sent at once.
        std::function<void(int64_t tableId, int64_t playerID)> sendDrop;
        // The scene controllers' debug log.
        std::function<void(const std::string&)> log;
    };

    RummyMessageHandler(const engine::Clock& clock, Hooks hooks);

    void processLobbyMessages(Frame& frame) override;
    void processGameMessages(Frame& frame) override;
    void handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) override;
    void clearQueue(bool clearEverything) override;

    RummyPauseStore& pauseStore() { return pauseStore_; }

  protected:
    int64_t currentTableId() const override;

  private:
    template <class T>
    void onTable(void (RummyTableSink::*handler)(const T&), Tables tables = Tables::Current);
    static void forgetSwitchOffers();
    static bool switchGameEnabled();
    void log(const std::string& prefix, const Frame& frame) const;

    Hooks hooks_;
    RummyPauseStore pauseStore_;
};

}  // namespace rummy
