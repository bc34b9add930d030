#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/automation/AutomationChannel.h"

namespace platform {

// The desktop's automation channel: commands are read from a file descriptor (standard input),
// one a line, on a thread of their own that starts only when the hook is on; each answer is
// written to another (standard output) on a line of its own. Nothing comes from the network.
class StdioAutomationChannel : public AutomationChannel {
  public:
    // Longer lines are dropped whole rather than held in memory.
    static constexpr std::size_t MAX_LINE_BYTES = 1 << 20;

    explicit StdioAutomationChannel(int inputFd = 0, int outputFd = 1)
        : inputFd_(inputFd), outputFd_(outputFd) {}
    // Stops the reader; a line being read is dropped.
    ~StdioAutomationChannel() override;
    StdioAutomationChannel(const StdioAutomationChannel&) = delete;
    StdioAutomationChannel& operator=(const StdioAutomationChannel&) = delete;

    void start(CommandHandler onCommand) override;
    void bankData(const std::string& text) override;
    bool reading() const { return reader_.joinable(); }

  private:
    void readLoop(CommandHandler onCommand);

    int inputFd_;
    int outputFd_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

}  // namespace platform
