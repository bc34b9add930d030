#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace store {

// The lobbies' free-chips button, at the bottom edge: it asks the server for the invite popup.
class FreeChipsLobbyBtn : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "FreeChipsLobbyBtn";
    static void build(engine::Node& root);

    void start() override;
    void onButtonClick();
};

}  // namespace store
