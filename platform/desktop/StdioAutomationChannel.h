#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/automation/AutomationChannel.h"

namespace platform {

// The desktop's automation channel: commands are read from a file descriptor (standard input),
// one a line, on a thread of their own that starts only when the hook is on; each answer is
// written to another (standard output) on a line of its own. Nothing comes from the network.
// Answers are written only as far as the output takes them without waiting; the rest waits in a
// bounded queue for later frames, so a harness that stops reading never holds the frame loop.
class StdioAutomationChannel : public AutomationChannel {
  public:
    using Log = std::function<void(const std::string& line)>;

    // Longer lines are dropped whole rather than held in memory.
    static constexpr std::size_t MAX_LINE_BYTES = 1 << 20;
    // Answers past these bounds are dropped until the harness reads again.
    static constexpr std::size_t MAX_QUEUED_BYTES = 4 << 20;
    static constexpr std::size_t MAX_QUEUED_ANSWERS = 4096;

    explicit StdioAutomationChannel(int inputFd = 0, int outputFd = 1, Log log = {})
        : inputFd_(inputFd), outputFd_(outputFd), log_(std::move(log)) {}
    // Stops the reader (a line being read is dropped) and hands on what the output still takes.
    ~StdioAutomationChannel() override;
    StdioAutomationChannel(const StdioAutomationChannel&) = delete;
    StdioAutomationChannel& operator=(const StdioAutomationChannel&) = delete;

    void start(CommandHandler onCommand) override;
    void bankData(const std::string& text) override;
    void flush() override { write(0); }
    bool reading() const { return reader_.joinable(); }
    std::size_t queuedAnswers() const { return queue_.size(); }
    std::size_t droppedAnswers() const { return dropped_; }

  private:
    void readLoop(CommandHandler onCommand);
    // Writes queued answers while the output takes them, waiting at most `waitMs` each time.
    void write(int waitMs);

    int inputFd_;
    int outputFd_;
    Log log_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    // Main thread only.
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    std::size_t writtenOfFront_ = 0;
    std::size_t dropped_ = 0;
    bool overflowing_ = false;
    bool outputGone_ = false;
};

}  // namespace platform
