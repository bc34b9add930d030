#pragma once

#include <functional>
#include <string>

namespace platform {

// Where the automation hook's commands come from and its answers go: the test harness.
class AutomationChannel {
  public:
    using CommandHandler = std::function<void(std::string command)>;

    virtual ~AutomationChannel() = default;

    // Starts taking commands; the handler may be called on any thread, one command per call.
    virtual void start(CommandHandler onCommand) = 0;
    // One answer (main thread). A failure to deliver it is swallowed.
    virtual void bankData(const std::string& text) = 0;
    // Hands on answers that could not be delivered at once; once per frame, main thread.
    virtual void flush() {}
};

}  // namespace platform
