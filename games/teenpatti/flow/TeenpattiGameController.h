#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "games/teenpatti/flow/GameSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotSideshowWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameBonusResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableState.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectResponse.h"
#include "games/teenpatti/views/TeenpattiTableViews.h"
#include "games/teenpatti/views/TeenpattiTestScene.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "shell/controller/DispatcherServices.h"
#include "table/flow/GameParentController.h"

namespace CommonMessage {
class BroadcastMessage;
}

namespace teenpatti {

class TeenpattiRound;
class TeenpattiTableServices;
class TeenpattiTurns;

// The teen patti table (scene 5): gets the player a table (find, switch or rejoin), shows the
// table's limits, seats and state, runs each round from its set-up to the pot winners and new
// balances, hands turns and table events to the seats and the betting bar, and takes the player
// back to the lobby. The server decides everything; this shows what it says. Main thread only.
class TeenpattiGameController : public table::GameParentController {
  public:
    static constexpr const char* kClassName = "TeenpattiGameController";
    static constexpr const char* kTweenGroup = PlayerView::kTweenGroup;
    // How long a table switch waits for the table record it needs before going to the lobby.
    static constexpr float kSwitchFallbackSeconds = 10;
    static constexpr float kBonusAutoCloseSeconds = 5;
    static constexpr engine::Color kAnnouncementBand{0.03f, 0.03f, 0.05f, 0.8f};
    static constexpr const char* kTurnReminderTitle = "XJ-Drumlin";

    // Table states and round statuses of the server.
    static constexpr int32_t kStateWaiting = 2, kStateNextRound = 3;
    static constexpr int32_t kStatusDealing = 2, kStatusCompleted = 5;

    // Game-play notification types.
    enum NotifType : int32_t {
        FORCE_SHOW = 1,
        BLIND = 2,
        CHAAL = 3,
        PACK = 4,
        SHOW = 5,
        SIDE_SHOW_REQ = 6,
        SIDE_SHOW_ACCETPTED = 7,
        SIDE_SHOW_REJECTED = 8,
        CARD_SEEN = 9,
        PLAYER_TURN = 10,
        PLAY_TIMEOUT = 11,
        PLAYER_LEFT = 12,
        BOOT_OUT = 13,
        SIDE_SHOW_TIMEOUT = 14,
        SIDE_SHOW_WON = 15,
        TOUR_REBUY = 16,
        TOUR_TOPUP = 17,
        FORCE_SIDESHOW = 18,
        VARIANT_SELECT = 19,
        FORCE_SHOW_REFUND = 20,
        FORCE_SHOW_CHAAL = 21,
    };

    TeenpattiGameController(std::string className, Layers layers);
    ~TeenpattiGameController() override;

    // The current scene controller when it is the teen patti table, else null.
    static TeenpattiGameController* Instance();
    // Makes the table's views when the scene starts; tests put recording fakes here. Empty: the
    // table's own views (TeenpattiTableBuilder).
    static inline TeenpattiTableViews::Builder viewBuilder;

    // --- from the message handler: joining and the table ---
    void onTableInfo(const TeenpattiMessage::TableInfo& tableInfo);
    void onTableSeats(const TeenpattiMessage::TableSeats& tableSeats);
    void onTableState(const TeenpattiMessage::TableState& tableState);
    // None: a find request failed; the player goes to the lobby all the same.
    void takePlayerToLobby(const std::optional<TeenpattiMessage::TakeToLobby>& takeToLobby);

    // --- the round ---
    void setupGame(const TeenpattiMessage::GameSetup& gameSetup);
    void handleGameStatusMessage(const TeenpattiMessage::GameStatus& gameStatus);
    void changeSeatBalanceHandler(const TeenpattiMessage::ChangeSeatBalance& csb);
    void potWinnersHandler(const TeenpattiMessage::PotWinners& winners);
    void handleJackPotWinner(const TeenpattiMessage::JackpotWinner& jackpotWinner);
    void showJackpotWinnerPopup(const TeenpattiMessage::JackpotSideshowWinner& winner);
    void variationsResponseHandler(const TeenpattiMessage::VariationSelectResponse& vsr);
    // The pot found while the app was away.
    void setTablePotVal(int64_t value);

    // --- turns and table events ---
    void handleGamePlayTurn(const TeenpattiMessage::GamePlayTurn& gpt);
    void onShowCardResponse(const TeenpattiMessage::ShowCardsResponse& response);
    void handleGamePlayNotifications(const TeenpattiMessage::GamePlayNotif& notif);
    void onSideShowRequest(const TeenpattiMessage::SideShowRequest& request);
    void handleBroadCastMessage(const CommonMessage::BroadcastMessage& message);
    // The user's answer to a side-show request.
    void sendSideShowResponse(bool accepted);
    // A local notification when it is the user's turn while the app is in the background.
    void sendTurnNotification(const TeenpattiMessage::GamePlayNotif& notif);
    std::string getPlayerName(int64_t playerId) const;

    // --- switch offer ---
    void onSwitchPopupRes(const TeenpattiMessage::SwitchPopUpResponse& response);
    void onSwitchGameBonusResponse(const TeenpattiMessage::SwitchGameBonusResponse& response);

    // --- no-limit bonus ---
    void claimNoLimitBonusLogic(bool isServer);
    void showLobbyBonosWindow(int32_t bonusType, const std::string& bonusMessage, int64_t chipsVal,
                              int64_t hammer);
    void showBonusCountLeft(int32_t count);

    // --- overrides of the scene-controller bases ---
    void onSceneLoad(const Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& acr) override;
    void onABFeatures(const CommonMessage::ABFeatures& abFeatures) override;
    void handleNLBootRes(const CommonMessage::NLBootResponse& nlBootResponse) override;
    void handleClaimNoLimitBonusResponse() override;
    void showInfoPopup(float autoCloseTimeInSeconds) override;
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) override;
    void onAppResume(int64_t pauseTime) override;
    engine::Vec2 getAnnouncementViewPosition() const override { return {0, -30}; }
    void showingTableAnnouncement() override;
    std::optional<engine::Vec2> chatButtonPlace() const override { return engine::Vec2{-580, -200}; }
    void onExitToLobbyClicked() override;
    void sendToLobbyRequest(bool closeSocket) override;
    void showMegaBonusView() override;
    // The user's seat (chair 2), where collected chips land.
    engine::Node* balanceChip() override;
    bool showChatOnSeat(int64_t playerId, const std::string& text) override;
    std::string quickChatText(std::string_view key) const override;

    bool isPlayingPlayer() const;
    void changeBottomInfoBarState();

    bool isMyTurn = false;
    bool isInDealingState = false;
    int64_t currentDealerId = 0;

    GameSeats* gameSeats() const { return gameSeats_.get(); }
    const TeenpattiTableViews& views() const { return views_; }
    PlayerView* dealerView() const { return dealerView_; }

  protected:
    void start() override;
    void update(float dt) override;
    void requestTableSetup() override;
    void sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) override;
    void continueSceneLoad(const Dictionary& loadData) override;

  private:
    // The round, the turns and the table's services work on this controller's state.
    friend class TeenpattiRound;
    friend class TeenpattiTableServices;
    friend class TeenpattiTurns;

    // Debug builds: T, D, C, I, S, F, J, P, M, W, K and H run the test bench's routines on the
    // table's views.
    void developerKeys();
    void sendSwitchTable(int32_t templateId);
    void sendSetupRequest();
    // The betting bar's action to the server.
    void sendGamePlayMessage(int32_t actionType, int64_t betAmount);
    // The See tap: asks the server for the user's cards.
    void sendShowCardsRequest();
    void triggerFindMeAGameRequest(const Dictionary& loadData);
    void sendFindMeAGameRequest(int32_t index, int32_t tableType, int32_t templateId);
    void sendGetAllTemplateWhenMissing();

    void playSound(const char* clip) const;
    void loadImage(table::PlayerImageDataSmall request);

    std::unique_ptr<TeenpattiRound> round_;
    std::unique_ptr<TeenpattiTurns> turns_;
    std::unique_ptr<TeenpattiTableServices> tableServices_;
    TeenpattiTableViews views_;
    TeenpattiTestScene* testScene_ = nullptr;
    std::unique_ptr<GameSeats> gameSeats_;
    PlayerView* dealerView_ = nullptr;
    // What this scene load was asked for, read by the base's load hooks.
    Dictionary loadData_;
    bool followingSwitch_ = false;
    bool switchMinMade_ = false;
    // The side-show request the user is asked to answer.
    std::optional<TeenpattiMessage::SideShowRequest> sideShowRequest_;
};

}  // namespace teenpatti
