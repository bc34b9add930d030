#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace store {

// The lobby's small news icon: it reopens the stored news item and hides without one.
class AdhocIconScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "AdhocIconScript";
    static void build(engine::Node& root);

    void start() override;
    void showAdhocZoomPopup();
};

}  // namespace store
