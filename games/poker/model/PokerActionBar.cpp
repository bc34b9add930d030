/*
 * Maps a turn's option flags to one face of buttons, remembers a box ticked ahead of time, and
 * builds the action that a tick or a press sends. startPlayerTurn has to run before handleTurn for
 * the same turn: it either returns the ticked action or lowers preSelActionHappen_, and handleTurn
 * reads that flag to decide whether buttons appear. setState keeps the turn in turn_, where press
 * and startPlayerTurn later look up the call amount.
 */
#include "games/poker/model/PokerActionBar.h"

#include <algorithm>

namespace poker {

namespace {

// The server's action types.
constexpr int32_t kFold = 4, kCall = 5, kRaise = 6, kAllIn = 7, kCheck = 8, kBet = 13;

struct IdAction {
    std::string_view id;
    int32_t action;
};
// Several ids share an action. The entries for checkOrFold and callAny are only starting values,
// since startPlayerTurn picks check, fold or call from the amount to pay.
constexpr IdAction kActions[] = {
    {"fold", kFold},        {"checkFold", kFold},    {"call", kCall},       {"checkCall", kCall},
    {"callAny", kCall},     {"raise", kRaise},       {"betActive", kRaise}, {"check", kCheck},
    {"checkChk", kCheck},   {"checkOrFold", kCheck}, {"bet", kBet},         {"allIn", kAllIn},
    {"allInRaise", kAllIn},
};

}  // namespace

// Both arrays follow the order of the Button enum and are matched by index, so a new button needs
// its entry at the same position in all three.
const std::array<std::string_view, PokerActionBar::kButtons> PokerActionBar::kObjectNames = {
    "foldButton",     "callButton", "checkButton", "betButton",   "allInButton", "raiseButton",
    "checkChkButton", "checkFold",  "checkCall",   "checkOrFold", "callAny",     "betActiveButton"};
const std::array<std::string_view, PokerActionBar::kButtons> PokerActionBar::kIds = {
    "fold",     "call",      "check",     "bet",         "allIn",   "raise",
    "checkChk", "checkFold", "checkCall", "checkOrFold", "callAny", "betActive"};

std::string_view PokerActionBar::buttonId(std::string_view objectName) {
    for (std::size_t i = 0; i < kButtons; ++i)
        if (kObjectNames[i] == objectName)
            return kIds[i];
    return objectName == "raiseAllInButton" ? "allInRaise" : "";
}

std::optional<int32_t> PokerActionBar::actionType(std::string_view id) {
    for (const auto& entry : kActions)
        if (entry.id == id)
            return entry.action;
    return std::nullopt;
}

// The three flags in each row are callLabel, allInLabel and checkCallLabel, in that order. The
// hidden state, or a value outside the enum, gives an empty layout.
PokerActionBar::Layout PokerActionBar::layoutOf(State state) {
    switch (state) {
        case e_StateFoldCheckRaise:
            return {{Fold, Check, Raise}, false, false, false, {}};
        case e_StateFoldCallRaise:
            return {{Fold, Call, Raise}, true, false, false, {}};
        case e_StateFoldAllIn:
            return {{Fold, AllIn}, false, true, false, 352.0f};
        case e_StateFoldCallAllIn:
            return {{Fold, Call, AllIn}, true, true, false, 498.0f};
        case e_StateFoldCall:
            return {{Fold, Call}, true, false, false, {}};
        case e_StateCheckOrFoldCheckCallAny:
            return {{CheckOrFoldBox, CheckBox, CallAnyBox}, false, false, false, {}};
        case e_StateFoldCallAny:
            return {{FoldBox, CallBox, CallAnyBox}, false, false, true, {}};
        case e_StateFoldCheckBet:
            return {{Fold, Check, Bet}, false, false, false, {}};
        case e_StateFoldCallBet:
            return {{Fold, Call, Bet}, true, false, false, {}};
        case e_StateFoldCheckAllIn:
            return {{Fold, Check, AllIn}, false, true, false, 498.0f};
        case e_StateFoldCheck:
            return {{Fold, Check}, false, false, false, {}};
        case e_AllHidden:
            break;
    }
    return {};
}

// Order decides: pairs are tested before single flags, so fold, call and all-in give
// e_StateFoldCallAllIn instead of stopping at e_StateFoldCall. With call, raise and all-in
// together, the raise face wins.
std::optional<PokerActionBar::State> PokerActionBar::stateForTurn(const Turn& t) {
    if (!t.fold)
        return std::nullopt;
    if (t.check && t.raise)
        return e_StateFoldCheckRaise;
    if (t.call && t.raise)
        return e_StateFoldCallRaise;
    if (t.check && t.allIn)
        return e_StateFoldCheckAllIn;
    if (t.check && t.bet)
        return e_StateFoldCheckBet;
    if (t.call && t.bet)
        return e_StateFoldCallBet;
    if (t.call && t.allIn)
        return e_StateFoldCallAllIn;
    if (t.call)
        return e_StateFoldCall;
    if (t.allIn)
        return e_StateFoldAllIn;
    if (t.check)
        return e_StateFoldCheck;
    return std::nullopt;
}

PokerActionBar::TurnOutcome PokerActionBar::handleTurn(const Turn& turn) {
    if (turn.time > 0) {
        myTurn_ = true;
        // Raised by a tick or by clearPreSelections, which startPlayerTurn calls once it has an
        // action to send. It is used up here, so it suppresses a single real turn.
        if (preSelActionHappen_) {
            preSelActionHappen_ = false;
            return TurnOutcome::PreSelectionTaken;
        }
        const auto state = stateForTurn(turn);
        if (!state) {
            // Stale buttons from an earlier face would offer actions the server did not.
            state_ = e_AllHidden;
            turn_ = turn;
            return TurnOutcome::UnknownFlags;
        }
        return setState(*state, turn);
    }
    myTurn_ = false;
    // A box the player still has ticked stays ticked on the new face.
    callAnyNote_ = !preSelActionHappen_ && preselected_ == "callAny";
    // The flag is down here once another player's turn has started, because startPlayerTurn lowers
    // it yet keeps preselected_.
    checkOrFoldNote_ = !preSelActionHappen_ && preselected_ == "checkOrFold";
    if (!turn.fold) {
        if (turn.check || turn.call || turn.allIn)
            return TurnOutcome::Nothing;
        state_ = e_AllHidden;
        return TurnOutcome::Hidden;
    }
    if (!turn.call && !turn.check)
        return TurnOutcome::Nothing;
    return setState(turn.call ? e_StateFoldCallAny : e_StateCheckOrFoldCheckCallAny, turn);
}

PokerActionBar::TurnOutcome PokerActionBar::setState(State state, const Turn& turn) {
    // Has to be read before turn_ is overwritten, or the new amount would be compared with itself
    // and a call going from 200 to 400 on the same face would not be redrawn.
    const int64_t previousCall = turn_ ? turn_->callValue : -1;
    turn_ = turn;
    tickFoldBox_ = tickCallAny_ = false;
    if (state == state_ && (turn.callValue == 0 || turn.callValue == previousCall)) {
        callAnyNote_ = checkOrFoldNote_ = false;
        return TurnOutcome::Unchanged;
    }
    state_ = state;
    const Layout layout = layoutOf(state);
    if (layout.callLabel)
        betAmount_ = turn.callValue;
    // Runs after the call label, so on the fold, call and all-in face the all-in amount is the one
    // kept.
    if (layout.allInLabel)
        betAmount_ = turn.allInValue;
    if (layout.checkCallLabel)
        betAmount_ = turn.callValue;
    if (state == e_StateCheckOrFoldCheckCallAny || state == e_StateFoldCallAny) {
        tickFoldBox_ = checkOrFoldNote_;
        tickCallAny_ = callAnyNote_;
    }
    callAnyNote_ = checkOrFoldNote_ = false;
    return TurnOutcome::Shown;
}

void PokerActionBar::setPreselection(std::string_view id, bool selected) {
    preSelActionHappen_ = selected;
    preselected_ = selected ? std::string(id) : std::string();
}

void PokerActionBar::clearPreSelections() {
    preSelActionHappen_ = true;
    forceClear_ = true;
    state_ = e_AllHidden;
    preselected_.clear();
}

void PokerActionBar::resetValues() {
    preselected_.clear();
    betAmount_ = 0;
}

std::optional<PokerActionBar::Action> PokerActionBar::startPlayerTurn(bool isMe, int64_t b) {
    const int64_t c = turn_ ? turn_->callValue : 0;
    // A ticked check is stale once there is something to call, and a ticked call once there is
    // nothing, or once the price has moved: shown at 200 and now 600, it is dropped.
    bool stale = (preselected_ == "checkChk" && b != 0) || (preselected_ == "checkCall" && b == 0) ||
                 (preselected_ == "checkCall" && c != 0 && b != c);
    // One-shot, and used up by whichever player's turn starts next.
    if (forceClear_) {
        forceClear_ = false;
        stale = true;
    }
    if (!isMe || preselected_.empty() || stale) {
        preSelActionHappen_ = false;
        return std::nullopt;
    }
    const std::string id = preselected_;
    // checkCall keeps this amount, the one its label showed; the branches below replace it for the
    // other boxes.
    Action action{actionType(id).value_or(0), betAmount_};
    if (id == "checkChk" || id == "checkFold")
        action.amount = 0;
    // With 500 to call, checkOrFold folds and callAny calls 500; with 0 both check.
    if (id == "checkOrFold")
        action = {b <= 0 ? kCheck : kFold, 0};
    else if (id == "callAny")
        action = b == 0 ? Action{kCheck, 0} : Action{kCall, b};
    clearPreSelections();
    return action;
}

PokerActionBar::Press PokerActionBar::press(std::string_view id, int64_t sliderAmount, bool sliderShown) {
    Press result;
    const int64_t callValue = turn_ ? turn_->callValue : 0;
    const int32_t type = actionType(id).value_or(0);
    if (id == "bet" || id == "raise") {
        // Remembered for the later betActive press, which sends the slider amount as a bet or a
        // raise accordingly.
        isBet_ = id != "raise";
        result.openSlider = true;
    } else if (id == "betActive") {
        if (sliderShown)
            result.send = Action{isBet_ ? kBet : kRaise, sliderAmount};
    } else if (id == "check" || id == "fold") {
        result.send = Action{type, 0};
    } else if (id == "call") {
        result.callWithoutAmount = callValue == 0;
        result.send = Action{type, callValue};
    } else if (id == "allIn") {
        result.send = Action{type, turn_ ? turn_->allInValue : 0};
    } else if (id == "allInRaise") {
        // The slider's maximum; a turn without one sends nothing rather than a made-up amount.
        if (turn_ && turn_->betAmounts.size() >= 2)
            result.send = Action{type, turn_->betAmounts[1]};
    }
    return result;
}

// Bet and raise only open the slider, so the betActive press that sends the amount must still get
// through.
bool PokerActionBar::locksBar(std::string_view id) {
    return id != "bet" && id != "raise";
}

}  // namespace poker
