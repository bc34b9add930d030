#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/automation/AutomationChannel.h"

namespace platform {

// The desktop automation channel with a few commands that only a desktop test harness needs
// (a key press, a pause for a time, what the audio played). Lines starting with PREFIX are
// kept apart for the client to handle; every other line goes to the automation hook as before.
// Answers of both share the channel.
class TestExtensionChannel : public AutomationChannel {
  public:
    static constexpr const char* PREFIX = "test:";

    explicit TestExtensionChannel(std::unique_ptr<AutomationChannel> inner) : inner_(std::move(inner)) {}

    void start(CommandHandler onCommand) override;
    void bankData(const std::string& text) override { inner_->bankData(text); }
    void flush() override { inner_->flush(); }

    // Main thread: the oldest extension command not yet taken, without its prefix.
    std::optional<std::string> takeCommand();
    // The extension commands are live only once the automation hook has started the channel.
    bool started() const;

  private:
    struct Pending {
        std::mutex mutex;
        std::deque<std::string> commands;
        bool started = false;
    };

    std::unique_ptr<AutomationChannel> inner_;
    // Shared with the reader thread, which may outlive this object by a moment.
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace platform
