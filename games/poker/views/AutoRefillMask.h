#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace poker {

// Marks the header's strip the auto-refill switch slides out of; it has no behaviour.
class AutoRefillMask : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "AutoRefillMask";
    static constexpr const char* kNodeName = "AutoRefillMask";
    // The mask under parent, covering the header's middle.
    static AutoRefillMask& create(engine::Node& parent);
};

}  // namespace poker
