#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Ease.h"
#include "engine/Lifeline.h"
#include "engine/TweenId.h"
#include "engine/TweenItem.h"

namespace engine {

class TweenManager;
class SequenceHandle;

// Identity of a tween target: the address of the whole object, so that an image and the
// colour target it implements name the same thing.
template <class T>
const void* tweenTargetKey(const T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return target ? dynamic_cast<const void*>(target) : nullptr;
    else
        return target;
}

// Settings, callbacks, control and queries shared by tween and sequence handles. A handle is
// a weak reference: once its tween is killed, completed (and auto-killed) or its target is
// destroyed, every call does nothing and every query answers as for a stopped tween.
// Settings return the handle for chaining: manager.moveLocal(n, p, 0.5f).setEase(...).setId(20).
template <class Self>
class TweenControls {
  public:
    Self& setEase(Ease e) {
        return with([&](TweenItem& t) { t.setEase(e); });
    }
    // Seconds before the first cycle; on a sequence, the start of its own timeline.
    Self& setDelay(float seconds) {
        return with([&](TweenItem& t) { t.setDelay(seconds); });
    }
    // count < 0 repeats without end (inside a sequence: plays once).
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        return with([&](TweenItem& t) { t.setLoops(count, type); });
    }
    // Rounds positions, scales, angles and values to whole units.
    Self& setSnapping(bool on = true) {
        return with([&](TweenItem& t) { t.setSnapping(on); });
    }
    Self& setId(TweenId id) {
        return with([&](TweenItem& t) { t.setId(std::move(id)); });
    }
    // Names the target for killTarget; an engine object also ends the tween when destroyed.
    template <class T>
    Self& setTarget(const T* target) {
        return with([&](TweenItem& t) { t.setTarget(tweenTargetKey(target), Lifeline(target)); });
    }
    Self& setGroup(std::string group) {
        return with([&](TweenItem& t) { t.setGroup(std::move(group)); });
    }
    // With false, a finished tween stays (completed) so that it can be restarted or rewound.
    Self& setAutoKill(bool on) {
        return with([&](TweenItem& t) { t.setAutoKill(on); });
    }

    Self& onStart(std::function<void()> fn) { return callback(&TweenItem::Callbacks::start, std::move(fn)); }
    Self& onUpdate(std::function<void()> fn) {
        return callback(&TweenItem::Callbacks::update, std::move(fn));
    }
    // After every cycle, the last one included.
    Self& onLoop(std::function<void()> fn) { return callback(&TweenItem::Callbacks::loop, std::move(fn)); }
    Self& onComplete(std::function<void()> fn) {
        return callback(&TweenItem::Callbacks::complete, std::move(fn));
    }
    // When killed, or removed after completing; not when its target is destroyed.
    Self& onKill(std::function<void()> fn) { return callback(&TweenItem::Callbacks::kill, std::move(fn)); }

    // --- control (a tween placed in a sequence is controlled through the sequence) ---
    void pause() const {
        if (auto t = own())
            t->setPaused(true);
    }
    void play() const {
        if (auto t = own())
            t->setPaused(false);
    }
    // Back to the start values and playing again; the start values read at the first start stay.
    void restart() const {
        if (auto t = own()) {
            t->rewind();
            t->setPaused(false);
        }
    }
    // Back to the start values, paused.
    void rewind() const {
        if (auto t = own()) {
            t->rewind();
            t->setPaused(true);
        }
    }
    // Stops without the completion callbacks (with complete: jumps to the end and runs them first).
    void kill(bool complete = false) const {
        if (auto t = own())
            t->kill(complete);
    }
    // Jumps to the end and runs the completion callbacks.
    void complete() const {
        if (auto t = own()) {
            if (t->autoKill())
                t->kill(true);
            else
                t->completeNow();
        }
    }

    // --- queries ---
    bool isActive() const {
        auto t = item_.lock();
        return t && !t->killed() && t->targetAlive();
    }
    explicit operator bool() const { return isActive(); }
    bool isPlaying() const {
        auto p = item_.lock();
        return p && isActive() && !p->paused() && !p->completed();
    }
    bool isComplete() const {
        auto p = item_.lock();
        return p && p->completed();
    }
    // Seconds played, delay excluded (a sequence's start delay is part of its timeline).
    float elapsed(bool includeLoops = true) const {
        auto p = item_.lock();
        if (!p)
            return 0;
        const double len = p->cycleDuration();
        const double t = std::max(0.0, p->position() - p->delay());
        if (includeLoops)
            return static_cast<float>(std::min(t, p->totalDuration() - p->delay()));
        if (p->completed())
            return static_cast<float>(len);
        return static_cast<float>(std::clamp(t - static_cast<double>(p->cycle()) * len, 0.0, len));
    }
    // One cycle, or all of them (infinite when endless); the delay is not counted.
    float duration(bool includeLoops = true) const {
        auto p = item_.lock();
        if (!p)
            return 0;
        if (!includeLoops)
            return static_cast<float>(p->cycleDuration());
        return static_cast<float>(p->totalDuration() - p->delay());
    }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenItem> item) : item_(std::move(item)) {}

    // Live, not killed: settings apply.
    std::shared_ptr<TweenItem> live() const {
        auto t = item_.lock();
        return t && !t->killed() ? t : nullptr;
    }
    // Live and not inside a sequence: control applies.
    std::shared_ptr<TweenItem> own() const {
        auto t = live();
        return t && !t->nested() ? t : nullptr;
    }

    std::weak_ptr<TweenItem> item_;

  private:
    friend class TweenManager;
    friend class SequenceHandle;

    Self& self() { return static_cast<Self&>(*this); }
    template <class F>
    Self& with(F&& f) {
        if (auto t = live())
            f(*t);
        return self();
    }
    Self& callback(std::function<void()> TweenItem::Callbacks::*slot, std::function<void()> fn) {
        if (auto t = live())
            t->callbacks().*slot = std::move(fn);
        return self();
    }
};

// A handle to one tween (or to a sequence seen as a tween).
class TweenHandle : public TweenControls<TweenHandle> {
  public:
    TweenHandle() = default;

  private:
    friend class TweenManager;
    friend class SequenceHandle;
    explicit TweenHandle(std::weak_ptr<TweenItem> item) : TweenControls(std::move(item)) {}
};

}  // namespace engine
