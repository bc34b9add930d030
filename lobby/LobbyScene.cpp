/*
 * Creates a lobby's node tree at full screen size, a root with a background colour and three named
 * layers, and finds those layers again for the scene's controller.
 */
#include "lobby/LobbyScene.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "shell/state/GameData.h"

namespace lobby {

engine::Node& LobbyScene::buildRoot(engine::Engine& engine, const std::string& rootName) {
    engine::Node& root = engine.createRoot(rootName);
    const engine::Vec2 size{static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH),
                            static_cast<float>(shell::GameData::TOTAL_SCREEN_HEIGHT)};
    root.setSize(size);
    root.addComponent<engine::Image>().setColor({0.07f, 0.16f, 0.22f, 1});
    engine::Node& layer1 = root.addChild("layer1");
    layer1.setSize(size);
    engine::Node& layer2 = root.addChild("layer2");
    layer2.setSize(size);
    layer2.setLocalPosition({0, -40, 0});
    engine::Node& layer3 = root.addChild("layer3");
    layer3.setSize(size);
    return root;
}

// The names must stay the same as those buildRoot gives the children, since the controller gets
// its layers through this lookup.
LobbyParentController::Layers LobbyScene::layersOf(engine::Node& root) {
    return {root.find("layer1"), root.find("layer2"), root.find("layer3")};
}

}  // namespace lobby
