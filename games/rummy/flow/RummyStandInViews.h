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

class DealsRummy;
class DealsRummyBottomBar;
class RummyDeclareTimer;
class RummyObjectiveController;

// Plain views for the rummy table until its own stake, result and declare views land: labels
// under one node that show the result window, the deals table's leave guard and chip box, so
// that the running table shows (and the automation hook reads) what the flow drove. Animations
// end at once.
class RummyStandInViews : public RummyTableExtrasView {
  public:
    static constexpr const char* kRoot = "RummyTable";

    // Builds the labels under `layer`.
    explicit RummyStandInViews(engine::Node& layer);

    // The exit alert's yes, with its alert type.
    std::function<void(int)> onExitAlertYes;
    // The result window's close button.
    std::function<void()> onResultClosed;
    // The objective panel's help button.
    std::function<void()> onObjectiveHelp;
    // A tournament end popup's lobby button.
    std::function<void()> onExitToLobby;
    // The prize's chips reached the chip box, with the amount won.
    std::function<void(int64_t)> onTournamentChipsLanded;

    // Back from the background after `pauseTimeMs`: the deal views at their place, the
    // countdown short by the whole seconds away.
    void onAppResume(int64_t pauseTimeMs);

    // The table's views with the hand, the deck, the seats, the buttons and the stakes drawn by
    // their own views.
    RummyTableViews views(RummyHandView& hand, RummyDeckView& deck, RummySeatsView& seats,
                          RummyButtonsView& buttons, RummyStakeView& stakes) {
        return {hand, deck, seats, buttons, stakes, *this};
    }

    // --- the rest ---
    void clearTableChips() override {}
    void collectAllChips(int, int64_t) override {}
    void showLeaverChips(const std::string&, int32_t, int64_t) override {}
    void showResult(const RummyMessage::ScoreWindow& scoreWindow) override;
    void hideResult() override;
    void showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) override;
    void stopDeclareTimer() override;
    bool isDeclareTimerShowing() const override;
    void showDealInfo(const RummyMessage::DealInfo& dealInfo, bool animate) override;
    void hideDealsView() override;
    void showDealsBottomBar(bool show, int64_t minBuyin, int64_t timeMs) override;
    void showTournamentResult(const RummyMessage::TrnPlayerDet& record, bool won) override;
    void showResultWindowButton(bool) override {}
    void showObjective(bool show) override;
    void setObjective(int32_t handScore, bool firstSeq, bool secondSeq) override;
    void clearObjective() override;
    void expandObjective() override;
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

    engine::Ref<engine::Text> resultText_;
    engine::Ref<engine::Node> result_, exitAlert_, chipBox_;
    engine::Ref<engine::Text> exitAlertText_, chipBoxText_;
    int alertType_ = 0;
    engine::Ref<RummyDeclareTimer> declareTimer_;
    engine::Ref<DealsRummy> dealsRummy_;
    engine::Ref<DealsRummyBottomBar> bottomBar_;
    engine::Ref<RummyObjectiveController> objective_;
};

}  // namespace rummy
