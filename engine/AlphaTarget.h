#pragma once

namespace engine {

// Something with one opacity a tween can drive (a canvas group fades its whole subtree).
// When the implementer is also an engine Object, its tweens stop once it is destroyed.
class AlphaTarget {
  public:
    virtual ~AlphaTarget() = default;
    virtual float tweenAlpha() const = 0;
    virtual void setTweenAlpha(float alpha) = 0;
};

}  // namespace engine
