#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "games/rummy/flow/RummyMessageHandler.h"
#include "games/rummy/flow/RummyTable.h"
#include "games/rummy/flow/RummyTableServices.h"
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
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "table/flow/GameParentController.h"

namespace rummy {

class ExtreamHighStakes;
class RummyTableExtras;
class RummyGamePlayButtons;
class RummyHandCards;
class RummyPlayerProfiles;
class RummyResultPopup;

// The rummy table scene's controller on the table base: it builds the table's views, asks the
// server for the table on a rejoin or a switch, hands every message of the current table to the
// table flow, leaves for the lobby, and carries the table over the app's stays in the
// background (the pause store's outcome, then the redraw).
class RummyGameController : public table::GameParentController,
                            public RummyTableSink,
                            private RummyTableServices {
  public:
    static constexpr int kRummyGameId = 2;
    static constexpr int kLobbyScene = 6;
    static constexpr engine::Vec2 kChatButtonPlace{-560, -150};

    RummyGameController(std::string className, Layers layers);
    ~RummyGameController() override;

    // The current scene controller when it is the rummy table, else null.
    static RummyGameController* Instance();
    // The rummy router whose pause store this table reads on resume; set by the game module.
    static inline RummyMessageHandler* router = nullptr;

    RummyTable* table() { return table_.get(); }
    RummyHandCards* hand() { return hand_.get(); }
    // The result window on popup layer 1, made on first use.
    RummyResultPopup* resultPopup();

    // --- table base ---
    void onSceneLoad(const Dictionary& loadData) override;
    // Between the two upper chairs' pictures, two lines high, above the declare timer's bar.
    engine::Vec2 getAnnouncementViewPosition() const override { return {0, 183}; }
    engine::Vec2 getAnnouncementViewSize() const override { return {620, 58}; }
    static constexpr engine::Color kAnnouncementBand{0.03f, 0.03f, 0.05f, 0.8f};
    std::optional<engine::Vec2> chatButtonPlace() const override { return kChatButtonPlace; }
    void onExitToLobbyClicked() override;
    void showingTableAnnouncement() override;
    // The widget moves into the table header where it stands on the screen, on the header's line.
    void AddToGameHeader(engine::Node& widget);
    void sendToLobbyRequest(bool closeSocket) override;
    std::string switchTableLabel() const override;
    void requestTableSetup() override;
    void sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) override;
    void beforeSwitchTable() override;
    void onAppPause() override;
    void onAppResume(int64_t pauseTime) override;
    bool holdSwitchTableForTournament() override;
    void forgetTournamentPlayers() override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void showInfoPopup(float autoCloseTimeInSeconds) override;
    void showContextualDealWindow(bool isHide) override { showStoredContextualDeal(isHide); }
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) override;
    void showMegaBonusView() override;
    bool showChatOnSeat(int64_t playerId, const std::string& text) override;
    std::string quickChatText(std::string_view key) const override;
    // The header's score button shows at every table but deals rummy's; the server answers
    // with the last result window.
    bool showsScoreBoardButton() const override;
    void requestScoreBoard() override;
    // The user's chair, where collected chips land.
    engine::Node* balanceChip() override;

    // --- help ---
    // Once, on the first visit of a rummy table that is not bet rummy.
    void showInfoPopupOnFirstLaunch();
    // The help section a bet-rummy and a deals table open at.
    static constexpr int kBetRummyHelpSection = 6;
    static constexpr int kDealsHelpSection = 7;

    // --- deals tournament (the back menu, the exit alert) ---
    void showTournamentExitAlert(int alertType);
    void onTournamentAlertYesClick(int alertType);

    // --- the router's messages ---
    void onTableInfo(const RummyMessage::TableInfo& message) override;
    void takePlayerToLobby(const RummyMessage::TakeToLobby& message) override;
    void onTrnPlayerDetails(const RummyMessage::TrnPlayerList& message) override;
    void onSwitchPopupRes(const RummyMessage::SwitchPopUpResponse& message) override;
    void onSwitchGameBonusResponse(const RummyMessage::SwitchGameBonusResponse& message) override;
    void onSwitchGameHandResponce() override;
    void onSwitchGameRefused() override { GameParentController::onSwitchGameRefused(); }
    void onTableSeats(const RummyMessage::TableSeats& message) override;
    void onTableState(const RummyMessage::TableState& message) override;
    void setupGame(const RummyMessage::GameSetup& message) override;
    void onGameStatus(const RummyMessage::GameStatus& message) override;
    void changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& message) override;
    void onScoreWindow(const RummyMessage::ScoreWindow& message) override;
    void onGamePlayNotif(const RummyMessage::GamePlayNotif& message) override;
    void onPlayerSeq(const RummyMessage::PlayerSeq& message) override;
    void onPlayerStateDetails(const RummyMessage::PlayerStateDetails& message) override;
    void onGameWinner(const RummyMessage::GameWinner& message) override;
    void onStakeUpdate(const RummyMessage::StakeUpdate& message) override;
    void onDealInfo(const RummyMessage::DealInfo& message) override;
    void onResetCards(const RummyMessage::ResetCards& message) override;

  protected:
    void start() override;

  private:
    // --- services for the table flow ---
    void send(CommonLibrary::AbstractMessage& message) override;
    void track(const CommonLibrary::TrackingEvent& event) override;
    void announce(const std::string& text, int closeSeconds) override;
    void removeAnnouncement() override;
    void playSound(const std::string& clip) override;
    void stopLoopSound() override;
    // A desktop has nothing to vibrate.
    void vibrate() override {}
    void after(double seconds, std::function<void()> work) override;
    bool isReplaying() const override;
    void setChatEnabled(bool enabled) override;
    void switchGameTable() override { table::GameParentController::switchGameTable(); }
    void tryOtherGamesAfterDrop(bool askNow) override;
    void hideTryOtherBtn() override;
    void openLobby(bool bootout) override;
    void closeSocket() override;

    void leaveTable() override { sendToLobbyRequest(false); }
    void checkContextualDealList() override { ParentController::checkContextualDealList(); }

    void ensureTable();
    void wireButtons(RummyGamePlayButtons& buttons, RummyHandCards& hand);
    // The drop veil's switch button.
    void onDropSwitchClick();
    // The in-table switch offer, when it shows, goes without its animation.
    void hideOpenSwitchPopup();
    void wireStakes(ExtreamHighStakes& stakes);
    void applyPauseOutcome();
    void helpLoaded(float autoCloseTimeInSeconds, double askedAt);

    // The next help popup sends its tap event (the first-visit one does not).
    bool isSendInfoTracking_ = true;

    std::unique_ptr<RummyTableExtras> views_;
    engine::Ref<RummyHandCards> hand_;
    // The chairs: the mega bonus's chips land on the player's balance.
    engine::Ref<RummyPlayerProfiles> seats_;
    engine::Ref<RummyGamePlayButtons> buttons_;
    engine::Ref<RummyResultPopup> resultPopup_;
    std::unique_ptr<RummyTable> table_;
};

}  // namespace rummy
