/*
 * Drives the engine against its monotonic clock, passing each step the real time since the last
 * one rather than the nominal frame length.
 */
#include "engine/Runner.h"

#include <chrono>
#include <thread>

#include "engine/Engine.h"

namespace engine {

void runRealtime(Engine& engine, const RunOptions& options) {
    const double frame = 1.0 / (options.framesPerSecond > 0 ? options.framesPerSecond : 60.0);
    double last = engine.clock().monotonicSeconds();
    double next = last;
    while (!engine.quitRequested() && !(options.stop && options.stop())) {
        const double now = engine.clock().monotonicSeconds();
        engine.step(static_cast<float>(now - last));
        last = now;
        // Advances from the previous deadline, not from now, so a sleep that overshoots by 2 ms
        // shortens the following one instead of adding up.
        next += frame;
        const double wait = next - engine.clock().monotonicSeconds();
        if (wait > 0 && options.sleepBetweenFrames)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        else if (wait < -frame)
            next = engine.clock().monotonicSeconds();  // fell behind: don't try to catch up
    }
}

}  // namespace engine
