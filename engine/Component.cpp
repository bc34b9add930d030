/*
 * Keeps onEnable and onDisable paired through enabledCalled_, and hands destruction to the engine.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

Engine& Component::engine() const {
    return node_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && node_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    // On an inactive node just the flag changes; no hook runs here.
    if (!node_ || !node_->activeInHierarchy() || destroying_)
        return;
    if (on && !enabledCalled_) {
        // Set before the hook, so a setEnabled call made inside it sees the current state.
        enabledCalled_ = true;
        onEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        ++disableCount_;
        onDisable();
    }
}

void Component::destroy() {
    if (destroying_)
        return;
    destroying_ = true;
    node_->engine().scheduleDestroy(*this);
}

}  // namespace engine
