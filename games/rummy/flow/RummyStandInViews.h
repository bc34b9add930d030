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

// Plain views for the rummy table until its own deck, seat and button views land: labels
// under one node that show the open pile, each chair's player and turn ring and the
// result window, so that the running table shows (and the automation hook reads) what the flow
// drove. Animations end at once.
class RummyStandInViews : public RummyDeckView,
                          public RummySeatsView,
                          public RummyButtonsView,
                          public RummyStakeView,
                          public RummyTableExtrasView {
  public:
    static constexpr const char* kRoot = "RummyTable";

    // Builds the labels under `layer`.
    explicit RummyStandInViews(engine::Node& layer);

    // The exit alert's yes, with its alert type.
    std::function<void(int)> onExitAlertYes;

    // The table's views with the hand drawn by its own view.
    RummyTableViews views(RummyHandView& hand) { return {hand, *this, *this, *this, *this, *this}; }
    // The chair's label, which stands for its balance too; null for a chair out of range.
    engine::Node* seatNode(int chair) const;

    // --- deck ---
    void showJokerSymbol() override {}
    void setupDeck(const std::string& jokerCard, const std::vector<std::string>& openDeck,
                   float closedDeckSize) override;
    void displayCenterClosedDeck(bool, Done done) override { run(done); }
    void createOpenCardAndJoker(bool, float, Done done) override { run(done); }
    void setClosedDeckSize(float percent, bool) override { closedPercent_ = percent; }
    float closedDeckPercent() const override { return closedPercent_; }
    void removeCardFromOpenCard(const std::string& card) override;
    void addOpenCard(const std::string& card, bool redraw) override;
    void refreshOpenCardView() override;
    void setOpenCardsList(const std::vector<std::string>& openDeck, bool show) override;
    void onReshuffle(float closedDeckSize, const std::vector<std::string>& openDeck) override;
    void clearDeck() override;
    void clearOpenDeck() override;
    void hideDiscardedCardsPopup() override {}
    void removePickCardGlow() override {}
    void stopReshufflingAnim() override {}
    void addPickLoader(bool) override {}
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
    // --- buttons ---
    void updateDropButtonStates(bool) override {}
    void setDropDisabled(bool) override {}
    void hideDropButton() override {}
    void showDeclareButton(bool) override {}
    void hideAllButtons() override {}
    void hideEverything() override {}
    bool isCheckBoxSelected() const override { return autoDrop_; }
    void unCheckCheckBox() override { autoDrop_ = false; }
    void setAnimate(bool) override {}
    void removeFinishPopup() override {}
    void closeFinishToolTip() override {}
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
    void drawOpen();
    void setSeatText(int chair, const std::string& text);

    std::vector<std::string> open_;
    float closedPercent_ = 100;
    bool autoDrop_ = false, stakesActive_ = false, up_ = false, declareShowing_ = false;
    std::array<std::string, 5> names_;
    engine::Ref<engine::Text> openText_, ringText_, resultText_;
    std::array<engine::Ref<engine::Text>, 5> seatTexts_;
    engine::Ref<engine::Node> result_, exitAlert_, chipBox_;
    engine::Ref<engine::Text> exitAlertText_, chipBoxText_;
    int alertType_ = 0;
};

}  // namespace rummy
