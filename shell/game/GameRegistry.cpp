/*
 * Keeps a list of pointers to the games' modules in the order they were added and searches it from
 * the front, so the first match wins when modules share a game id or a scene. While the list is
 * empty, both lookups return null and the bulk registrations do nothing.
 */
#include "shell/game/GameRegistry.h"

#include <algorithm>

#include "shell/HookBags.h"
#include "shell/game/GameModule.h"
#include "shell/state/GameConstants.h"

namespace shell {

GameRegistry& GameRegistry::instance() {
    return hookBag<GameRegistry>("GameRegistry");
}

std::vector<std::string> GameRegistry::emptyRequired() const {
    return emptyHooks({{"modules", !modules_.empty()}});
}

void GameRegistry::add(GameModule& module) {
    // Compares addresses, not game ids: adding the same object twice keeps one entry, while two
    // objects with one id both stay.
    if (std::find(modules_.begin(), modules_.end(), &module) == modules_.end())
        modules_.push_back(&module);
}

void GameRegistry::remove(const GameModule& module) {
    std::erase(modules_, &module);
}

GameModule* GameRegistry::forGame(int32_t gameId) const {
    for (GameModule* m : modules_)
        if (m->gameId() == gameId)
            return m;
    return nullptr;
}

GameModule* GameRegistry::forScene(int sceneIndex) const {
    for (GameModule* m : modules_)
        if (m->lobbyScene() == sceneIndex || m->tableScene() == sceneIndex)
            return m;
    return nullptr;
}

SceneKind GameRegistry::kindOf(int sceneIndex) const {
    if (sceneIndex == GameConstants::MAIN_LOBBY_SCENE)
        return SceneKind::MainLobby;
    const GameModule* m = forScene(sceneIndex);
    if (!m)
        return SceneKind::Other;
    // forScene has matched one of the two indexes, so whatever is not the table is the lobby.
    return m->tableScene() == sceneIndex ? SceneKind::Table : SceneKind::GameLobby;
}

void GameRegistry::registerScenes(engine::Engine& engine) const {
    for (GameModule* m : modules_)
        m->registerScenes(engine);
}

void GameRegistry::registerTemplates(engine::Templates& templates) const {
    for (GameModule* m : modules_)
        m->registerTemplates(templates);
}

}  // namespace shell
