#pragma once

#include "engine/Component.h"
#include "engine/PointerTarget.h"
#include "engine/Signal.h"

namespace engine {

// Touch callbacks for a node that is not a button (a card, a picture): press, drag, release.
class PressHandler : public Component, public PointerTarget {
  public:
    Signal<const PointerEvent&> pressed;
    Signal<const PointerEvent&> released;
    Signal<const PointerEvent&> clicked;
    Signal<const PointerEvent&> dragStarted;
    Signal<const PointerEvent&> dragged;
    Signal<const PointerEvent&> dragEnded;

    // Off: drags go on to an ancestor that takes them (a scroll list).
    void setTakesDrag(bool on) { takesDrag_ = on; }
    bool takesDrag() const override { return takesDrag_; }

    void pointerDown(const PointerEvent& e) override { pressed.emit(e); }
    void pointerUp(const PointerEvent& e) override { released.emit(e); }
    void pointerClick(const PointerEvent& e) override { clicked.emit(e); }
    void beginDrag(const PointerEvent& e) override { dragStarted.emit(e); }
    void drag(const PointerEvent& e) override { dragged.emit(e); }
    void endDrag(const PointerEvent& e) override { dragEnded.emit(e); }

  private:
    bool takesDrag_ = true;
};

}  // namespace engine
