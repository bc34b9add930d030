/*
 * Builds a table scene's root at full screen size, with the felt and two child layers, and finds
 * those layers again by name. The header's build template calls buildRoot before layersOf, then
 * passes the layers to the controller.
 */
#include "table/TableScene.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "shell/assets/Art.h"
#include "shell/state/GameData.h"

namespace table {

engine::Node& TableScene::buildRoot(engine::Engine& engine, const std::string& rootName) {
    engine::Node& root = engine.createRoot(rootName);
    const engine::Vec2 size{static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH),
                            static_cast<float>(shell::GameData::TOTAL_SCREEN_HEIGHT)};
    root.setSize(size);
    engine::Image& felt = root.addComponent<engine::Image>();
    felt.setColor(kFelt);
    shell::Art::show(felt, kFeltPicture);
    root.addChild("layer1").setSize(size);
    root.addChild("layer2").setSize(size);
    return root;
}

// These names must match the ones given in buildRoot.
GameParentController::Layers TableScene::layersOf(engine::Node& root) {
    return {root.find("layer1"), root.find("layer2")};
}

}  // namespace table
