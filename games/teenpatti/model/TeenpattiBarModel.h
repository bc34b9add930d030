#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/teenpatti/views/BottomBarGamePlayButtons.h"

namespace teenpatti {

// What the betting bar shows and sends, apart from how it is drawn: the buttons of each state,
// turn mode against check boxes, the one pre-selected action, and the stake stepped with plus and
// minus between the turn's allowed stakes. Every amount and flag comes from the server's turn and
// is checked before use.
class TeenpattiBarModel {
  public:
    using States = BottomBarGamePlayButtons::States;

    enum class Button { Pack = 0, Blind = 1, Show = 2, SideShow = 3 };
    static constexpr std::size_t kButtons = 4;

    // The parts of a turn the bar reads.
    struct Turn {
        bool blind = false;
        bool show = false;
        bool sideShow = false;
        bool lowBal = false;
        std::vector<int64_t> betAmounts;
        int32_t betAmountMultiplier = 0;
    };
    // An action for the server: a GamePlayMessage's action type and amount.
    struct Action {
        int32_t actionType = 0;
        int64_t betAmount = 0;
        bool operator==(const Action&) const = default;
    };
    struct Look {
        bool shown = false;
        bool enabled = false;
    };

    // Action types the bar sends.
    static constexpr int32_t BET = 1, RAISE = 2, PACK = 3, SHOW = 4, SIDE_SHOW = 5;

    // The short id of a button object's name ("packButton" -> "pack"); "" for an unknown name.
    static std::string buttonId(const std::string& objectName);
    static const char* objectName(Button button);
    static std::optional<Button> buttonOf(const std::string& shortId);
    static States findState(const Turn& turn);

    void setState(States state);
    void setUserTurn(bool myTurn);
    // Showing the information bar drops the pre-selection and the kept stake.
    void showInfoBar(bool visible);
    void reset();
    void updateButtonsForInsufficientChips() { setState(States::ONLY_PACK); }
    void setInsufficientChips(bool low) { insufficientChips_ = low; }
    // The player's chips, when known; they cap the plus button.
    void setChips(std::optional<int64_t> chips) { chips_ = chips; }
    void setShownStake(int64_t amount) { shown_ = amount; }

    // A turn reaches the bar; on an actual turn a pre-selected action is carried out and returned.
    std::optional<Action> updateBottomBar(const Turn& turn, bool isActualTurn);
    bool isAutoCheck(const Turn& turn, bool isActualTurn) const;
    // A press on an action button: sends in turn mode, ticks or unticks its check box otherwise.
    std::optional<Action> press(Button button);
    // Carries out an action by short id ("pack", "blind", "show", "sideshow").
    std::optional<Action> act(const std::string& id);
    void plus();
    void minus();
    // A pre-selected side show becomes a show a moment after show is offered: true once when due.
    bool takeShowTickDue();
    // What the state asks of the force side-show button since the last call: hide it once only
    // Pack is left, show it when a side-show turn enters turn mode.
    std::optional<bool> takeForceButton() { return std::exchange(forceButton_, std::nullopt); }
    void tickShowAfterSideShow();

    States state() const { return state_; }
    bool myTurn() const { return myTurn_; }
    bool insufficientChips() const { return insufficientChips_; }
    Look look(Button button) const;
    bool groupShown() const;
    bool infoBarShown() const { return infoBar_; }
    bool plusEnabled() const { return plusEnabled_; }
    bool minusEnabled() const { return minusEnabled_; }
    bool checkBoxesShown() const { return checkBoxes_; }
    bool ticked(Button button) const { return ticks_[index(button)]; }
    // "Blind" or "Chaal"; kept as it was in the states that leave the label alone.
    const std::string& blindLabel() const { return blindLabel_; }
    const std::string& preselected() const { return preselected_; }
    int64_t bettedAmount() const { return betted_; }
    int64_t shownStake() const { return shown_; }
    const Turn& turn() const { return turn_; }

  private:
    static std::size_t index(Button button) { return static_cast<std::size_t>(button); }
    void showCheckBoxes(bool visible);
    void refreshStake(bool onlyShown);
    void updatePlusMinus();
    // The stake plus or minus would move to; none when the turn's factor cannot move it.
    std::optional<int64_t> multiplied() const;
    std::optional<int64_t> divided() const;
    bool canMultiply() const;
    bool canDivide() const;
    int64_t firstStake() const { return turn_.betAmounts.empty() ? 0 : turn_.betAmounts.front(); }
    Action send(int32_t actionType) const;

    States state_ = States::ALL_HIDDEN;
    bool myTurn_ = false;
    bool insufficientChips_ = false;
    bool checkBoxes_ = true;
    bool infoBar_ = false;
    bool showTickDue_ = false;
    std::optional<bool> forceButton_;
    std::array<bool, kButtons> ticks_{};
    std::string preselected_;
    std::string blindLabel_ = "Blind";
    int64_t betted_ = 0;
    int64_t shown_ = 0;
    std::optional<int64_t> chips_;
    Turn turn_;
    // The stake between the turn's first and last allowed stake.
    struct Stake {
        int64_t min = 0;
        int64_t max = 0;
        int64_t value = 0;
    };
    std::optional<Stake> stake_;
    bool plusEnabled_ = false;
    bool minusEnabled_ = false;
};

}  // namespace teenpatti
