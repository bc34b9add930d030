#pragma once

#include <string>

#include "engine/Component.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/views/PokerBottomBar.h"
#include "games/poker/views/PokerTableView.h"

namespace engine {
class Text;
}

namespace poker {

// The poker table's middle until its own controller and art come: the blinds and buy-in range,
// the community cards and the pots as labels, the five chairs around them, and the action bar. Deals and
// winner highlights take a short pause and then report done, so the session runs as it will.
class PokerTableBoard : public engine::Component, public PokerTableView {
  public:
    static constexpr float kStepSeconds = 0.4f;

    // The board and the chairs on the table's layer 2.
    static PokerGameController::Views build(PokerGameController& controller);

    void showTableInfo(const PokerMessage::TableInfo& info) override;
    void disableLeaveTableButtons() override {}
    void onTableState(const PokerMessage::TableState& /*state*/) override {}
    void clearTable() override;
    void onGameStatus(const PokerMessage::GameStatus& /*status*/) override {}
    void onGamePlayTurn(const PokerMessage::GamePlayTurn& turn) override;
    void onGamePlayNotif(const PokerMessage::GamePlayNotif& notif) override;
    void showCommunityCards(const PokerMessage::DealCards& cards) override;
    void onBetList(const PokerMessage::PlayerBetList& /*bets*/) override {}
    void setBlindState(bool /*on*/) override {}
    void resetCommunityCardsAndPots() override {}
    void RemoveTurnTimerForAll() override {}
    void disablePreSelections() override;
    void disablePlayButtons() override;
    void BetViewAllInReset() override {}
    void performWinAnimation(const PokerMessage::PotWinners& winner, std::function<void()> done) override;
    void ClearUnhandledPots(const std::vector<int32_t>& /*potTypes*/) override {}
    void dealHoleCards(const std::vector<PokerPlayerView*>& seats, float delaySeconds,
                       std::function<void()> done) override;
    void killHoleCardDeal() override {}
    void flyRefillChips(PokerPlayerView& /*seat*/, float /*seconds*/) override {}
    void stopChipFlight() override {}
    void endAllAnimations() override;

    engine::Text* infoText() const { return info_; }
    engine::Text* communityText() const { return community_; }
    engine::Text* potText() const { return pot_; }
    PokerBottomBar* bottomBar() const { return bar_; }

  private:
    void later(float seconds, std::function<void()> done);

    engine::Text* info_ = nullptr;
    engine::Text* community_ = nullptr;
    engine::Text* pot_ = nullptr;
    PokerBottomBar* bar_ = nullptr;
    uint64_t steps_ = 0;
};

}  // namespace poker
