#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace rummy {

// The objective panel of a points-rummy table: a panel that slides out from the left edge and
// ticks off what a winning hand needs (a first sequence, a second one, a score of 0) as the
// player arranges the hand, with a first-use tool tip for each sequence.
class RummyObjectiveController : public engine::Component {
  public:
    static constexpr const char* kName = "RummyObjectiveController";
    static constexpr float initXPos = -80, finalXPos = 110;
    static constexpr float kToolTipSeconds = 6;

    // Built hidden under `parent`.
    static RummyObjectiveController& create(engine::Node& parent);

    // The help button: the table's help, no auto-close.
    std::function<void()> onHelp;

    void setShown(bool shown);
    void ArrowBtnExpand();
    void ArrowBtnShrink();
    void setData(int score, bool is1stSequence, bool is2ndSequence);
    void clearData();
    void closeTooltip1();
    void closeTooltip2();
    void HelpClicked();
    bool isObjectiveShowing() const { return isObjectiveShowing_; }

  private:
    void tick(int which, bool on);
    void offerToolTip(int which);

    engine::Ref<engine::Node> panel_, expandBtn_, shrinkBtn_;
    engine::Ref<engine::Node> ticks_[3], toolTips_[2];
    bool isObjectiveShowing_ = false;
};

}  // namespace rummy
