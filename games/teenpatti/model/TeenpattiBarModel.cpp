/*
 * Holds the state behind the betting bar: which buttons show, the action ticked ahead of a turn,
 * and the stake. A turn enters through updateBottomBar, which stores it, picks the state and, on
 * the user's actual turn, either plays the ticked action or opens the bar. Button presses go
 * through press, which acts at once on the user's turn and otherwise only moves a tick. Actions
 * are returned to the caller, not sent from here. A stake moved by plus or minus is kept in
 * betted_, where 0 stands for the first allowed amount.
 */
#include "games/teenpatti/model/TeenpattiBarModel.h"

#include <algorithm>
#include <utility>

#include "engine/AmountMath.h"

namespace teenpatti {

namespace {

// The first four rows must stay in the order of kShortIds, because objectName picks a row by the
// button's index. Two names share the id "raise", so an id does not always lead back to one name.
constexpr std::array<std::pair<const char*, const char*>, 17> kButtonIds{{
    {"packButton", "pack"},
    {"blindButton", "blind"},
    {"showButton", "show"},
    {"sideShowButton", "sideshow"},
    {"foldButton", "fold"},
    {"allInButton", "allIn"},
    {"checkChkButton", "checkChk"},
    {"raiseButton", "raise"},
    {"checkButton", "check"},
    {"callAny", "callAny"},
    {"checkFold", "checkFold"},
    {"raiseAllInButton", "allInRaise"},
    {"betActiveButton", "raise"},
    {"checkCall", "checkCall"},
    {"betButton", "bet"},
    {"callButton", "call"},
    {"checkOrFold", "checkOrFold"},
}};

// The position here is the Button value: buttonOf casts it back, and press looks the id up by it.
constexpr std::array<const char*, TeenpattiBarModel::kButtons> kShortIds{"pack", "blind", "show", "sideshow"};

// a × b, or nothing when it does not fit.
std::optional<int64_t> times(int64_t a, int64_t b) {
    return engine::AmountMath::exactMul(a, b);
}

}  // namespace

std::string TeenpattiBarModel::buttonId(const std::string& objectName) {
    for (const auto& [name, id] : kButtonIds)
        if (objectName == name)
            return id;
    return "";
}

const char* TeenpattiBarModel::objectName(Button button) {
    return kButtonIds[index(button)].first;
}

std::optional<TeenpattiBarModel::Button> TeenpattiBarModel::buttonOf(const std::string& shortId) {
    for (std::size_t i = 0; i < kShortIds.size(); ++i)
        if (shortId == kShortIds[i])
            return static_cast<Button>(i);
    return std::nullopt;
}

// Show outranks side show when a turn allows both, and the side-show state is the same whether or
// not the turn is blind.
TeenpattiBarModel::States TeenpattiBarModel::findState(const Turn& turn) {
    if (turn.show)
        return turn.blind ? States::PACK_BLIND_SHOW : States::PACK_CHAAL_SHOW;
    if (turn.sideShow)
        return States::PACK_CHAAL_SIDESHOW;
    return turn.blind ? States::PACK_BLIND : States::PACK_CHAAL;
}

// The closed and hidden states leave the blind label as it was. State alone does not open the
// turn; setUserTurn does that.
void TeenpattiBarModel::setState(States state) {
    state_ = state;
    switch (state) {
        case States::PACK_BLIND:
        case States::PACK_BLIND_SHOW:
            blindLabel_ = "Blind";
            break;
        case States::PACK_CHAAL:
        case States::PACK_CHAAL_SHOW:
        case States::PACK_CHAAL_SIDESHOW:
            blindLabel_ = "Chaal";
            break;
        case States::ALL_DISABLED:
        case States::ONLY_PACK:
            plusEnabled_ = minusEnabled_ = false;
            checkBoxes_ = false;
            break;
        case States::ALL_HIDDEN:
            break;
    }
    if (state == States::ONLY_PACK)
        forceButton_ = false;
    // A side show ticked in advance has become a show. Only a flag is raised here; the tick itself
    // moves in tickShowAfterSideShow.
    if (state == States::PACK_CHAAL_SHOW && preselected_ == "sideshow")
        showTickDue_ = true;
    if (myTurn_)
        showCheckBoxes(false);
}

bool TeenpattiBarModel::takeShowTickDue() {
    // Reading clears the flag, so one change of state is reported once.
    return std::exchange(showTickDue_, false);
}

void TeenpattiBarModel::tickShowAfterSideShow() {
    // Only while the side show is still chosen: an unticked or already played choice stays gone.
    if (preselected_ != "sideshow" || !checkBoxes_)
        return;
    preselected_ = "show";
    ticks_ = {};
    ticks_[index(Button::Show)] = true;
}

// Ending the turn shows the check boxes, which also drops any ticked action. Opening it reads
// state_ for the force button, so setState has to run first, as it does in updateBottomBar.
void TeenpattiBarModel::setUserTurn(bool myTurn) {
    myTurn_ = myTurn;
    if (!myTurn) {
        showCheckBoxes(true);
        plusEnabled_ = minusEnabled_ = false;
    } else {
        showCheckBoxes(false);
        if (state_ == States::PACK_CHAAL_SIDESHOW)
            forceButton_ = true;
    }
}

void TeenpattiBarModel::showCheckBoxes(bool visible) {
    checkBoxes_ = visible;
    if (visible) {
        // Showing the boxes unticks them, and an action no longer ticked is no longer chosen.
        ticks_ = {};
        preselected_.clear();
    }
}

void TeenpattiBarModel::showInfoBar(bool visible) {
    infoBar_ = visible;
    // Only showing the info bar discards the ticked action and stake; hiding it keeps the tick,
    // which updateBottomBar relies on when it hides the bar before playing that action.
    if (visible) {
        preselected_.clear();
        betted_ = 0;
    }
}

void TeenpattiBarModel::reset() {
    setState(States::ALL_DISABLED);
    insufficientChips_ = false;
    preselected_.clear();
    betted_ = 0;
}

std::optional<TeenpattiBarModel::Action> TeenpattiBarModel::updateBottomBar(const Turn& turn,
                                                                            bool isActualTurn) {
    turn_ = turn;
    setState(findState(turn));
    std::optional<Action> sent;
    if (isActualTurn) {
        showInfoBar(false);
        // A stake kept from an earlier turn would be sent without being shown.
        betted_ = 0;
        if (!preselected_.empty()) {
            // Without enough chips the ticked action is not played; the turn opens for the player
            // to decide.
            if (insufficientChips_)
                setUserTurn(true);
            else
                sent = act(preselected_);
            // A chosen action the turn no longer allows leaves the turn to the player.
            if (!sent && !myTurn_)
                setUserTurn(true);
            // Cleared only now because act received preselected_ by reference and compares against
            // it while running.
            preselected_.clear();
            refreshStake(true);
        } else {
            // The turn must open before the stake is refreshed, since refreshStake enables plus
            // only while myTurn_ is set.
            setUserTurn(true);
            refreshStake(false);
        }
        return sent;
    }
    if (turn_.betAmounts.empty())
        return sent;
    // An update during the user's own turn rebuilds the stake range as well; otherwise only the
    // shown amount and current value return to the first stake.
    if (myTurn_) {
        showCheckBoxes(false);
        refreshStake(false);
    }
    betted_ = 0;
    refreshStake(true);
    return sent;
}

// Has to be asked before updateBottomBar handles the actual turn, which leaves preselected_ empty.
bool TeenpattiBarModel::isAutoCheck(const Turn& turn, bool isActualTurn) const {
    return !preselected_.empty() && isActualTurn && !turn.lowBal;
}

TeenpattiBarModel::Look TeenpattiBarModel::look(Button button) const {
    const bool pack = button == Button::Pack;
    const bool blind = button == Button::Blind;
    switch (state_) {
        case States::ALL_HIDDEN:
            return {};
        case States::ALL_DISABLED:
            // Pack and blind stay visible but dead, so the bar keeps its shape between turns.
            return {pack || blind, false};
        case States::PACK_BLIND:
        case States::PACK_CHAAL:
            return {pack || blind, pack || blind};
        case States::PACK_BLIND_SHOW:
        case States::PACK_CHAAL_SHOW:
            return {button != Button::SideShow, button != Button::SideShow};
        case States::PACK_CHAAL_SIDESHOW:
            return {button != Button::Show, button != Button::Show};
        case States::ONLY_PACK:
            return {pack || blind, pack};
    }
    return {};
}

bool TeenpattiBarModel::groupShown() const {
    return state_ != States::ALL_HIDDEN;
}

std::optional<TeenpattiBarModel::Action> TeenpattiBarModel::press(Button button) {
    // A hidden or disabled button does nothing, however the press reached it.
    const Look seen = look(button);
    if (!seen.shown || !seen.enabled)
        return std::nullopt;
    // On the user's turn a press plays; outside it the press only ticks or unticks, and no action
    // is returned.
    if (myTurn_)
        return act(kShortIds[index(button)]);
    if (!checkBoxes_)
        return std::nullopt;
    bool& tick = ticks_[index(button)];
    tick = !tick;
    if (tick) {
        // Clearing the array also clears the entry tick refers to, so it is set again afterwards.
        // This keeps at most one box ticked.
        ticks_ = {};
        tick = true;
        preselected_ = kShortIds[index(button)];
    } else {
        preselected_.clear();
    }
    return std::nullopt;
}

std::optional<TeenpattiBarModel::Action> TeenpattiBarModel::act(const std::string& id) {
    const int64_t first = firstStake();
    const bool any = !turn_.betAmounts.empty();
    if (id == "pack")
        return send(PACK);
    if (id == "blind") {
        if (!any)
            return std::nullopt;
        // With a first stake of 100, an untouched betted_ of 0 gives 100 and a BET, while 200
        // reached with plus gives a RAISE.
        const int64_t chosen = betted_ != 0 ? betted_ : first;
        return send(chosen > first ? RAISE : BET);
    }
    if (id == "show") {
        // A show is played at the first stake, so any raise made with plus is dropped before the
        // action is built.
        if (any)
            betted_ = shown_ = first;
        if (!turn_.show)
            return std::nullopt;
        return send(SHOW);
    }
    if (id == "sideshow") {
        // A side show chosen earlier goes out as a show when the turn now allows that. If neither
        // is allowed, the turn opens for the player instead.
        const int32_t type = turn_.show ? SHOW : turn_.sideShow ? SIDE_SHOW : 0;
        if (type == 0) {
            setUserTurn(true);
            return std::nullopt;
        }
        if (any)
            betted_ = shown_ = first;
        return send(type);
    }
    return std::nullopt;
}

TeenpattiBarModel::Action TeenpattiBarModel::send(int32_t actionType) const {
    return {actionType, betted_ != 0 ? betted_ : firstStake()};
}

// With onlyShown the range and the buttons stay as they are and just the amounts go back to the
// first stake. An empty list changes nothing.
void TeenpattiBarModel::refreshStake(bool onlyShown) {
    const std::vector<int64_t>& amounts = turn_.betAmounts;
    if (amounts.empty())
        return;
    const int64_t first = amounts.front();
    shown_ = first;
    if (stake_)
        stake_->value = first;
    if (onlyShown)
        return;
    // Two allowed stakes: plus multiplies the stake towards the second, minus divides it back,
    // so [100, 400] at x2 offers 100, 200 and 400, and [100, 250] never offers 250.
    stake_ = Stake{first, amounts.size() == 2 ? std::max(first, amounts[1]) : first, first};
    // A fresh stake sits at its minimum, so minus starts off. With a single allowed amount the
    // maximum equals it and plus stays off too.
    if (myTurn_) {
        minusEnabled_ = false;
        plusEnabled_ = canMultiply();
    }
    updatePlusMinus();
}

std::optional<int64_t> TeenpattiBarModel::multiplied() const {
    // A factor below 2 would never move the stake, or move it backwards.
    if (!stake_ || turn_.betAmountMultiplier < 2 || stake_->value <= 0)
        return std::nullopt;
    // A product that does not fit yields nothing, which canMultiply treats as no further step.
    return times(stake_->value, turn_.betAmountMultiplier);
}

std::optional<int64_t> TeenpattiBarModel::divided() const {
    if (!stake_ || turn_.betAmountMultiplier < 2)
        return std::nullopt;
    return stake_->value / turn_.betAmountMultiplier;
}

bool TeenpattiBarModel::canMultiply() const {
    const auto next = multiplied();
    // At x2 with a maximum of 400, 200 may still double, but 400 may not, as 800 is past the
    // limit.
    return next && *next <= stake_->max;
}

bool TeenpattiBarModel::canDivide() const {
    const auto next = divided();
    // From 200 with a minimum of 100 the half is just allowed; from 100 the result, 50, falls
    // below it.
    return next && *next >= stake_->min && stake_->value > stake_->min;
}

// Can only switch plus off, never on, so callers set it from canMultiply first. While the chip
// count is unknown, plus is left as it was.
void TeenpattiBarModel::updatePlusMinus() {
    if (!plusEnabled_ || !chips_ || !stake_)
        return;
    // The next stake must be affordable.
    const auto next = multiplied();
    plusEnabled_ = next && *chips_ >= *next;
}

void TeenpattiBarModel::plus() {
    if (!plusEnabled_ || !stake_)
        return;
    if (!canMultiply()) {
        plusEnabled_ = false;
        return;
    }
    // The result is read without a test because canMultiply has just proved it exists. From 100 in
    // a range up to 400 at x2, the first press gives 200 and the second 400, after which plus goes
    // off.
    stake_->value = *multiplied();
    betted_ = shown_ = stake_->value;
    minusEnabled_ = true;
    plusEnabled_ = canMultiply();
    updatePlusMinus();
}

void TeenpattiBarModel::minus() {
    if (!minusEnabled_ || !stake_)
        return;
    if (!canDivide()) {
        minusEnabled_ = false;
        return;
    }
    stake_->value = *divided();
    betted_ = shown_ = stake_->value;
    // Stepping down can make plus possible again, so it is worked out anew and then checked
    // against the chips.
    plusEnabled_ = canMultiply();
    minusEnabled_ = canDivide();
    updatePlusMinus();
}

}  // namespace teenpatti
