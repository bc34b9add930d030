#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "games/rummy/flow/RummyTableViews.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

// Plain views for the rummy table until its own seat views land: labels under one node that
// show each chair's player and turn ring and the result window, so that the running table shows
// (and the automation hook reads) what the flow drove. Animations end at once.
class RummyStandInViews : public RummySeatsView, public RummyStakeView, public RummyTableExtrasView {
  public:
    static constexpr const char* kRoot = "RummyTable";

    // Builds the labels under `layer`.
    explicit RummyStandInViews(engine::Node& layer);

    // The exit alert's yes, with its alert type.
    std::function<void(int)> onExitAlertYes;

    // The table's views with the hand, the deck and the buttons drawn by their own views.
    RummyTableViews views(RummyHandView& hand, RummyDeckView& deck, RummyButtonsView& buttons) {
        return {hand, deck, *this, buttons, *this, *this};
    }

    // --- seats ---
    void setPlayer(int chair, const RummyMessage::Player& player, int64_t balance, bool animate) override;
    void updateBalance(int, int64_t) override {}
    void clearPlayer(int chair) override;
    void resetAll() override;
    void setRole(int, Role) override {}
    void startTurnRing(int chair, int64_t secondsLeft, int64_t totalSeconds) override;
    void stopAllTurnRings() override;
    void showDealer(int, bool) override {}
    void clearDealer() override {}
    void pickACard(int, const std::string&, bool) override {}
    void discardACard(int, const std::string&, Done done) override { run(done); }
    void clearPickedCard() override {}
    void showStake(int, int64_t, bool) override {}
    void showDropped(int chair, int32_t points, int64_t chips, bool createChips) override;
    void showWinner(int chair, bool isRecon) override;
    void showState(int chair, int32_t points, int64_t chips, int32_t status, bool animate,
                   bool createChips) override;
    void showTournamentWinner(int, bool) override {}
    void stopDealsWinAnim() override {}
    void setMyScore(int32_t) override {}
    void showHintBubble(bool) override {}
    void shuffle(int, int, Done done) override { run(done); }
    // --- stakes ---
    void setActive(bool active) override { stakesActive_ = active; }
    bool isActive() const override { return stakesActive_; }
    void showStakeView(bool) override {}
    void updateChips(int64_t, bool) override {}
    void showNextButton(bool, int64_t) override {}
    void enableUpArrow(bool enable) override { up_ = enable; }
    bool isUpArrowEnabled() const override { return up_; }
    void glowUpArrow() override {}
    void enableDownArrow(bool) override {}
    void showHint(int, bool) override {}
    void hideRaiseAnnouncement() override {}
    void showPlayerStakeInfo(int64_t, int, int64_t, int64_t) override {}
    void showRaiseAnnouncement(int64_t, int, int64_t) override {}
    void onResume() override {}
    // --- the rest ---
    void clearTableChips() override {}
    void collectAllChips(int, int64_t) override {}
    void showLeaverChips(const std::string&, int32_t, int64_t) override {}
    void showResult(const RummyMessage::ScoreWindow& scoreWindow) override;
    void hideResult() override;
    void showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) override;
    void stopDeclareTimer() override { declareShowing_ = false; }
    bool isDeclareTimerShowing() const override { return declareShowing_; }
    void showDealInfo(const RummyMessage::DealInfo&, bool) override {}
    void hideDealsView() override {}
    void showDealsBottomBar(bool, int64_t, int64_t) override {}
    void showTournamentResult(const RummyMessage::TrnPlayerDet&, bool) override {}
    void showResultWindowButton(bool) override {}
    void showObjective(bool) override {}
    void setObjective(int32_t, bool, bool) override {}
    void clearObjective() override {}
    void expandObjective() override {}
    void showDealerMessage(int, const std::string&) override {}
    void removeDealerMessage() override {}
    void showTryOtherGames(bool) override {}
    void showExitAlert(int alertType) override;
    void showChipBox(const std::optional<std::string>& text) override;

  private:
    static void run(const Done& done) {
        if (done)
            done();
    }
    void setSeatText(int chair, const std::string& text);

    bool stakesActive_ = false, up_ = false, declareShowing_ = false;
    std::array<std::string, 5> names_;
    engine::Ref<engine::Text> ringText_, resultText_;
    std::array<engine::Ref<engine::Text>, 5> seatTexts_;
    engine::Ref<engine::Node> result_, exitAlert_, chipBox_;
    engine::Ref<engine::Text> exitAlertText_, chipBoxText_;
    int alertType_ = 0;
};

}  // namespace rummy
