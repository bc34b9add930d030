#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace table {

// The bar of betting actions under the player's seat (fold, check, call, raise, ...). Out of
// turn the player may pre-select one of the actions offered for then; when the turn comes the
// pre-selection is taken if the action is still offered, and dropped otherwise (a check chosen
// early is no longer a check once someone raised). Games derive their bars and name the actions.
class BettingBar : public engine::Component {
  public:
    // The action taken: chosen on the turn, or pre-selected and applied when the turn came.
    engine::Signal<const std::string&> actionChosen;

    // The actions that may be pre-selected while waiting; a pre-selection not among them drops.
    void setPreselectableActions(std::vector<std::string> actions);
    // Toggles: choosing the pre-selected action again clears it. Refused on the own turn and for
    // an action not offered.
    bool preselect(const std::string& action);
    void clearPreselection() { preselected_.reset(); }
    const std::optional<std::string>& preselected() const { return preselected_; }

    // The turn starts with these actions: a still-valid pre-selection is taken at once (and
    // returned); otherwise the bar waits for a choice.
    std::optional<std::string> startTurn(const std::vector<std::string>& available);
    // The player's choice on the turn; false when it is not the turn or the action is not offered.
    bool choose(const std::string& action);
    void endTurn();
    bool myTurn() const { return myTurn_; }
    const std::vector<std::string>& available() const { return available_; }

  private:
    static bool has(const std::vector<std::string>& list, const std::string& action);

    std::vector<std::string> preselectable_;
    std::vector<std::string> available_;
    std::optional<std::string> preselected_;
    bool myTurn_ = false;
};

}  // namespace table
