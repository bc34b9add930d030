#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Engine;
class Templates;
}  // namespace engine

namespace shell {

class GameModule;

// What kind of scene an index is, as the dispatcher routes messages.
enum class SceneKind { Other, MainLobby, GameLobby, Table };

// The one place that maps a game id or a scene index to its game. app/ adds every module at
// start-up; nothing below the games names a game's scene. Main thread only.
class GameRegistry {
  public:
    static GameRegistry& instance();

    // The module must outlive its registration (remove it, or reset, before it goes).
    void add(GameModule& module);
    void remove(const GameModule& module);
    void reset() { modules_.clear(); }
    std::vector<std::string> emptyRequired() const;

    GameModule* forGame(int32_t gameId) const;
    // The first module added whose lobby or table is that scene (games may share scenes).
    GameModule* forScene(int sceneIndex) const;
    SceneKind kindOf(int sceneIndex) const;
    const std::vector<GameModule*>& modules() const { return modules_; }

    // Every module's scenes and templates.
    void registerScenes(engine::Engine& engine) const;
    void registerTemplates(engine::Templates& templates) const;

  private:
    std::vector<GameModule*> modules_;
};

}  // namespace shell
