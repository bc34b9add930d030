/*
 * Ties the main, teen patti and twenty-nine scene numbers to builders that make the lobby root
 * with the matching controller.
 */
#include "lobby/LobbyScenes.h"

#include "engine/Engine.h"
#include "lobby/LobbyScene.h"
#include "lobby/MainLobbyController.h"
#include "lobby/TeenpattiLobbyController.h"
#include "lobby/TwentyNineLobbyController.h"
#include "shell/state/GameConstants.h"

namespace lobby {

namespace {
template <class Controller>
void add(engine::Engine& engine, int index) {
    // Dropping the old entry first lets this builder take over a scene number that was registered
    // before.
    engine.unregisterScene(index);
    engine.registerScene(index,
                         [](engine::Engine& e) { LobbyScene::build<Controller>(e, Controller::kRootName); });
}
}  // namespace

void LobbyScenes::registerAll(engine::Engine& engine) {
    add<MainLobbyController>(engine, shell::GameConstants::MAIN_LOBBY_SCENE);
    add<TeenpattiLobbyController>(engine, shell::GameConstants::QXT_LOBBY_SCENE);
    add<TwentyNineLobbyController>(engine, shell::GameConstants::TWENTYNINE_LOBBY_SCENE);
}

}  // namespace lobby
