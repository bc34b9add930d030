/*
 * Builds the game modules and ties them to the shared game registry, from which the scene
 * registration then draws. A GameModules object has to exist before registerScenes runs, since the
 * games' scenes come from whatever the registry holds at that moment.
 */
#include "app/SceneRegistry.h"

#include "engine/Engine.h"
#include "games/poker/PokerGameModule.h"
#include "games/rummy/RummyGameModule.h"
#include "games/teenpatti/TeenpattiGameModule.h"
#include "games/twentynine/TwentyNineGameModule.h"
#include "lobby/LobbyScenes.h"
#include "shell/controller/SplashController.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameConstants.h"

namespace cardclient {

std::vector<std::unique_ptr<shell::GameModule>> makeGameModules() {
    std::vector<std::unique_ptr<shell::GameModule>> games;
    games.push_back(std::make_unique<teenpatti::TeenpattiGameModule>());
    games.push_back(std::make_unique<rummy::RummyGameModule>());
    games.push_back(std::make_unique<poker::PokerGameModule>());
    games.push_back(std::make_unique<twentynine::TwentyNineGameModule>());
    return games;
}

GameModules::GameModules() : modules_(makeGameModules()) {
    for (auto& game : modules_)
        shell::GameRegistry::instance().add(*game);
}

// The registry was handed references to modules owned here. This body runs before modules_ is
// destroyed, so each game is still alive while it is taken out.
GameModules::~GameModules() {
    for (auto& game : modules_)
        shell::GameRegistry::instance().remove(*game);
}

void registerScenes(engine::Engine& engine) {
    engine.registerScene(shell::GameConstants::SPLASH_SCENE,
                         [](engine::Engine& e) { shell::SplashController::build(e); });
    shell::GameRegistry::instance().registerScenes(engine);
    // The lobbies built so far take their scenes over from the games' stand-ins.
    lobby::LobbyScenes::registerAll(engine);
}

}  // namespace cardclient
