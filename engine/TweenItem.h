#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/Lifeline.h"
#include "engine/TweenId.h"

namespace engine {

// How a tween repeats: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

// What every running tween and sequence shares: identity, a timeline made of an optional
// delay and one or more cycles, and the callbacks fired along it. Owned by the tween manager
// (or by the sequence it was placed in); reached from outside only through handles.
class TweenItem {
  public:
    // Two times closer than this are the same moment (sums of float frame times drift).
    static constexpr double kTimeEpsilon = 1e-5;

    struct Callbacks {
        std::function<void()> start, update, loop, complete, kill;
    };

    explicit TweenItem(Ease ease) : ease_(ease) {}
    virtual ~TweenItem() = default;
    TweenItem(const TweenItem&) = delete;
    TweenItem& operator=(const TweenItem&) = delete;

    // --- settings ---
    void setEase(Ease e) { ease_ = e; }
    virtual void setDelay(double seconds);
    // count < 0 repeats without end; 0 is taken as 1.
    void setLoops(int count, LoopType type);
    void setSnapping(bool on) { snapping_ = on; }
    void setAutoKill(bool on) { autoKill_ = on; }
    void setId(TweenId id) { id_ = std::move(id); }
    // key identifies the target for kill-by-target; a bound lifeline ties the tween's life to it.
    void setTarget(const void* key, Lifeline life);
    void setGroup(std::string group) { group_ = std::move(group); }
    Callbacks& callbacks() { return callbacks_; }

    const TweenId& id() const { return id_; }
    const void* targetKey() const { return targetKey_; }
    const std::string& group() const { return group_; }
    bool autoKill() const { return autoKill_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool snapping() const { return snapping_; }

    // --- timeline ---
    virtual double cycleDuration() const = 0;
    double delay() const { return delay_; }
    // Delay plus every cycle; infinite for endless loops.
    double totalDuration() const;
    double position() const { return position_; }
    int64_t cycle() const { return cycle_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    // False once the tween's target is gone; the manager then drops it without callbacks.
    virtual bool targetAlive() const;

    // Moves to `to` seconds along the timeline, applying values and, with fire, running the
    // callbacks passed on the way. Re-entrant calls from the tween's own callbacks are ignored.
    void goTo(double to, bool fire);
    // Back to the start values without callbacks; the captured start values are kept.
    void rewind();
    // Jumps to the end (of the current cycle when endless) and runs the completion callbacks.
    void completeNow();
    // Stops for good; with complete, jumps to the end first. Runs the kill callback.
    void kill(bool complete);
    // The target died: stop without any callback.
    void drop() { killed_ = true; }

    // --- manager and sequence bookkeeping ---
    bool nested() const { return nested_; }
    void markNested() { nested_ = true; }
    double createdAt = 0;
    bool joined = false;

  protected:
    // The tween starts (after its delay) for the first time: read the start values.
    virtual void captureStart() {}
    // Shows the state at eased progress e of the current cycle.
    virtual void render(double e, bool fire) = 0;
    // Puts the content back to its start (a restart loop begins, or a rewind).
    virtual void rewindContent() = 0;
    bool busy() const { return busy_; }

  private:
    void renderAt(int64_t cycle, double local, bool fire);
    void call(const std::function<void()>& fn);

    Ease ease_;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool snapping_ = false;
    bool autoKill_ = true;
    TweenId id_;
    const void* targetKey_ = nullptr;
    Lifeline targetLife_;
    std::string group_;
    Callbacks callbacks_;

    double position_ = 0;
    int64_t cycle_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool busy_ = false;
    bool nested_ = false;
};

}  // namespace engine
