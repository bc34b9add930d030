#pragma once

#include <memory>
#include <vector>

namespace engine {
class Engine;
class Templates;
}  // namespace engine
namespace shell {
class GameModule;
}

namespace cardclient {

// Every game's module, one line each: a new game adds its folder and its line here.
std::vector<std::unique_ptr<shell::GameModule>> makeGameModules();

// Adds the games to the game registry for as long as this lives.
class GameModules {
  public:
    GameModules();
    ~GameModules();
    GameModules(const GameModules&) = delete;
    GameModules& operator=(const GameModules&) = delete;

    const std::vector<std::unique_ptr<shell::GameModule>>& modules() const { return modules_; }

  private:
    std::vector<std::unique_ptr<shell::GameModule>> modules_;
};

// Registers the splash, every registered game's lobby and table, then the lobbies built so far
// in their place (the sign-in scene is the login's).
void registerScenes(engine::Engine& engine);

}  // namespace cardclient
