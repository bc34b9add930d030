#pragma once

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace platform {

// Hands work from the platform's threads to the main thread: work that arrives on the main
// thread runs at once; work from any other thread waits in the engine's queue, which the main
// thread drains at the start of each frame in arrival order. Work still queued when this
// object goes away is dropped.
class MainThreadHandOff {
  public:
    explicit MainThreadHandOff(engine::Engine& engine);
    MainThreadHandOff(const MainThreadHandOff&) = delete;
    MainThreadHandOff& operator=(const MainThreadHandOff&) = delete;

    // Any thread.
    void run(std::function<void()> work);
    engine::Engine& engine() const { return engine_; }

  private:
    engine::Engine& engine_;
    std::shared_ptr<char> alive_;
};

}  // namespace platform
