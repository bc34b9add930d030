#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "games/twentynine/flow/TwentyNineMessageHandler.h"
#include "games/twentynine/flow/TwentyNineTable.h"
#include "games/twentynine/flow/TwentyNineTableServices.h"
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
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "table/flow/GameParentController.h"

namespace twentynine {

class TwentyNineTableView;

// The twenty-nine table scene's controller on the table base: it builds the table's views, asks
// the server for a table when a lobby opens the scene, hands every message of the current table
// to the table flow, and leaves for the main lobby.
//
// The twenty-nine catalogue has no rejoin or switch request, so a rejoin or a switch sends
// nothing and waits for the server's own table frames; when none comes in kTableWaitSeconds the
// player goes back to the main lobby rather than facing an empty table for ever.
class TwentyNineGameController : public table::GameParentController,
                                 public TwentyNineTableSink,
                                 private TwentyNineTableServices {
  public:
    static constexpr int32_t kGameId = 5;
    static constexpr int64_t kDefaultTableIndex = 1;
    static constexpr int64_t kPrivateTableIndex = 2;
    static constexpr int32_t kDefaultTableType = 10;
    static constexpr float kTableWaitSeconds = 10;
    static constexpr const char* kTableWait = "twentyNineTableWait";

    TwentyNineGameController(std::string className, Layers layers);
    ~TwentyNineGameController() override;

    // The current scene controller when it is the twenty-nine table, else null.
    static TwentyNineGameController* Instance();

    TwentyNineTable* table() { return table_.get(); }
    TwentyNineTableView* view() const { return view_; }
    int32_t tabletype = 0;
    bool waitingForTable() const { return waitingForTable_; }

    // --- table base ---
    void onSceneLoad(const Dictionary& loadData) override;
    void onExitToLobbyClicked() override;
    void requestTableSetup() override;
    void sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) override;
    void continueSceneLoad(const Dictionary& loadData) override;
    // The header's info button: the twenty-nine help, opening from and closing to the button.
    void showInfoPopup(float autoCloseTimeInSeconds) override;

    // --- table request ---
    void triggerFindMeAGameRequest(const Dictionary& loadData);
    void sendFindMeAGameRequest(int64_t tableIndex, int32_t tableType, int32_t templateId);
    std::optional<CommonMessage::TemplateDetailResponse> getTemplateDetail(int64_t tableIndex);

    // --- the handler's messages ---
    void onTableInfo(const TwentyNineMessage::TableInfo& message) override;
    void onTableSeats(const TwentyNineMessage::TableSeats& message) override;
    void onTableState(const TwentyNineMessage::TableState& message) override;
    void onGameSetup(const TwentyNineMessage::GameSetup& message) override;
    void onGamePlayHandCards(const TwentyNineMessage::GamePlayerHandCards& message) override;
    void onGamePlayBid(const TwentyNineMessage::GamePlayBid& message) override;
    void onTableTrumpSet(const TwentyNineMessage::TableTrumpSet& message) override;
    void onUserCardOptions(const TwentyNineMessage::UserCardOptions& message) override;
    void onShowTrumpResponse(const TwentyNineMessage::ShowTrumpResponse& message) override;
    void onScoreWindow(const TwentyNineMessage::ScoreWindow& message) override;
    void onGamePlayNotif(const TwentyNineMessage::GamePlayNotif& message) override;
    void onTrickWinner(const TwentyNineMessage::TrickWinner& message) override;
    void onGameStatus(const TwentyNineMessage::GameStatus& message) override;
    void onGameWinner(const TwentyNineMessage::GameWinner& message) override;

  protected:
    void start() override;
    void update(float dt) override;
    // Where the player goes when no table comes, and on "Exit to lobby".
    virtual void openMainLobby();

  private:
    // --- services for the table flow ---
    void send(CommonLibrary::AbstractMessage& message) override;
    int64_t myPlayerId() const override;
    void log(const std::string& line) override;
    void playClick() override;
    std::string socialPictureUrl(int64_t fbuid) override;
    std::string playerPictureUrl(const std::string& name) override;

    void ensureTable();
    // Desk checks without a server, in debug builds only: O turns up the seventh card as the
    // player's trump, B and C start and stop the symbol animations in view, P runs the trick's
    // highlight step, Space shows the teams.
    void developerKeys();
    void waitForTable();
    // A frame of the table came: the wait is over.
    void tableHeard();

    TwentyNineTableView* view_ = nullptr;
    std::unique_ptr<TwentyNineTable> table_;
    bool waitingForTable_ = false;
};

}  // namespace twentynine
