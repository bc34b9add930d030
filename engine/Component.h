#pragma once

#include <cstdint>
#include <memory>

#include "engine/Object.h"

namespace engine {

class Node;
class Engine;

// Behaviour attached to a Node. Hooks run on the main thread only.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    Node& node() const { return *node_; }
    // Null until the component has been added to a node.
    Node* attachedNode() const { return node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Deferred to the end of the frame, like node destruction.
    void destroy();
    bool isDestroying() const { return destroying_; }
    // onDisable calls so far: work bound to this component can tell that a disable happened
    // even when the component was enabled again before it looked.
    uint32_t disableCount() const { return disableCount_; }

    // Copy for Node::clone; a component that returns null is left out of clones.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}
    // While the app is in the background the engine updates only components that say yes here:
    // the few that serve the device itself rather than the game.
    virtual bool runsWhilePaused() const { return false; }

  private:
    friend class Node;
    friend class Engine;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroying_ = false;
    uint32_t disableCount_ = 0;
};

}  // namespace engine
