/*
 * Supplies a game's lobby and table scenes from one Facts record, so the registering code is
 * shared and the games differ only in data. The functions named after games build such records;
 * registerScenes reads scene indexes and class names from the one held in facts_, and trackGameID
 * reads its place names. Registering only stores a builder with the engine, and the nodes are
 * created when that builder runs.
 */
#include "shell/controller/StandInGameModule.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "shell/controller/StandInLobbyController.h"
#include "shell/controller/StandInTableController.h"
#include "shell/state/GameConstants.h"

namespace shell {

namespace {
// One root with an interface layer and the scene's controller.
template <class Controller>
void registerStandIn(engine::Engine& engine, int index, const std::string& className) {
    // The name is captured by value because the builder outlives this call, and a reference to the
    // parameter would dangle by then.
    engine.registerScene(index, [className](engine::Engine& e) {
        engine::Node& root = e.createRoot(className);
        engine::Node& ui = root.addChild("UI");
        root.addComponent<Controller>(className).setUiLayer(&ui);
    });
}
}  // namespace

// Uses a fixed index and class name and doesn't read facts_, so the result is the same for any
// game's record.
void StandInGameModule::registerMainLobby(engine::Engine& engine) {
    registerStandIn<StandInLobbyController>(engine, GameConstants::MAIN_LOBBY_SCENE, "MainLobbyController");
}

void StandInGameModule::registerScenes(engine::Engine& engine) {
    registerStandIn<StandInLobbyController>(engine, facts_.lobbyScene, facts_.lobbyClass);
    // A record can bring its own table through registerTable, which gets the same index and name
    // as the default would.
    if (facts_.registerTable)
        facts_.registerTable(engine, facts_.tableScene, facts_.tableClass);
    else
        registerStandIn<StandInTableController>(engine, facts_.tableScene, facts_.tableClass);
}

// The values are matched to the fields by position. Neighbouring strings share a type, so swapping
// two still compiles and sends the wrong name; keep the field order in all of these records.
StandInGameModule::Facts StandInGameModule::teenPatti() {
    // With no table record stored every place reads as the lobby.
    return {GameConstants::QXT_GAME_ID,
            GameConstants::QXT_LOBBY_SCENE,
            GameConstants::QXT_GAME_SCENE,
            "TeenpattiLobbyController",
            "TeenpattiGameController",
            "TP_Lobby",
            "TP_Lobby",
            "TP_Lobby",
            true,
            {}};
}

StandInGameModule::Facts StandInGameModule::rummy() {
    return {GameConstants::QZ_GAME_ID,
            GameConstants::QZ_LOBBY_SCENE,
            GameConstants::QZ_GAME_SCENE,
            "RummyLobbyController",
            "RummyGameController",
            "R_Lobby",
            "R_PR",
            "R_PR",
            true,
            {}};
}

StandInGameModule::Facts StandInGameModule::poker() {
    // The poker table hands out newly received frames before those kept while away.
    return {GameConstants::POKER_GAME_ID,
            GameConstants::POKER_LOBBY_SCENE,
            GameConstants::POKER_GAME_SCENE,
            "PokerLobbyController",
            "PokerGameController",
            "P_Lobby",
            "P_GT",
            "P_Lobby",
            false,
            {}};
}

StandInGameModule::Facts StandInGameModule::twentyNine() {
    return {GameConstants::TWENTYNINE_GAME_ID,
            GameConstants::TWENTYNINE_LOBBY_SCENE,
            GameConstants::TWENTYNINE_GAME_SCENE,
            "TwentyNineLobbyController",
            "TwentyNineGameController",
            "",
            "",
            "",
            true,
            {}};
}

// The lobby index is tested first, then the table's. Any other index gets otherPlace, so an
// unknown scene is not an error.
std::string StandInGameModule::trackGameID(int sceneIndex) const {
    if (sceneIndex == facts_.lobbyScene)
        return facts_.lobbyPlace;
    if (sceneIndex == facts_.tableScene)
        return facts_.tablePlace;
    return facts_.otherPlace;
}

}  // namespace shell
