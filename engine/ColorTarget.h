#pragma once

#include "engine/Math.h"

namespace engine {

// Something whose colour a tween can drive (an image, a text). When the implementer is also
// an engine Object, its colour tweens stop by themselves once it is destroyed.
class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(Color c) = 0;
};

}  // namespace engine
