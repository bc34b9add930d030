#pragma once

#include <string>

#include "engine/Node.h"
#include "lobby/LobbyParentController.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lobby {

// A lobby scene's root built in code: the background, the three widget layers (the controller
// places the profile bar and header on layer 1 and the play strip on layer 2) and the scene's
// controller.
class LobbyScene {
  public:
    template <class Controller>
    static Controller& build(engine::Engine& engine, const std::string& rootName) {
        engine::Node& root = buildRoot(engine, rootName);
        return root.addComponent<Controller>(rootName, layersOf(root));
    }

    static engine::Node& buildRoot(engine::Engine& engine, const std::string& rootName);
    static LobbyParentController::Layers layersOf(engine::Node& root);
};

}  // namespace lobby
