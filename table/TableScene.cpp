#include "table/TableScene.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "shell/assets/GameLoader.h"
#include "shell/state/GameData.h"
#include "table/flow/StandInGameTable.h"

namespace table {

engine::Node& TableScene::buildRoot(engine::Engine& engine, const std::string& rootName) {
    engine::Node& root = engine.createRoot(rootName);
    const engine::Vec2 size{static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH),
                            static_cast<float>(shell::GameData::TOTAL_SCREEN_HEIGHT)};
    root.setSize(size);
    // The common bundle's felt; the plain green cloth while it is missing.
    engine::Image& felt = root.addComponent<engine::Image>();
    shell::GameLoader* loader = shell::GameLoader::Instance();
    const engine::Sprite* sprite = loader ? loader->assets().sprite(kFeltSprite) : nullptr;
    felt.setSprite(sprite);
    felt.setColor(sprite ? engine::Color::white() : kFelt);
    root.addChild("layer1").setSize(size);
    root.addChild("layer2").setSize(size);
    return root;
}

GameParentController::Layers TableScene::layersOf(engine::Node& root) {
    return {root.find("layer1"), root.find("layer2")};
}

void TableScene::registerStandIn(engine::Engine& engine, int sceneIndex, const std::string& className) {
    engine.registerScene(sceneIndex,
                         [className](engine::Engine& e) { build<StandInGameTable>(e, className); });
}

}  // namespace table
