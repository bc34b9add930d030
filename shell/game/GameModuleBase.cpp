/*
 * Builds a game's module from one record of fixed facts. A static builder returns the record for
 * one game, the constructor keeps it, and the members answer from it without changing it. The
 * builders leave the table registration empty, so a caller that wants the table scene registered
 * must set it on the record before handing it to the constructor.
 */
#include "shell/game/GameModuleBase.h"

#include "engine/Engine.h"
#include "shell/state/GameConstants.h"

namespace shell {

void GameModuleBase::registerScenes(engine::Engine& engine) {
    // The lobby scenes are the lobbies' own (lobby::LobbyScenes, or the game's override).
    if (facts_.registerTable)
        facts_.registerTable(engine, facts_.tableScene, facts_.tableClass);
}

GameModuleBase::Facts GameModuleBase::teenPatti() {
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

GameModuleBase::Facts GameModuleBase::rummy() {
    // The values are positional and follow the field order of Facts; the three place codes are all
    // strings, so swapping two still compiles.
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

GameModuleBase::Facts GameModuleBase::poker() {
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

GameModuleBase::Facts GameModuleBase::twentyNine() {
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

// The lobby test comes first, so a game with one index for both scenes would report its lobby
// code. Poker gives P_Lobby in its lobby, P_GT at its table and P_Lobby again elsewhere.
std::string GameModuleBase::trackGameID(int sceneIndex) const {
    if (sceneIndex == facts_.lobbyScene)
        return facts_.lobbyPlace;
    if (sceneIndex == facts_.tableScene)
        return facts_.tablePlace;
    return facts_.otherPlace;
}

}  // namespace shell
