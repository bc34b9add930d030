#pragma once

#include <memory>

#include "engine/AlphaTarget.h"
#include "engine/Component.h"

namespace engine {

class Node;

// Fades, locks or hides from touches a whole subtree. Groups nest: alphas multiply, and one
// group that is not interactable or does not block touches is enough for everything below it.
class CanvasGroup : public Component, public AlphaTarget {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Off: touches pass through the subtree to whatever lies below.
    bool blocksTouches() const { return blocksTouches_; }
    void setBlocksTouches(bool on) { blocksTouches_ = on; }

    float tweenAlpha() const override { return alpha_; }
    void setTweenAlpha(float a) override { setAlpha(a); }

    // The combined effect of the enabled groups on the node and its ancestors.
    static float alphaFor(const Node& node);
    static bool interactableFor(const Node& node);
    static bool blocksTouchesFor(const Node& node);

    std::unique_ptr<Component> clone() const override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksTouches_ = true;
};

}  // namespace engine
