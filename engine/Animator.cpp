/*
 * Switches between named states and advances the current one by the frame time. setTrigger, play
 * and onEnable change state through enter; update also does so when a state ends, after emitting
 * the events that the time step passed. Values from setBool and setInteger are just stored for
 * reading and drive no state change here. Handlers run in the middle of update and may switch the
 * state, so it works on copies and checks the current name after each event.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

void Animator::record(Call::Kind kind, std::string_view name, int value) {
    // The oldest call makes room, so triggerCount covers just the latest kKeptCalls requests.
    if (calls_.size() == kKeptCalls)
        calls_.pop_front();
    calls_.push_back({kind, std::string(name), value, engine().frameCount()});
}

void Animator::addState(State state) {
    std::string name = state.name;
    states_.insert_or_assign(std::move(name), std::move(state));
}

void Animator::addTransition(std::string trigger, std::string state) {
    transitions_.insert_or_assign(std::move(trigger), std::move(state));
}

void Animator::enter(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
}

// While the animator is active, a trigger with a transition is consumed at once; otherwise it is
// kept as pending.
void Animator::setTrigger(std::string_view name) {
    record(Call::Kind::Trigger, name);
    auto t = transitions_.find(name);
    if (t != transitions_.end() && isActiveAndEnabled()) {
        triggers_.erase(std::string(name));
        enter(t->second);
    } else {
        triggers_[std::string(name)] = true;
    }
}

void Animator::resetTrigger(std::string_view name) {
    record(Call::Kind::ResetTrigger, name);
    triggers_.erase(std::string(name));
}

bool Animator::triggerPending(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    record(Call::Kind::Bool, name, value);
    bools_[std::string(name)] = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setInteger(std::string_view name, int value) {
    record(Call::Kind::Int, name, value);
    ints_[std::string(name)] = value;
}

int Animator::getInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::play(std::string_view state) {
    record(Call::Kind::Play, state);
    enter(std::string(state));
}

int Animator::triggerCount(std::string_view name) const {
    int n = 0;
    for (const auto& c : calls_)
        n += c.kind == Call::Kind::Trigger && c.name == name;
    return n;
}

void Animator::onEnable() {
    record(Call::Kind::Enable, {});
    // Triggers set while disabled fire their transitions now.
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it)
        if (auto t = transitions_.find(it->first); it->second && t != transitions_.end()) {
            const std::string state = t->second;
            triggers_.erase(it);
            enter(state);
            // The erase invalidated the iterator, so the loop must stop; of several pending
            // triggers with transitions, the first by name wins and the rest stay pending.
            break;
        }
}

void Animator::onDisable() {
    record(Call::Kind::Disable, {});
}

void Animator::update(float dt) {
    // A described state runs on the frame clock; a chain of zero-length states is followed
    // at most a few steps per frame, so a loop of them cannot hang the frame.
    for (int hops = 0; hops < 8; ++hops) {
        auto it = states_.find(current_);
        if (it == states_.end())
            return;
        const State s = it->second;  // a handler may redefine states
        const std::string stateName = current_;
        const float from = stateTime_;
        float to = from + dt;
        dt = 0;
        // The end is normally excluded: a step ending at 0.5 leaves an event at 0.5 to the next
        // step, which starts there.
        auto raise = [&](float a, float b, bool inclusiveEnd) {
            for (const auto& e : s.events)
                if (e.time >= a && (e.time < b || (inclusiveEnd && e.time <= b))) {
                    eventRaised.emit(e.name);
                    if (current_ != stateName)
                        return false;  // a handler moved us elsewhere
                }
            return true;
        };
        if (to < s.length) {
            // Stored before raising, since a handler calling play resets the time and a later
            // write would undo that.
            stateTime_ = to;
            raise(from, to, false);
            return;
        }
        if (!raise(from, s.length, true))
            return;
        if (s.loop && s.length > 0) {
            // With length 0.5 and to 1.25, 0.75 lies past the end, so the lap stands at 0.25. The
            // length check keeps the divisor above zero.
            const float rest = std::fmod(to - s.length, s.length);
            stateTime_ = rest;
            raise(0, rest, false);
            return;
        }
        stateTime_ = s.length;
        if (s.next.empty() || !states_.count(s.next)) {
            if (!s.next.empty())
                enter(s.next);
            return;
        }
        const float over = to - s.length;
        enter(s.next);
        // Time past the end carries over: reaching 0.55 in a state of 0.5 gives the next one 0.05.
        dt = over;
        if (over <= 0 && states_.at(current_).length > 0)
            return;
    }
}

// Pending triggers, recorded calls, listeners and elapsed time are not copied, so the copy begins
// its current state at zero.
std::unique_ptr<Component> Animator::clone() const {
    auto c = std::make_unique<Animator>();
    c->states_ = states_;
    c->transitions_ = transitions_;
    c->bools_ = bools_;
    c->ints_ = ints_;
    c->current_ = current_;
    return c;
}

}  // namespace engine
