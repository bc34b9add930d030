#pragma once

namespace engine {
class Engine;
}

namespace cardclient {

// Registers the scenes 1 to 11: the splash, and a stand-in controller of the right kind for
// every scene whose own controller comes later (each replaces its line here).
void registerScenes(engine::Engine& engine);

}  // namespace cardclient
