/*
 * Checks how the game registry maps scenes to games, picks tracking codes and registers table
 * scenes. The fixture fills the shared registry with four modules whose tables are replaced by
 * empty scenes, so the lookups run without real game tables. The tests then walk tables of cases
 * against the registry or against GamePlayUtils, which takes the current game and scene from
 * shared state. The destructor puts that shared state back for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "shell/game/GameModuleBase.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {
namespace {

// The registry with the four games' facts, each table an empty scene.
struct GameRegistryTest : ::testing::Test {
    GameRegistryTest() {
        for (auto facts : {GameModuleBase::teenPatti(), GameModuleBase::rummy(), GameModuleBase::poker(),
                           GameModuleBase::twentyNine()}) {
            // Replaced on the copied facts before the module is built from them. The inner scene
            // factory creates nothing.
            facts.registerTable = [](engine::Engine& engine, int index, const std::string&) {
                engine.registerScene(index, [](engine::Engine&) {});
            };
            modules.push_back(std::make_unique<GameModuleBase>(facts));
        }
        for (auto& m : modules)
            GameRegistry::instance().add(*m);
    }
    // This body runs before the modules member is destroyed, so the registry lets go of the
    // modules while they still exist. Clearing currentSceneIndex matters too: a test may have left
    // a lambda there that refers to its own local variable.
    ~GameRegistryTest() override {
        GameRegistry::instance().reset();
        GamePlayUtils::instance().currentSceneIndex = {};
        GameData::instance().gameId = 0;
    }
    std::vector<std::unique_ptr<GameModuleBase>> modules;
};

TEST_F(GameRegistryTest, ScenesMapToTheirGameAndKind) {
    struct Case {
        int scene;
        SceneKind kind;
        int32_t game;  // 0: none
    };
    // Game 4 has no scenes, so scenes 10 and 11 lead to game 5. Scene 12 lies past the last table
    // and belongs to no game.
    const Case cases[] = {
        {1, SceneKind::Other, 0},      {2, SceneKind::Other, 0},     {3, SceneKind::MainLobby, 0},
        {4, SceneKind::GameLobby, 1},  {5, SceneKind::Table, 1},     {6, SceneKind::GameLobby, 2},
        {7, SceneKind::Table, 2},      {8, SceneKind::GameLobby, 3}, {9, SceneKind::Table, 3},
        {10, SceneKind::GameLobby, 5}, {11, SceneKind::Table, 5},    {12, SceneKind::Other, 0},
    };
    const GameRegistry& games = GameRegistry::instance();
    for (const auto& c : cases) {
        EXPECT_EQ(games.kindOf(c.scene), c.kind) << c.scene;
        const GameModule* game = games.forScene(c.scene);
        EXPECT_EQ(game ? game->gameId() : 0, c.game) << c.scene;
    }
    // Only the poker table hands out new frames before those kept while away.
    for (const auto& m : modules)
        EXPECT_EQ(m->pausedFramesFirst(), m->gameId() != 3) << m->gameId();
}

TEST_F(GameRegistryTest, PlaceCodesComeFromTheCurrentGame) {
    struct Case {
        int32_t game;
        int scene;
        const char* code;
    };
    // Away from its own scenes a game falls back to one code: in scene 3, game 2 gives its table's
    // "R_PR" but game 3 its lobby's "P_Lobby". Game 5 has a module yet an empty code, just as the
    // unknown games 4 and -1 do.
    const Case cases[] = {
        {0, 3, "Main_Lobby"}, {1, 4, "TP_Lobby"}, {1, 5, "TP_Lobby"}, {2, 6, "R_Lobby"},
        {2, 7, "R_PR"},       {2, 3, "R_PR"},     {3, 9, "P_GT"},     {3, 8, "P_Lobby"},
        {3, 3, "P_Lobby"},    {4, 9, ""},         {5, 11, ""},        {-1, 0, ""},
    };
    int scene = 0;
    // Captured by reference, so the loop changes the answer by assigning scene.
    GamePlayUtils::instance().currentSceneIndex = [&scene] { return scene; };
    for (const auto& c : cases) {
        GameData::instance().gameId = c.game;
        scene = c.scene;
        EXPECT_EQ(GamePlayUtils::instance().getTrackGameID(), c.code) << c.game << "/" << c.scene;
    }
}

TEST_F(GameRegistryTest, EachModuleRegistersItsTableSceneOnceAndLeavesTheLobbyToTheLobbies) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    GameRegistry::instance().registerScenes(engine);
    // The odd scenes 5, 7, 9 and 11 are the tables and must be present; the even ones are lobbies
    // and must be absent.
    for (int scene = 4; scene <= 11; ++scene)
        EXPECT_EQ(engine.hasScene(scene), scene % 2 == 1) << scene;
    // A second registration of an index is refused rather than silently replacing the first.
    EXPECT_THROW(GameRegistry::instance().registerScenes(engine), std::logic_error);
}

}  // namespace
}  // namespace shell
