#pragma once

#include <functional>

namespace engine {

class Engine;

// Steps an engine in real time at a fixed frame rate until stop() says so or quit is asked.
// Headless runs may go as fast as the frame rate allows without sleeping (fast = true).
struct RunOptions {
    double framesPerSecond = 60.0;
    bool sleepBetweenFrames = true;
    std::function<bool()> stop;
};

void runRealtime(Engine& engine, const RunOptions& options);

}  // namespace engine
