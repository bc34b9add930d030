#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace teenpatti {

class ForceTokensDisplay;

// What the rest of the table tells the force-token feature, passed on to the table's display
// while it lives. The display itself keeps the figures and enforces the rules.
class ActionCards : public ForceTokensView {
  public:
    explicit ActionCards(ForceTokensDisplay& display);

    void init() override;
    void updateData() override;
    void showTotalFCountDisplay(bool show) override;
    void setAvailableForceTokens(int64_t tokens) override;
    void setTurnFlag(bool myTurn) override;
    void showForceSideShowButton(bool show) override;
    void showPopup(const std::string& type, bool show) override;

  private:
    template <class F>
    void with(F change);

    engine::Ref<ForceTokensDisplay> forceTokensDisplay_;
};

}  // namespace teenpatti
