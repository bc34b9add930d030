#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace platform {

class AutomationChannel;
struct AutomationCommand;
struct AutomationTarget;

// The QA automation hook: commands from the test harness, one per frame, answered from the
// message bank, with the scene index, with a text or a visibility read from the scene, or acted
// on (a button press, a rummy card touch, closing every popup, another server). It is on only
// when the native bridge's automation switch is, decided once when the component starts.
class AutomationInput : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "AutomationInput";

    // The channel is not owned and outlives the component; none takes no commands.
    explicit AutomationInput(AutomationChannel* channel) : channel_(channel) {}

    bool AUTOMATION = false;

    // Any thread: one command, handled in a later frame.
    void onAutomationEvent(std::string message);
    std::size_t pendingCommands() const;

  protected:
    void start() override;
    void update(float dt) override;

  private:
    // The commands received and not yet handled, oldest first; shared with the channel's thread.
    struct CommandList {
        std::mutex mutex;
        std::deque<std::string> messages;
    };

    void handle(const std::string& text);
    void act(const AutomationCommand& command);
    int sceneIndex() const;
    engine::Node* findTarget(const AutomationTarget& target) const;
    std::string textOf(const AutomationTarget& target) const;
    std::string visibilityOf(const AutomationTarget& target) const;

    AutomationChannel* channel_;
    std::shared_ptr<CommandList> messageList_ = std::make_shared<CommandList>();
};

}  // namespace platform
