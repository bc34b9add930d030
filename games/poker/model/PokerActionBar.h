#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace poker {

// What the action bar shows and sends, without the engine: the layout a turn's options give, the
// pre-selected action taken when the player's turn comes (or dropped once it is stale), and the
// action a press sends. The server decides the rules; the bar only maps its flags and amounts.
class PokerActionBar {
  public:
    // The bar's faces, as the server numbers them.
    enum State : int32_t {
        e_AllHidden = 0,
        e_StateFoldCheckRaise = 1,
        e_StateFoldCallRaise = 2,
        e_StateFoldAllIn = 3,
        e_StateFoldCallAllIn = 4,
        e_StateFoldCall = 5,
        e_StateCheckOrFoldCheckCallAny = 6,
        e_StateFoldCallAny = 7,
        e_StateFoldCheckBet = 8,
        e_StateFoldCallBet = 9,
        e_StateFoldCheckAllIn = 10,
        e_StateFoldCheck = 11,
    };
    // The twelve buttons, in the bar's order.
    enum Button : int32_t {
        Fold,
        Call,
        Check,
        Bet,
        AllIn,
        Raise,
        CheckBox,
        FoldBox,
        CallBox,
        CheckOrFoldBox,
        CallAnyBox,
        BetActive,
    };
    static constexpr std::size_t kButtons = 12;
    // Each button's object name and the short id a press carries.
    static const std::array<std::string_view, kButtons> kObjectNames;
    static const std::array<std::string_view, kButtons> kIds;
    // The id of an object name; "" for a name that is no button. "raiseAllInButton" is a button
    // of the full layout that this bar does not draw.
    static std::string_view buttonId(std::string_view objectName);
    // The action type an id sends; none for an unknown id.
    static std::optional<int32_t> actionType(std::string_view id);

    // The turn's options, as the server sends them.
    struct Turn {
        bool fold = false, check = false, call = false, raise = false, allIn = false, bet = false;
        int64_t callValue = 0;
        int64_t allInValue = 0;
        // Slider minimum, maximum and step.
        std::vector<int64_t> betAmounts;
        // Above 0: the player's real turn; 0: options shown for pre-selection.
        int64_t time = 0;
    };
    struct Action {
        int32_t actionType = 0;
        int64_t amount = 0;
        bool operator==(const Action&) const = default;
    };
    // A face: the buttons shown, which labels get amounts, and where the all-in button sits.
    struct Layout {
        std::vector<Button> buttons;
        bool callLabel = false, allInLabel = false, checkCallLabel = false;
        std::optional<float> allInX;
    };
    static Layout layoutOf(State state);
    // The first rule the flags of a real turn match; none when they match no rule.
    static std::optional<State> stateForTurn(const Turn& turn);

    enum class TurnOutcome {
        // A new face is shown: state(), ticks and label amounts are to be drawn.
        Shown,
        // The same face with an unchanged or zero call amount: nothing is redrawn.
        Unchanged,
        // Nothing is offered: every button hidden.
        Hidden,
        // A pre-selection was taken at the player's turn: the real turn shows no buttons.
        PreSelectionTaken,
        // A real turn whose flags match no rule: every button hidden, and the caller logs.
        UnknownFlags,
        // Options for pre-selection that change nothing on the bar.
        Nothing,
    };
    TurnOutcome handleTurn(const Turn& turn);

    // The player's box ticked (selected) or unticked through the bar; every other box unticks.
    void setPreselection(std::string_view id, bool selected);
    // A betting round ended, or the table handed the bar over: the next player-turn
    // notification discards any pre-selection, and the face is drawn again.
    void clearPreSelections();
    // The game completed.
    void resetValues();
    // The bar was hidden: the next face is drawn in full.
    void hidden() { state_ = e_AllHidden; }

    // A player's turn starts, with the amount that player has to call. For the player's own turn
    // a pre-selection that is still valid is returned to be sent; none means the turn ring runs.
    std::optional<Action> startPlayerTurn(bool isMe, int64_t betAmount);

    struct Press {
        std::optional<Action> send;
        // Bet or raise pressed: the slider opens, nothing is sent.
        bool openSlider = false;
        // A call the server gave no amount to; it is still sent, and logged.
        bool callWithoutAmount = false;
    };
    // A press on the own turn; sliderAmount is the slider's chosen amount for bet-active.
    Press press(std::string_view id, int64_t sliderAmount, bool sliderShown);
    // Whether a press locks every button until the server answers (not bet or raise).
    static bool locksBar(std::string_view id);

    State state() const { return state_; }
    bool myTurn() const { return myTurn_; }
    void setMyTurn(bool myTurn) { myTurn_ = myTurn; }
    const std::string& preselected() const { return preselected_; }
    // The amount the last call, all-in or check-call label showed; a ticked call box sends it.
    int64_t betAmount() const { return betAmount_; }
    // Boxes to tick when the face is shown.
    bool tickFoldBox() const { return tickFoldBox_; }
    bool tickCallAny() const { return tickCallAny_; }
    // The turn last shown, if any.
    const std::optional<Turn>& lastTurn() const { return turn_; }
    bool sliderOpenedByBet() const { return isBet_; }

  private:
    TurnOutcome setState(State state, const Turn& turn);

    State state_ = e_AllHidden;
    std::optional<Turn> turn_;
    std::string preselected_;
    int64_t betAmount_ = 0;
    bool myTurn_ = false;
    bool preSelActionHappen_ = false;
    bool forceClear_ = false;
    bool callAnyNote_ = false, checkOrFoldNote_ = false;
    bool tickFoldBox_ = false, tickCallAny_ = false;
    bool isBet_ = true;
};

}  // namespace poker
