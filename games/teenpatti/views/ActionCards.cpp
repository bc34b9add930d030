/*
 * Forwards each ForceTokensView call to a ForceTokensDisplay through one helper, which drops the
 * call when the reference yields no display.
 */
#include "games/teenpatti/views/ActionCards.h"

#include "games/teenpatti/views/ForceTokensDisplay.h"

namespace teenpatti {

ActionCards::ActionCards(ForceTokensDisplay& display) : forceTokensDisplay_(&display) {}

// New forwarding methods should go through here too, so that none of them uses the display without
// the null test.
template <class F>
void ActionCards::with(F change) {
    if (ForceTokensDisplay* display = forceTokensDisplay_.get())
        change(*display);
}

// The figures are refreshed first, so the badge does not appear with an old count.
void ActionCards::init() {
    with([](ForceTokensDisplay& d) {
        d.updateData();
        d.showBadge(true);
    });
}

void ActionCards::updateData() {
    with([](ForceTokensDisplay& d) { d.updateData(); });
}

void ActionCards::showTotalFCountDisplay(bool show) {
    with([&](ForceTokensDisplay& d) { d.showBadge(show); });
}

void ActionCards::setAvailableForceTokens(int64_t tokens) {
    with([&](ForceTokensDisplay& d) { d.setAvailable(tokens); });
}

// The display sends this flag along with the tracking event of a badge press.
void ActionCards::setTurnFlag(bool myTurn) {
    with([&](ForceTokensDisplay& d) { d.myTurn = myTurn; });
}

void ActionCards::showForceSideShowButton(bool show) {
    with([&](ForceTokensDisplay& d) { d.showButton(show); });
}

void ActionCards::showPopup(const std::string& type, bool show) {
    with([&](ForceTokensDisplay& d) { d.showPopup(type, show); });
}

}  // namespace teenpatti
