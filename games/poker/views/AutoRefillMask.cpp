/*
 * Creates a 760 by 90 child node and attaches the marker component to it.
 */
#include "games/poker/views/AutoRefillMask.h"

#include "engine/Node.h"

namespace poker {

namespace {
constexpr engine::Vec2 kSize{760, 90};
}  // namespace

AutoRefillMask& AutoRefillMask::create(engine::Node& parent) {
    engine::Node& n = parent.addChild(kNodeName);
    n.setSize(kSize);
    return n.addComponent<AutoRefillMask>();
}

}  // namespace poker
