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

class RummyTableChips;

// Plain views for the rummy table until its own stake and declare views land: labels under one
// node that show the deals table's leave guard and chip box, so that the running table shows
// (and the automation hook reads) what the flow drove. Animations end at once.
class RummyStandInViews : public RummyStakeView, public RummyTableExtrasView {
  public:
    static constexpr const char* kRoot = "RummyTable";

    // Builds the labels under `layer`.
    explicit RummyStandInViews(engine::Node& layer);

    // The exit alert's yes, with its alert type.
    std::function<void(int)> onExitAlertYes;
    // The result window, drawn by its own popup.
    std::function<void(const RummyMessage::ScoreWindow&)> showResultWindow;
    std::function<void()> hideResultWindow;
    // The chips on the table, drawn by their own view.
    engine::Ref<RummyTableChips> tableChips;

    // The table's views with the hand, the deck, the seats and the buttons drawn by their own
    // views.
    RummyTableViews views(RummyHandView& hand, RummyDeckView& deck, RummySeatsView& seats,
                          RummyButtonsView& buttons) {
        return {hand, deck, seats, buttons, *this, *this};
    }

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
    void clearTableChips() override;
    void collectAllChips(int chair, int64_t chipsWon) override;
    void showLeaverChips(const std::string& playerName, int32_t points, int64_t chips) override;
    void showResult(const RummyMessage::ScoreWindow& scoreWindow) override;
    void hideResult() override;
    void showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) override;
    void stopDeclareTimer() override { declareShowing_ = false; }
    bool isDeclareTimerShowing() const override { return declareShowing_; }
    void showDealInfo(const RummyMessage::DealInfo&, bool) override {}
    void hideDealsView() override {}
    void showDealsBottomBar(bool, int64_t, int64_t) override {}
    void showTournamentResult(const RummyMessage::TrnPlayerDet&, bool) override {}
    // The header's score button.
    void showResultWindowButton(bool show) override;
    void showObjective(bool) override {}
    void setObjective(int32_t, bool, bool) override {}
    void clearObjective() override {}
    void expandObjective() override {}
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
    void showTryOtherGames(bool) override {}
    void showExitAlert(int alertType) override;
    void showChipBox(const std::optional<std::string>& text) override;

  private:
    static void run(const Done& done) {
        if (done)
            done();
    }

    bool stakesActive_ = false, up_ = false, declareShowing_ = false;
    engine::Ref<engine::Node> exitAlert_, chipBox_;
    engine::Ref<engine::Text> exitAlertText_, chipBoxText_;
    int alertType_ = 0;
};

}  // namespace rummy
