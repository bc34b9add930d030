#pragma once

#include <memory>

#include "engine/PointerTarget.h"
#include "engine/Selectable.h"
#include "engine/Signal.h"

namespace engine {

// A clickable widget: clicked fires on a press and release over it while it is interactable.
class Button : public Selectable, public PointerTarget {
  public:
    Signal<> clicked;

    // A click from code (automation, tests); ignored like a touch when not interactable.
    void press();

    void pointerClick(const PointerEvent&) override { press(); }
    // Listeners are not copied: they belong to whoever connected them.
    std::unique_ptr<Component> clone() const override;
};

}  // namespace engine
