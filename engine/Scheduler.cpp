/*
 * Runs delayed calls and coroutines from two entry points: update() handles due calls first and
 * then waiting routines, while endOfFrame() resumes only routines waiting for that point. Each
 * entry point raises its own pass counter before working, and work stamped with the current count
 * is held over to a later pass. Callbacks and routine bodies may start, cancel or stop work while
 * the lists are being walked, so removal only sets a flag and the lists are compacted when the
 * walk ends.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

namespace {
// Sums of float frame times drift; a call due within this many seconds of now is due now.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// One started routine. The coroutine frame is destroyed as soon as the routine stops, except
// while its own body runs (a routine may stop itself); then right after it suspends.
struct RoutineSlot {
    std::coroutine_handle<Routine::promise_type> handle;
    Ref<Component> owner;
    Lifeline life;  // gone already when the owner (or its node) is being destroyed
    // Compared by address only, never dereferenced, so stopAll can still match an owner that is
    // being destroyed.
    const Component* ownerKey = nullptr;
    // The owner's disable count at the start; a later difference shows a disable even if the owner
    // is enabled again by the next pass.
    uint32_t ownerDisables = 0;
    bool executing = false;
    bool stopped = false;
    // Where the current wait began.
    uint64_t waitPass = 0;
    uint64_t waitEndPass = 0;
    uint64_t waitFrame = 0;
    double waitStart = 0;

    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;
    // Frees the frame of a routine still waiting when its slot goes away.
    ~RoutineSlot() {
        if (handle)
            handle.destroy();
    }

    bool ownerLost() const {
        const Component* c = owner.get();
        return !c || !life.alive() || c->disableCount() != ownerDisables || !c->isActiveAndEnabled();
    }
};

// A stopped slot can stay in routines_ until the pass compacts it, so a live pointer alone does
// not mean running.
bool RoutineHandle::isRunning() const {
    auto slot = slot_.lock();
    return slot && !slot->stopped;
}

Scheduler::Scheduler(Engine& engine) : engine_(engine) {}

Scheduler::~Scheduler() = default;

// --- delayed calls ---

void Scheduler::schedule(const Object& owner, std::string name, float delay, double repeat,
                         std::function<void()> fn) {
    if (!fn)
        return;
    Call c;
    c.key = &owner;
    c.owner = Lifeline(&owner);
    c.name = std::move(name);
    c.due = engine_.timeSinceStart() + (delay > 0 ? delay : 0);
    c.repeat = repeat;
    c.fn = std::move(fn);
    c.order = nextOrder_++;
    // A call made in pass 7 is stamped 7 and can first run in pass 8, even with no delay.
    c.pass = pass_;
    calls_.push_back(std::move(c));
}

void Scheduler::invoke(const Object& owner, std::string name, float delaySeconds, std::function<void()> fn) {
    schedule(owner, std::move(name), delaySeconds, -1, std::move(fn));
}

// A repeat of 0 or less becomes 0, not -1: the call then stays due and runs on every pass until
// cancelled.
void Scheduler::invoke(const Object& owner, std::string name, float delaySeconds, float repeatSeconds,
                       std::function<void()> fn) {
    schedule(owner, std::move(name), delaySeconds, repeatSeconds > 0 ? repeatSeconds : 0, std::move(fn));
}

// Only flags the calls, since runCalls may be holding indexes into calls_.
void Scheduler::cancel(const Object& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.key == &owner && c.name == name)
            c.cancelled = true;
}

void Scheduler::cancelAll(const Object& owner) {
    for (auto& c : calls_)
        if (c.key == &owner)
            c.cancelled = true;
}

// The lifeline is checked as well as the address, because a new object may occupy the address of a
// destroyed owner.
bool Scheduler::isInvoking(const Object& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.key == &owner && c.name == name && !c.cancelled && !!c.owner.alive();
    });
}

bool Scheduler::isInvoking(const Object& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.key == &owner && !c.cancelled && !!c.owner.alive(); });
}

void Scheduler::runCalls(double now) {
    dueScratch_.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.cancelled)
            continue;
        if (!c.owner.alive()) {
            c.cancelled = true;
            continue;
        }
        if (c.pass < pass_ && c.due <= now + kTimeEpsilon)
            dueScratch_.push_back(i);
    }
    // Earliest due first; calls due at the same time run in the order they were made.
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
        const Call &x = calls_[a], &y = calls_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    std::vector<std::size_t> due;
    due.swap(dueScratch_);  // kept for the next pass, so that a quiet frame allocates nothing
    for (std::size_t i : due) {
        // Calls made by these callbacks go to the back of calls_; indexes stay valid.
        Call& c = calls_[i];
        // An earlier callback in this pass may have cancelled this call or destroyed its owner.
        if (c.cancelled || !c.owner.alive())
            continue;
        // Runs a copy, because a callback that schedules another call can reallocate calls_ and
        // leave c dangling. For the same reason c is updated before fn() and not touched after it.
        std::function<void()> fn = c.fn;
        if (c.repeat >= 0)
            c.due += c.repeat;
        else
            c.cancelled = true;
        fn();
    }
    dueScratch_.swap(due);
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// --- routines ---

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    if (!routine.handle_ || !owner.isActiveAndEnabled())
        return {};
    auto slot = std::make_shared<RoutineSlot>();
    // Takes the frame over, so that the Routine's destructor does not destroy it. A routine
    // refused above is freed by that destructor.
    slot->handle = std::exchange(routine.handle_, nullptr);
    slot->owner = Ref<Component>(&owner);
    slot->life = Lifeline(&owner);
    slot->ownerKey = &owner;
    slot->ownerDisables = owner.disableCount();
    // Listed before it first runs, so that stopAll called from its own body finds it.
    routines_.push_back(slot);
    resume(*slot);
    return RoutineHandle(slot);
}

// A running body cannot have its frame destroyed under it, so then only the flag is set and
// resume() finishes the job.
void Scheduler::stopSlot(RoutineSlot& slot) {
    slot.stopped = true;
    if (!slot.executing && slot.handle)
        std::exchange(slot.handle, nullptr).destroy();
}

void Scheduler::stop(const RoutineHandle& routine) {
    if (auto slot = routine.slot_.lock())
        stopSlot(*slot);
}

void Scheduler::stopAll(const Component& owner) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The copy keeps the slot alive if a destructor run by stopSlot starts a routine and
        // routines_ reallocates.
        std::shared_ptr<RoutineSlot> slot = routines_[i];
        if (slot->ownerKey == &owner)
            stopSlot(*slot);
    }
}

// Runs the body to its next co_await or its end, then records where the new wait begins. An
// exception from the body is rethrown to the caller, which is start() or the current pass, after
// the routine has been stopped.
void Scheduler::resume(RoutineSlot& slot) {
    struct Executing {
        explicit Executing(bool& f) : flag(f) { flag = true; }
        ~Executing() { flag = false; }
        bool& flag;
    };
    {
        Executing scope(slot.executing);
        slot.handle.resume();
    }
    if (slot.handle.done()) {
        // Read before stopSlot, which destroys the promise holding it.
        std::exception_ptr error = slot.handle.promise().error;
        stopSlot(slot);
        if (error)
            std::rethrow_exception(error);
        return;
    }
    if (slot.stopped) {
        stopSlot(slot);  // it stopped itself while running
        return;
    }
    slot.waitPass = pass_;
    slot.waitEndPass = endPass_;
    slot.waitFrame = engine_.frameCount();
    slot.waitStart = engine_.timeSinceStart();
}

bool Scheduler::ready(const RoutineSlot& slot, double now) const {
    // A wait begun in this pass cannot end in it; this also holds back routines started by a
    // delayed call earlier in the same update.
    if (slot.waitPass >= pass_)
        return false;
    const Wait& w = slot.handle.promise().wait;
    switch (w.kind_) {
        case Wait::Kind::Seconds:
            return now + kTimeEpsilon >= slot.waitStart + w.seconds_;
        case Wait::Kind::Frames:
            return engine_.frameCount() >= slot.waitFrame + static_cast<uint64_t>(w.frames_);
        case Wait::Kind::Until:
            return !w.until_ || w.until_();
        case Wait::Kind::EndOfFrame:
            // Resumed by endOfFrame() instead.
            return false;
    }
    return false;
}

template <class Ready>
void Scheduler::passRoutines(Ready ready) {
    // Routines started during the pass wait for the next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineSlot> slot = routines_[i];
        if (slot->stopped)
            continue;
        // Checked before ready(), so an until() condition is not asked once the owner is lost.
        if (slot->ownerLost())
            stopSlot(*slot);
        else if (ready(*slot))
            resume(*slot);
    }
    std::erase_if(routines_, [](const auto& s) { return s->stopped; });
}

void Scheduler::update(float /*dt*/) {
    // Due times are measured on the engine's time, the sum of the frames' dt.
    ++pass_;
    const double now = engine_.timeSinceStart();
    runCalls(now);
    passRoutines([&](const RoutineSlot& slot) { return ready(slot, now); });
}

void Scheduler::endOfFrame() {
    ++endPass_;
    passRoutines([this](const RoutineSlot& slot) {
        // A routine that waits again for the end of the frame while resumed here has the current
        // endPass_, so it resumes in the next frame.
        return slot.handle.promise().wait.kind_ == Wait::Kind::EndOfFrame && slot.waitEndPass < endPass_;
    });
}

}  // namespace engine
