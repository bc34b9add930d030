#pragma once

#include <array>

namespace engine {
class Engine;
}

namespace lobby {

// The lobby scenes this folder builds: the main lobby (3), the teen patti lobby (4) and the
// twenty-nine lobby (10), each the lobby template with its controller.
class LobbyScenes {
  public:
    static constexpr std::array<int, 3> kScenes{3, 4, 10};
    // Registers them; a scene already registered (a game's stand-in) is replaced.
    static void registerAll(engine::Engine& engine);
};

}  // namespace lobby
