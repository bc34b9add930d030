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
class DRChipContainer;
class DealsRummyBottomBar;
class RummyDeclareTimer;
class RummyObjectiveController;
class RummyTableChips;

// The rest of the rummy table as the flow drives it: the chips on the table, the result window,
// the deals views (deal and stake, countdown bar, chip box, leave guard, end popups), the declare
// bar, the objective panel and the pick hint, each drawn by its own view.
class RummyTableExtras : public RummyTableExtrasView {
  public:
    // Builds the views under `layer`.
    explicit RummyTableExtras(engine::Node& layer);
    ~RummyTableExtras() override;
    RummyTableExtras(const RummyTableExtras&) = delete;
    RummyTableExtras& operator=(const RummyTableExtras&) = delete;

    // The exit alert's yes, with its alert type.
    std::function<void(int)> onExitAlertYes;
    // The result window, drawn by its own popup.
    std::function<void(const RummyMessage::ScoreWindow&)> showResultWindow;
    std::function<void()> hideResultWindow;
    // The chips on the table, drawn by their own view.
    engine::Ref<RummyTableChips> tableChips;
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
    void clearTableChips() override;
    void collectAllChips(int chair, int64_t chipsWon) override;
    void showLeaverChips(const std::string& playerName, int32_t points, int64_t chips) override;
    void moveLeaverChips(int chair, Done done) override;
    void showResult(const RummyMessage::ScoreWindow& scoreWindow) override;
    void hideResult() override;
    void showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) override;
    void stopDeclareTimer() override;
    bool isDeclareTimerShowing() const override;
    void showDealInfo(const RummyMessage::DealInfo& dealInfo, bool animate) override;
    void hideDealsView() override;
    void hideDealsStakeView() override;
    void showDealsBottomBar(bool show, int64_t minBuyin, int64_t timeMs) override;
    // The deals table's countdown bar, hidden, on the top popup layer; once. `late` (the variant
    // learned after the table started) puts it behind what the layer already holds.
    void makeDealsBottomBar(bool late);
    void showTournamentResult(const RummyMessage::TrnPlayerDet& record, bool won) override;
    // The header's score button.
    void showResultWindowButton(bool show) override;
    void showObjective(bool show) override;
    void setObjective(int32_t handScore, bool firstSeq, bool secondSeq) override;
    void clearObjective() override;
    void expandObjective() override;
    // The pick hint has its own view.
    std::function<void(int type, const std::string& text)> onDealerMessage;
    std::function<void()> onRemoveDealerMessage;
    void showDealerMessage(int type, const std::string& text) override {
        if (onDealerMessage)
            onDealerMessage(type, text);
    }
    void removeDealerMessage() override {
        if (onRemoveDealerMessage)
            onRemoveDealerMessage();
    }
    void showExitAlert(int alertType) override;
    void showChipBox(const std::optional<std::string>& text) override;
    // Moves the deals table's chip box into the table header, the first time it shows.
    std::function<void(engine::Node&)> chipBoxHome;

  private:
    static void run(const Done& done) {
        if (done)
            done();
    }

    engine::Ref<DRChipContainer> chipBox_;
    bool chipBoxInHeader_ = false;
    engine::Ref<RummyDeclareTimer> declareTimer_;
    engine::Ref<DealsRummy> dealsRummy_;
    engine::Ref<DealsRummyBottomBar> bottomBar_;
    engine::Ref<RummyObjectiveController> objective_;
};

}  // namespace rummy
