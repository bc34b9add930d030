#pragma once

namespace engine {
class Engine;
}

namespace poker {

// The developer scene: the live poker table's views on their own, with the dummy driver and the
// key-thrown card row, and no server. Registered only in builds without NDEBUG.
class PokerDeveloperScene {
  public:
    static constexpr int kSceneIndex = 90;
    static constexpr const char* kRootName = "PokerDeveloperScene";

    static void build(engine::Engine& engine);
};

}  // namespace poker
