#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a routine waits for at a co_await. Waits count from the moment they begin; the earliest
// a wait can end is the scheduler's next pass (endOfFrame: the end of the current frame).
class Wait {
  public:
    // Until the engine's time has moved on by seconds.
    static Wait seconds(float s);
    // Until n more frames have started (1: the next frame).
    static Wait frames(int n);
    // Until done() answers true; asked once per frame.
    static Wait until(std::function<bool()> done);
    // Until the current frame has been drawn.
    static Wait endOfFrame();

  private:
    friend class Scheduler;
    enum class Kind { Seconds, Frames, Until, EndOfFrame };
    Kind kind_ = Kind::Frames;
    double seconds_ = 0;
    int64_t frames_ = 1;
    std::function<bool()> until_;
};

// A resumable sequence of steps that a component runs through the scheduler:
//
//   Routine blink(Image& image) {
//       for (;;) { image.setVisible(!image.visible()); co_await Wait::seconds(0.5f); }
//   }
//   scheduler.start(*this, blink(image));
//
// It runs at once up to its first co_await, then on later frames. It ends when its body returns,
// when stopped, or when its owner is disabled, deactivated or destroyed.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(Wait w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

  private:
    friend class Scheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

struct RoutineSlot;

// A started routine, as a weak reference: harmless once the routine has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }

  private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineSlot> slot) : slot_(std::move(slot)) {}
    std::weak_ptr<RoutineSlot> slot_;
};

}  // namespace engine
