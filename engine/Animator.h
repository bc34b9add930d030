#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

// Named animation states driven by triggers, bool and int parameters. The latest kKeptCalls
// requests are recorded so tests can read what was asked (a seat's animators live as long as the
// table, hand after hand). States may be described (length, looping, the
// next state, named events at times), in which case the animator runs them on the frame clock
// and raises their events; undescribed states simply become current.
class Animator : public Component {
  public:
    struct Event {
        float time = 0;
        std::string name;
    };
    struct State {
        std::string name;
        float length = 0;  // seconds; 0 ends at once
        bool loop = false;
        std::string next;  // entered when a non-looping state ends
        std::vector<Event> events;
    };
    struct Call {
        enum class Kind { Trigger, ResetTrigger, Bool, Int, Play, Enable, Disable } kind;
        std::string name;
        int value = 0;
        uint64_t frame = 0;
    };

    static constexpr std::size_t kKeptCalls = 256;

    // Animation events by name, raised while a described state runs (or by fireEvent).
    Signal<const std::string&> eventRaised;

    void addState(State state);
    // Setting this trigger enters the state (from any state) and consumes the trigger.
    void addTransition(std::string trigger, std::string state);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // Set and not yet consumed by a transition.
    bool triggerPending(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void play(std::string_view state);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return stateTime_; }
    // Raises an event as an animation would (for states not described here).
    void fireEvent(std::string_view name) { eventRaised.emit(std::string(name)); }

    const std::deque<Call>& calls() const { return calls_; }
    int triggerCount(std::string_view name) const;
    void clearCalls() { calls_.clear(); }

    std::unique_ptr<Component> clone() const override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

  private:
    void record(Call::Kind kind, std::string_view name, int value = 0);
    void enter(const std::string& state);

    std::map<std::string, State, std::less<>> states_;
    std::map<std::string, std::string, std::less<>> transitions_;
    std::map<std::string, bool, std::less<>> triggers_, bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::deque<Call> calls_;
    std::string current_;
    float stateTime_ = 0;
};

}  // namespace engine
