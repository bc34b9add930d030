#include "app/SceneRegistry.h"

#include "engine/Engine.h"
#include "lobby/LobbyScenes.h"
#include "shell/controller/SplashController.h"
#include "shell/controller/StandInGameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameConstants.h"

namespace cardclient {

std::vector<std::unique_ptr<shell::GameModule>> makeGameModules() {
    using shell::StandInGameModule;
    std::vector<std::unique_ptr<shell::GameModule>> games;
    games.push_back(std::make_unique<StandInGameModule>(StandInGameModule::teenPatti()));
    games.push_back(std::make_unique<StandInGameModule>(StandInGameModule::rummy()));
    games.push_back(std::make_unique<StandInGameModule>(StandInGameModule::poker()));
    games.push_back(std::make_unique<StandInGameModule>(StandInGameModule::twentyNine()));
    return games;
}

GameModules::GameModules() : modules_(makeGameModules()) {
    for (auto& game : modules_)
        shell::GameRegistry::instance().add(*game);
}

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
