#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "table/flow/GameParentController.h"

namespace engine {
class Engine;
}

namespace table {

// A table scene's root built in code: the felt, the two widget layers and the scene's
// controller, which gets the layers.
class TableScene {
  public:
    // The table's green cloth.
    static constexpr engine::Color kFelt{0.05f, 0.33f, 0.18f, 1};
    static constexpr const char* kFeltSprite = "TableFelt";

    template <class Controller>
    static Controller& build(engine::Engine& engine, const std::string& rootName) {
        engine::Node& root = buildRoot(engine, rootName);
        return root.addComponent<Controller>(rootName, layersOf(root));
    }

    static engine::Node& buildRoot(engine::Engine& engine, const std::string& rootName);
    static GameParentController::Layers layersOf(engine::Node& root);
    // Registers the stand-in table (StandInGameTable) at that scene index.
    static void registerStandIn(engine::Engine& engine, int sceneIndex, const std::string& className);
};

}  // namespace table
