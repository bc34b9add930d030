#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/views/PokerBottomBar.h"
#include "games/poker/views/PokerTableView.h"

namespace poker {

class PokerChipFlights;
class PokerCommunityCards;
class PokerPotHolder;
class PokerSeatView;
class PokerTableBets;
class PokerWinBanner;

// The poker table's middle: the community cards, the pots, the five chairs around them and the
// action bar with its information bar. It turns each table notification into what the seats, the
// cards and the pots show, and runs the pots' part of the winner sequence.
class PokerTableBoard : public engine::Component, public PokerTableView {
  public:
    // Bets are gathered before a pot update shows its amounts.
    static constexpr float kPotUpdateSeconds = 0.65f;
    // The hole-card deal: one card back per seat in the hand, two rounds, each flight this long.
    static constexpr float kDealStepSeconds = 0.1625f;
    static constexpr float kDealFlightSeconds = 0.65f;

    // What the board asks of the session: an action to send, the player's cards to open, the
    // hole-card deal, the announcement line, and the back menu's switch-table button with
    // whether the table holds the player there (more than one seat taken, a game starting).
    struct Ports {
        std::function<void(int32_t actionType, int64_t amount)> send;
        std::function<void(bool animate)> openSelfCards;
        std::function<void(bool isFromServer)> startDeal = {};
        std::function<void(bool shown, const std::string& text, float closeSeconds)> announce = {};
        std::function<void(bool enabled)> enableSwitchTable = {};
        std::function<bool()> leaveLocked = {};
    };
    static constexpr const char* kWaitingText = "Waiting for other players to join";
    static constexpr const char* kStartingText = "Next game starts shortly";
    // The board and the chairs on the table's layer 2.
    static PokerGameController::Views build(PokerGameController& controller);
    static PokerGameController::Views build(engine::Node& layer2, Ports ports);

    void showTableInfo(const PokerMessage::TableInfo& info) override;
    void disableLeaveTableButtons() override;
    void onTableState(const PokerMessage::TableState& state) override;
    void clearTable() override;
    void onGameStatus(const PokerMessage::GameStatus& status) override;
    void onGamePlayTurn(const PokerMessage::GamePlayTurn& turn) override;
    void onGamePlayNotif(const PokerMessage::GamePlayNotif& notif) override;
    void showCommunityCards(const PokerMessage::DealCards& cards) override;
    void onBetList(const PokerMessage::PlayerBetList& bets) override;
    void setBlindState(bool animate) override;
    void resetCommunityCardsAndPots() override;
    void RemoveTurnTimerForAll() override;
    void disablePreSelections() override;
    void disablePlayButtons() override;
    void BetViewAllInReset() override;
    void performWinAnimation(const PokerMessage::PotWinners& winner, std::function<void()> done) override;
    void ClearUnhandledPots(const std::vector<int32_t>& potTypes) override;
    void payOutPot(int32_t potType) override;
    void flyPotToSeat(int32_t potType, PokerPlayerView& seat, int64_t amount) override;
    void dealHoleCards(const std::vector<PokerPlayerView*>& seats, float delaySeconds,
                       std::function<void()> done) override;
    void killHoleCardDeal() override;
    void flyRefillChips(const engine::Node& from, PokerPlayerView& seat, float seconds) override;
    void stopChipFlight() override;
    void endAllAnimations() override;

    PokerCommunityCards* communityCards() const { return community_; }
    PokerPotHolder* potHolder() const { return pots_; }
    PokerTableBets* tableBets() const { return bets_; }
    PokerBottomBar* bottomBar() const { return bar_; }
    PokerChipFlights* chipFlights() const { return flights_; }
    PokerWinBanner* winBanner() const { return banner_; }
    // How long a deal to that many seats runs after its start delay.
    static float dealSeconds(std::size_t seats);

  private:
    void later(float seconds, std::function<void()> done);
    PokerSeatView* seatOf(int64_t playerId) const;
    PokerSeatView* seatAt(int32_t chair) const;
    void applyPotUpdate();
    // Every seat still at the table watches until the next hand deals it in.
    void resetAllPlayers();
    void log(const std::string& line) const;
    // The information bar with the table's limits in place of the buttons.
    void showInfoBar();
    void gatherBets();
    // The bets of the last street go, all-ins' captions apart, and so do the check marks.
    void resetBetView();

    PokerCommunityCards* community_ = nullptr;
    PokerPotHolder* pots_ = nullptr;
    PokerTableBets* bets_ = nullptr;
    PokerBottomBar* bar_ = nullptr;
    PokerChipFlights* flights_ = nullptr;
    PokerWinBanner* banner_ = nullptr;
    Ports ports_;
    std::array<PokerSeatView*, 5> seats_{};
    // A pot update waiting for the bets to gather.
    std::optional<PokerMessage::GamePlayNotif> potUpdate_;
    // A hole-card deal under way, whose end a resume may have cancelled.
    bool dealPending_ = false;
    // The last game status; none before the first.
    std::optional<int32_t> gameStatus_;
    uint64_t steps_ = 0;
};

}  // namespace poker
