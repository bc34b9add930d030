/*
 * Answers what the groups above a node add up to by walking from the node to the root on each
 * query. Nothing is cached, so a changed group or parent counts from the next call.
 */
#include "engine/CanvasGroup.h"

#include "engine/Node.h"

namespace engine {

namespace {
template <class Fn>
void forEachGroup(const Node& node, Fn fn) {
    // The node's own groups count too. One marked for destruction stops counting while still
    // attached.
    for (const Node* n = &node; n; n = n->parent())
        for (const auto& c : n->components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->enabled() && !g->isDestroying())
                fn(*g);
}
}  // namespace

float CanvasGroup::alphaFor(const Node& node) {
    // No groups leaves 1; 0.5 inside 0.5 gives 0.25.
    float a = 1.0f;
    forEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactableFor(const Node& node) {
    bool on = true;
    forEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::blocksTouchesFor(const Node& node) {
    bool on = true;
    forEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksTouches(); });
    return on;
}

std::unique_ptr<Component> CanvasGroup::clone() const {
    auto c = std::make_unique<CanvasGroup>();
    c->alpha_ = alpha_;
    c->interactable_ = interactable_;
    c->blocksTouches_ = blocksTouches_;
    return c;
}

}  // namespace engine
