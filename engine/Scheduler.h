#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Lifeline.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class Component;
struct RoutineSlot;

// Named delayed calls and owner-bound routines, stepped once per frame after the components'
// update (routines waiting for the end of the frame resume after it is drawn).
//
// A delayed call is due once the engine's time has moved on by its delay since it was made,
// and runs on the first pass at or after that; work made during a pass waits for the next one.
// It belongs to an owner (a component or a node) and is dropped, without running, once the
// owner is destroyed. Several calls may share a name; cancel takes them all.
class Scheduler {
  public:
    explicit Scheduler(Engine& engine);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);
    void endOfFrame();

    // --- named delayed calls ---
    void invoke(const Object& owner, std::string name, float delaySeconds, std::function<void()> fn);
    // Runs after delaySeconds, then every repeatSeconds (at most once a frame) until cancelled.
    void invoke(const Object& owner, std::string name, float delaySeconds, float repeatSeconds,
                std::function<void()> fn);
    void cancel(const Object& owner, std::string_view name);
    void cancelAll(const Object& owner);
    bool isInvoking(const Object& owner, std::string_view name) const;
    bool isInvoking(const Object& owner) const;

    // --- routines ---
    // Runs the routine at once up to its first wait. A routine whose owner is not active and
    // enabled does not start (the returned handle is not running).
    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& routine);
    void stopAll(const Component& owner);

  private:
    struct Call {
        const Object* key = nullptr;
        Lifeline owner;
        std::string name;
        double due = 0;
        double repeat = -1;  // below 0: once
        std::function<void()> fn;
        uint64_t order = 0;
        uint64_t pass = 0;  // the pass count when it was made
        bool cancelled = false;
    };

    void schedule(const Object& owner, std::string name, float delay, double repeat,
                  std::function<void()> fn);
    void runCalls(double now);
    template <class Ready>
    void passRoutines(Ready ready);
    void resume(RoutineSlot& slot);
    bool ready(const RoutineSlot& slot, double now) const;
    void stopSlot(RoutineSlot& slot);

    Engine& engine_;
    std::vector<Call> calls_;
    std::vector<std::size_t> dueScratch_;
    uint64_t nextOrder_ = 0;
    std::vector<std::shared_ptr<RoutineSlot>> routines_;
    uint64_t pass_ = 0;
    uint64_t endPass_ = 0;
};

}  // namespace engine
