/*
 * Tells whether a bound engine object may still be acted on. bind() stores a weak token beside
 * plain pointers, and alive() must test the token before following them, since they may dangle. A
 * null target leaves it unbound, which counts as alive.
 */
#include "engine/Lifeline.h"

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {

namespace {
bool destroying(const Node* n) {
    for (; n; n = n->parent())
        if (n->isDestroying())
            return true;
    return false;
}
}  // namespace

void Lifeline::bind(const Object* object) {
    if (!object)
        return;
    token_ = object->token();
    node_ = dynamic_cast<const Node*>(object);
    component_ = dynamic_cast<const Component*>(object);
    bound_ = true;
}

bool Lifeline::alive() const {
    if (!bound_)
        return true;
    if (token_.expired())
        return false;
    if (node_)
        return !destroying(node_);
    if (component_)
        return !component_->isDestroying() && !destroying(component_->attachedNode());
    return true;
}

}  // namespace engine
