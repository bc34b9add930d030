#pragma once

namespace engine {

class Engine;

// Delayed calls and owner-bound routines, stepped once per frame.
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    void update(float dt);

private:
    Engine& engine_;
};

}  // namespace engine
