#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/poker/PokerGameSeats.h"
#include "games/poker/flow/PokerTableSink.h"
#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/SwitchGameBonusResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "games/poker/model/PotWinnerPlanner.h"
#include "games/poker/views/PokerTableView.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "shell/controller/DispatcherServices.h"
#include "table/flow/GameParentController.h"

namespace poker {

class AutoRefillButton;
class MainChipContainer;

// The scene controller of the poker table (scene 9): it asks the server for a seat, a rejoin or
// another table as the scene loads, hands each table message to the table's views and the seat
// list, runs the winner sequence of a finished hand, takes the player back to the lobby and
// replays what arrived while the app was away. Main thread only.
class PokerGameController : public table::GameParentController, public PokerTableSink {
  public:
    static constexpr int32_t gameID = 3;
    // A hand without a showdown lets its cards be seen before the first pot.
    static constexpr float kFirstPotDelaySeconds = 1.5f;
    static constexpr float kDealDelaySeconds = 1.0f;
    static constexpr float kRefillFlightSeconds = 1.0f;
    // The player's own chair, whose winnings make the account's chip counter glow.
    static constexpr int32_t kPlayerChair = 2;
    // A switch-table load without a table to switch from goes back to the lobby after this.
    static constexpr float kSwitchFallbackSeconds = 10.0f;
    static constexpr const char* kTriggerPotWin = "TriggerPotWin";
    static constexpr const char* kRefillBalance = "RefillBalance";
    static constexpr const char* kSwitchFallback = "SwitchTableFallback";
    static constexpr const char* kPokerPlayed = "isPokerPlayed";
    // The auto-refill introduction: the switch moves under its mask this long after the start,
    // and a refill on time ends the introduction this long after it shows the tooltip.
    static constexpr float kResetAutoRefillSeconds = 0.2f;
    static constexpr float kRefillIntroEndSeconds = 5.0f;
    static constexpr const char* kResetAutoRefill = "ResetAutoRefill";
    static constexpr const char* kHideAutoRefillNUJAnim = "hideAutoRefillNUJAnim";
    // DealCards.dealType of cards shown without the deal animation.
    static constexpr int32_t kDealWithoutAnimation = 1000;
    // A pot type no pot has, for a table that keeps none of its pots.
    static constexpr int32_t kNoPot = -1;
    // The announcement line's band, dark under its yellow text.
    static constexpr engine::Color kAnnouncementBand{0.03f, 0.03f, 0.05f, 0.8f};
    // The connection-strength indicator, at the right edge at the action bar's height.
    static constexpr engine::Vec2 kSignalIndicatorAt{590, -220};

    // The table's views: the table itself and the five chairs. Built when the scene starts by
    // the factory (the table's widgets unless a test installs fakes); they live with the scene.
    struct Views {
        PokerTableView* table = nullptr;
        PokerGameSeats::Views seats{};
    };
    using ViewFactory = std::function<Views(PokerGameController& controller)>;
    static void setViewFactory(ViewFactory factory);
    // Hands every frame that waited in the pause queue to the table; the dispatcher's by default.
    static void setPausedFrameReplay(std::function<void()> replay);

    PokerGameController(std::string className, Layers layers);
    ~PokerGameController() override;

    // The current scene controller when it is the poker table, else null.
    static PokerGameController* Instance();

    // --- scene controller ---
    void onSceneLoad(const Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    // The not-enough-chips popup with the buy-in of the table being entered.
    void showNotEnoughChipsPopup() override;
    void showNotEnoughChipsPopup(int32_t minBuyin);
    // The poker help, from its bundle, opening from the header's info button.
    void showInfoPopup(float autoCloseTimeInSeconds) override;
    void onAppPause() override;
    void onAppResume(int64_t pauseTime) override;
    // A deal for this table goes straight to its deal window; nothing is stored.
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) override {
        showDealForThisTable(dealContextConfig);
    }
    std::optional<engine::Vec2> chatButtonPlace() const override { return engine::Vec2{-580, -200}; }
    void onExitToLobbyClicked() override;
    void sendToLobbyRequest(bool closeSocket) override;
    void requestTableSetup() override;
    void sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) override;
    void continueSceneLoad(const Dictionary& loadData) override;
    void showMegaBonusView() override;
    // Where the mega-bonus counter stands: its centre half its size in from the left edge and
    // above the left chair (3), whose picture reaches 21 above the table's middle.
    static constexpr float kMegaBonusLift = 30;
    engine::Vec2 megaBonusViewAt();
    // The user's seat (chair 2), where collected chips land.
    engine::Node* balanceChip() override;

    // --- table messages ---
    void onTableInfo(PokerMessage::TableInfo& info) override;
    void onTableSeats(PokerMessage::TableSeats& seats) override;
    void onTableState(PokerMessage::TableState& state) override;
    void onGameSetup(PokerMessage::GameSetup& setup) override;
    void onGameStatus(PokerMessage::GameStatus& status) override;
    void onGamePlayTurn(PokerMessage::GamePlayTurn& turn) override;
    void onGamePlayNotif(PokerMessage::GamePlayNotif& notif) override;
    void OnCommunityCardsReceive(PokerMessage::DealCards& cards) override;
    void changeSeatBalanceHandler(PokerMessage::ChangeSeatBalance& balance) override;
    void OnBetListReceived(PokerMessage::PlayerBetList& bets) override;
    void HandlePotWinners(PokerMessage::PotWinnerList& winners) override;
    void takePlayerToLobby(const PokerMessage::TakeToLobby& takeToLobby) override;
    void onSwitchPopupRes(PokerMessage::SwitchPopUpResponse& offer) override;
    void onSwitchGameBonusResponse(PokerMessage::SwitchGameBonusResponse& bonus) override;
    void onSwitchGameHandResponce() override;
    void onSwitchGameRefused() override;

    // --- called by the views ---
    // The player's action to the server, for the table in the cached table information (-1 when
    // there is none).
    void sendGamePlayMessage(int32_t actionType, int64_t amount);
    // Tells the server the stored auto-refill setting for this table.
    void sendAutoRefill();

    // --- auto-refill introduction, chip counter ---
    void EnableAutoRefill(bool value);
    // The tooltip shows only while the switch does.
    void EnableAutoRefillToolTip(bool value);
    // The header's switch was pressed: the setting flips and the introduction ends.
    void ToggleAutoRefillButton();
    // The settings popup changed the setting.
    void ToggleAutoRefillOption(bool enable);
    void CloseToolTip();
    // The introduction is over: stored, and the switch slides out.
    void hideAutoRefillNUJAnim();
    // The switch under its mask, the tooltip above everything, each where it was on screen.
    void ResetAutoRefill();
    // A view becomes a child of the table header at local y 0.
    void AddToGameHeader(engine::Node& objectToBeAdded);
    void updateMainChipCount();
    void onBuyButtonClick();

    // --- switch offer at the table ---
    // After the player's own fold: a new offer once enough hands were played, else a wiggle.
    void onPlayerFold();
    void hideTryOtherBtn();
    void startDeal(bool isFromServer);
    void dealingComplete();
    void OpenSelfCards(bool shouldAnimate);
    // Drops a running winner sequence and resets every seat for a new hand.
    void HardReset();
    // The next pot of the sequence, or its end.
    void TriggerPotWin();
    // The next winner of the pot being shown.
    void TriggerPlayerWin();

    // The player may not switch tables: more than one seat taken (or no seat list yet), and a
    // game starting when a table state has come.
    bool canDisableLeaveOption() const;
    // The announcement line sits at the table's middle.
    engine::Vec2 getAnnouncementViewPosition() const override { return {0, -7}; }

    PokerGameSeats* GetPokerSeat() const { return seats_.get(); }
    const Views& views() const { return views_; }
    MainChipContainer* mainChipContainer() const { return mainChip_.get(); }
    AutoRefillButton* autoRefillButton() const { return autoRefill_.get(); }
    bool sequenceRunning() const { return !wonPots_.empty(); }
    int32_t currentPot() const { return currentPot_; }
    int32_t winnerPlayerCounter() const { return winnerPlayerCounter_; }

  protected:
    void start() override;
    bool showChatOnSeat(int64_t playerId, const std::string& text) override;
    std::string quickChatText(std::string_view key) const override;

  private:
    using Planner = PotWinnerPlanner;

    void buildHeaderViews();
    void startAutoRefillIntro();

    void askForTemplates();
    void startWinners(PokerMessage::PotWinnerList list, bool replay);
    void openOpponentCards(bool animate);
    void creditSkipped(const Planner::Plan& plan);
    void showNextWinner();
    void celebrate();
    // The pot's chips reached the seat: credited once.
    void potChipsArrived(PokerPlayerView& view, std::size_t entry, int64_t amount);
    // The chips faded on the seat: the first winner of the pot starts the next one.
    void setWinChips(PokerPlayerView& view);
    // The switch popup when an offer made it, else null (asking the base makes one).
    table::SwitchPopupScript* existingSwitchPopup() const;
    void endSequence();
    void resetSeats();
    void applyPendingRefill();
    const PokerMessage::PotWinners* winnerRecord(std::size_t entry) const;

    Views views_;
    engine::Ref<MainChipContainer> mainChip_;
    engine::Ref<AutoRefillButton> autoRefill_;
    engine::Ref<engine::Node> autoRefillMask_;
    std::unique_ptr<PokerGameSeats> seats_;
    bool OneTimePlay = false;
    // A switch or a mega-bonus game was under way when the scene loaded: it finds its own game.
    bool findsOwnGame_ = false;
    std::optional<PokerMessage::TableSeats> tsGlobal_;

    // The winner sequence.
    int32_t winnerPlayerCounter_ = -1;
    int32_t currentPot_ = -1;
    std::vector<Planner::Winner> potWinners_;
    std::vector<Planner::Pot> wonPots_;
    PokerMessage::PotWinnerList unprocessed_;
    Planner::Ledger paid_;

    struct PendingRefill {
        PokerPlayerView* seat = nullptr;
        int64_t balance = -1;
    };
    PendingRefill refill_;
};

}  // namespace poker
