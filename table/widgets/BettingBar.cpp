/*
 * Keeps the state of a betting turn and lets one action out per turn through actionChosen. Out of
 * turn preselect() stores a wish; startTurn() either takes it at once or leaves the bar open for
 * choose().
 */
#include "table/widgets/BettingBar.h"

#include <algorithm>

namespace table {

bool BettingBar::has(const std::vector<std::string>& list, const std::string& action) {
    return std::find(list.begin(), list.end(), action) != list.end();
}

void BettingBar::setPreselectableActions(std::vector<std::string> actions) {
    preselectable_ = std::move(actions);
    if (preselected_ && !has(preselectable_, *preselected_))
        preselected_.reset();
}

bool BettingBar::preselect(const std::string& action) {
    if (myTurn_ || !has(preselectable_, action))
        return false;
    if (preselected_ == action)
        preselected_.reset();
    else
        preselected_ = action;
    return true;
}

std::optional<std::string> BettingBar::startTurn(const std::vector<std::string>& available) {
    myTurn_ = true;
    available_ = available;
    std::optional<std::string> taken;
    if (preselected_ && has(available_, *preselected_))
        taken = preselected_;
    // The wish is spent whether or not it was taken, so it cannot carry over to a later turn. The
    // turn is also closed before the signal, so listeners see a finished one.
    preselected_.reset();
    if (taken) {
        endTurn();
        actionChosen.emit(*taken);
    }
    return taken;
}

bool BettingBar::choose(const std::string& action) {
    if (!myTurn_ || !has(available_, action))
        return false;
    endTurn();
    actionChosen.emit(action);
    return true;
}

void BettingBar::endTurn() {
    myTurn_ = false;
    available_.clear();
}

}  // namespace table
