#pragma once

#include "engine/Math.h"

namespace engine {

class Input;
class Node;

// One pointer's event, positions in design units ((0, 0) at the screen centre, y up).
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;           // since this pointer's previous event
    Node* hit = nullptr;  // the topmost node under the pointer at the press
    Input* input = nullptr;
};

// Implemented by components that take touches. The press goes to the nearest node, from the hit
// node up, with a component that takes presses; a drag to the nearest one that takes drags.
class PointerTarget {
  public:
    virtual ~PointerTarget() = default;

    virtual bool takesPress() const { return true; }
    virtual bool takesDrag() const { return false; }

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    // Down and up on the same target without a drag in between.
    virtual void pointerClick(const PointerEvent&) {}
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}
};

}  // namespace engine
