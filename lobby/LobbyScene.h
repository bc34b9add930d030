#pragma once

#include <string>

#include "engine/Node.h"
#include "lobby/LobbyParentController.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lobby {

// A lobby scene's root built in code: the background, the three widget layers (the profile bar
// placeholder on layer 1, the play strip placed on layer 2 by the controller) and the scene's
// controller.
class LobbyScene {
  public:
    static constexpr float kProfileBarHeight = 110;
    static constexpr const char* kProfileBarTag = "LobbyPlayerProfile";

    template <class Controller>
    static Controller& build(engine::Engine& engine, const std::string& rootName) {
        engine::Node& root = buildRoot(engine, rootName);
        return root.addComponent<Controller>(rootName, layersOf(root));
    }

    static engine::Node& buildRoot(engine::Engine& engine, const std::string& rootName);
    static LobbyParentController::Layers layersOf(engine::Node& root);
};

}  // namespace lobby
