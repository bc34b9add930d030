#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerTarget.h"
#include "engine/Signal.h"

namespace engine {

class Node;

// A viewport (this node's rect) over a larger content node that the player drags. The content
// starts at its top-left: scrolling moves it up or left within its size. Positions are
// normalised as 0 to 1, with vertical 1 at the top and horizontal 0 at the left.
class ScrollList : public Component, public PointerTarget {
  public:
    Signal<Vec2> scrolled;

    Node* content() const { return content_.get(); }
    // The content's current local position becomes the top-left resting place.
    void setContent(Node* content);
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    void setDirections(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float verticalPosition() const { return normalizedPosition().y; }
    void setVerticalPosition(float y);
    void jumpToTop() { setVerticalPosition(1.0f); }
    // How far the content can move, in design units.
    Vec2 range() const;

    bool takesPress() const override { return false; }
    bool takesDrag() const override { return true; }
    void drag(const PointerEvent& e) override;

    std::unique_ptr<Component> clone() const override;

  private:
    void apply();

    Ref<Node> content_;
    Vec3 rest_{};
    Vec2 offset_{};  // x: moved left, y: moved up (scrolled down)
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace engine
