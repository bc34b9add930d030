#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/game/GameModule.h"

namespace shell {

// A game's module from its fixed facts: its scenes, its table scene's registration and its place
// codes for tracking; each game adds its own parts.
class GameModuleBase : public GameModule {
  public:
    struct Facts {
        int32_t gameId = 0;
        int lobbyScene = 0, tableScene = 0;
        // The class names of the scenes' controllers.
        std::string lobbyClass, tableClass;
        // Place codes on the lobby, on the table and on any other scene while the game is current.
        std::string lobbyPlace, tablePlace, otherPlace;
        bool pausedFramesFirst = true;
        // Registers the table scene (index, controller class).
        std::function<void(engine::Engine& engine, int sceneIndex, const std::string& className)>
            registerTable;
    };

    explicit GameModuleBase(Facts facts) : facts_(std::move(facts)) {}

    // The four games' facts (the seep lobby and table share the poker scenes).
    static Facts teenPatti();
    static Facts rummy();
    static Facts poker();
    static Facts twentyNine();

    int32_t gameId() const override { return facts_.gameId; }
    int lobbyScene() const override { return facts_.lobbyScene; }
    int tableScene() const override { return facts_.tableScene; }
    void registerScenes(engine::Engine& engine) override;
    bool pausedFramesFirst() const override { return facts_.pausedFramesFirst; }
    std::string trackGameID(int sceneIndex) const override;

  private:
    Facts facts_;
};

}  // namespace shell
