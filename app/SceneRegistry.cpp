#include "app/SceneRegistry.h"

#include "engine/Engine.h"
#include "games/poker/PokerGameModule.h"
#include "games/rummy/RummyGameModule.h"
#include "games/teenpatti/TeenpattiGameModule.h"
#include "games/twentynine/TwentyNineGameModule.h"
#include "lobby/LobbyScenes.h"
#include "shell/controller/SplashController.h"
#include "shell/controller/StandInGameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameConstants.h"
#include "table/TableScene.h"

namespace cardclient {

namespace {
// A game still without its own module, at the stand-in table on the shared table base.
std::unique_ptr<shell::GameModule> standIn(shell::StandInGameModule::Facts facts) {
    facts.registerTable = table::TableScene::registerStandIn;
    return std::make_unique<shell::StandInGameModule>(std::move(facts));
}
}  // namespace

std::vector<std::unique_ptr<shell::GameModule>> makeGameModules() {
    using shell::StandInGameModule;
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
