#include "app/SceneRegistry.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "shell/controller/SplashController.h"
#include "shell/controller/StandInController.h"
#include "shell/controller/StandInLobbyController.h"
#include "shell/controller/StandInTableController.h"
#include "shell/state/GameConstants.h"

namespace cardclient {

namespace {
using shell::GameConstants;

// One root with an interface layer and the scene's controller.
template <class Controller>
void registerStandIn(engine::Engine& engine, int index, const char* className) {
    engine.registerScene(index, [className](engine::Engine& e) {
        engine::Node& root = e.createRoot(className);
        engine::Node& ui = root.addChild("UI");
        root.addComponent<Controller>(className).setUiLayer(&ui);
    });
}
}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(GameConstants::SPLASH_SCENE,
                         [](engine::Engine& e) { shell::SplashController::build(e); });
    registerStandIn<shell::StandInController>(engine, GameConstants::SIGNIN_SCENE, "SigninController");
    registerStandIn<shell::StandInLobbyController>(engine, GameConstants::MAIN_LOBBY_SCENE,
                                                   "MainLobbyController");
    registerStandIn<shell::StandInLobbyController>(engine, GameConstants::QXT_LOBBY_SCENE,
                                                   "TeenpattiLobbyController");
    registerStandIn<shell::StandInTableController>(engine, GameConstants::QXT_GAME_SCENE,
                                                   "TeenpattiGameController");
    registerStandIn<shell::StandInLobbyController>(engine, GameConstants::QZ_LOBBY_SCENE,
                                                   "RummyLobbyController");
    registerStandIn<shell::StandInTableController>(engine, GameConstants::QZ_GAME_SCENE,
                                                   "RummyGameController");
    // The seep lobby and table share the poker scenes.
    registerStandIn<shell::StandInLobbyController>(engine, GameConstants::POKER_LOBBY_SCENE,
                                                   "PokerLobbyController");
    registerStandIn<shell::StandInTableController>(engine, GameConstants::POKER_GAME_SCENE,
                                                   "PokerGameController");
    registerStandIn<shell::StandInLobbyController>(engine, GameConstants::TWENTYNINE_LOBBY_SCENE,
                                                   "TwentyNineLobbyController");
    registerStandIn<shell::StandInTableController>(engine, GameConstants::TWENTYNINE_GAME_SCENE,
                                                   "TwentyNineGameController");
}

}  // namespace cardclient
