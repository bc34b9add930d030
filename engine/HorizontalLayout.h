#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

// Lines up the active children left to right with a spacing, inside the node's rect. It lays
// out every frame while enabled (after updates, so it wins over code that moved children) and
// on relayout(); disabled, it leaves the children where they are.
class HorizontalLayout : public Component {
  public:
    enum class Align { Left, Center, Right };

    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    float paddingLeft() const { return padLeft_; }
    float paddingRight() const { return padRight_; }
    void setPadding(float left, float right) {
        padLeft_ = left;
        padRight_ = right;
    }
    Align alignment() const { return align_; }
    void setAlignment(Align a) { align_ = a; }

    void relayout();

    std::unique_ptr<Component> clone() const override;

  protected:
    void lateUpdate(float) override { relayout(); }

  private:
    float spacing_ = 0;
    float padLeft_ = 0, padRight_ = 0;
    Align align_ = Align::Left;
};

}  // namespace engine
