#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "games/twentynine/messages/TwentyNineMessage/GamePlayBid.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayNotif.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayerHandCards.h"
#include "games/twentynine/messages/TwentyNineMessage/GameSetup.h"
#include "games/twentynine/messages/TwentyNineMessage/GameStatus.h"
#include "games/twentynine/messages/TwentyNineMessage/GameWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/ScoreWindow.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpResponse.h"
#include "games/twentynine/messages/TwentyNineMessage/TableInfo.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeats.h"
#include "games/twentynine/messages/TwentyNineMessage/TableState.h"
#include "games/twentynine/messages/TwentyNineMessage/TableTrumpSet.h"
#include "games/twentynine/messages/TwentyNineMessage/TrickWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/UserCardOptions.h"
#include "table/flow/TableMessageHandler.h"

namespace twentynine {

// What the twenty-nine table scene's controller offers the handler: one operation per message
// the table reads.
class TwentyNineTableSink {
  public:
    virtual ~TwentyNineTableSink() = default;
    virtual void onTableInfo(const TwentyNineMessage::TableInfo& message) = 0;
    virtual void onTableSeats(const TwentyNineMessage::TableSeats& message) = 0;
    virtual void onTableState(const TwentyNineMessage::TableState& message) = 0;
    virtual void onGameSetup(const TwentyNineMessage::GameSetup& message) = 0;
    virtual void onGamePlayHandCards(const TwentyNineMessage::GamePlayerHandCards& message) = 0;
    virtual void onGamePlayBid(const TwentyNineMessage::GamePlayBid& message) = 0;
    virtual void onTableTrumpSet(const TwentyNineMessage::TableTrumpSet& message) = 0;
    virtual void onUserCardOptions(const TwentyNineMessage::UserCardOptions& message) = 0;
    virtual void onShowTrumpResponse(const TwentyNineMessage::ShowTrumpResponse& message) = 0;
    virtual void onScoreWindow(const TwentyNineMessage::ScoreWindow& message) = 0;
    virtual void onGamePlayNotif(const TwentyNineMessage::GamePlayNotif& message) = 0;
    virtual void onTrickWinner(const TwentyNineMessage::TrickWinner& message) = 0;
    virtual void onGameStatus(const TwentyNineMessage::GameStatus& message) = 0;
    virtual void onGameWinner(const TwentyNineMessage::GameWinner& message) = 0;
};

// The twenty-nine game's handler. Table information is taken for any table and moves the
// current table to it; every other table frame only for the current table. The lobby's frames
// are only logged. Frames that arrive while the app is away are kept in arrival order (the
// table base's pause hook), so none is lost.
class TwentyNineMessageHandler : public table::TableMessageHandler {
  public:
    struct Hooks {
        // The table controller of the scene up now; null when there is none.
        std::function<TwentyNineTableSink*()> table;
        // The scene controllers' debug log.
        std::function<void(const std::string&)> log;
    };

    TwentyNineMessageHandler(const engine::Clock& clock, Hooks hooks);

    void processLobbyMessages(Frame& frame) override;
    void processGameMessages(Frame& frame) override;

  protected:
    int64_t currentTableId() const override;

  private:
    template <class T>
    void onTable(void (TwentyNineTableSink::*handler)(const T&));
    void log(const std::string& prefix, const Frame& frame) const;

    Hooks hooks_;
};

}  // namespace twentynine
