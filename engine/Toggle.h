#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/PointerTarget.h"
#include "engine/Selectable.h"
#include "engine/Signal.h"

namespace engine {

class Node;
class ToggleGroup;

// An on/off switch; in a group, turning one on turns the others off.
class Toggle : public Selectable, public PointerTarget {
  public:
    Signal<bool> valueChanged;

    bool isOn() const { return on_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    // A node shown while the toggle is on (a tick, a highlight).
    void setCheckmark(Node* node);

    // A tap from code; ignored like a touch when not interactable.
    void press();
    void pointerClick(const PointerEvent&) override { press(); }
    std::unique_ptr<Component> clone() const override;

  protected:
    void onDestroy() override;

  private:
    void set(bool on, bool notify);

    bool on_ = false;
    Ref<ToggleGroup> group_;
    Ref<Node> checkmark_;
};

}  // namespace engine
