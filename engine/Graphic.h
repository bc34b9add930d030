#pragma once

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Something drawn with a colour (an image, a text). With raycastTarget it catches touches in
// its node's rect, so whatever lies below it does not get them.
class Graphic : public Component, public ColorTarget {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Keeps the colour, changes its alpha.
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    Color tweenColor() const override { return color_; }
    void setTweenColor(Color c) override { color_ = c; }

  protected:
    void copyGraphicTo(Graphic& other) const {
        other.color_ = color_;
        other.raycastTarget_ = raycastTarget_;
    }

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
