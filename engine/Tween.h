#pragma once

namespace engine {

class Engine;

// Runs every live tween once per frame.
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    void update(float dt);

private:
    Engine& engine_;
};

}  // namespace engine
