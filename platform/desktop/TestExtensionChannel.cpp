/*
 * Sits between the automation hook and the inner channel and sorts incoming lines by prefix. The
 * inner channel's handler either passes a line on at once or queues it in the shared Pending,
 * which the main thread empties through takeCommand.
 */
#include "platform/desktop/TestExtensionChannel.h"

#include <string>

namespace platform {

namespace {
// The command after the prefix, or none for a line meant for the automation hook.
std::optional<std::string> extensionCommand(const std::string& line) {
    // "test:pause" gives "pause"; "test" runs out of characters at index 4 and gives none.
    std::size_t at = 0;
    for (const char* p = TestExtensionChannel::PREFIX; *p; ++p, ++at)
        if (at >= line.size() || line[at] != *p)
            return std::nullopt;
    return line.substr(at);
}
}  // namespace

void TestExtensionChannel::start(CommandHandler onCommand) {
    {
        std::lock_guard lock(pending_->mutex);
        pending_->started = true;
    }
    // The handler captures the shared Pending rather than this, and onCommand runs without the
    // mutex held.
    inner_->start([pending = pending_, onCommand = std::move(onCommand)](std::string command) {
        std::optional<std::string> extension = extensionCommand(command);
        if (!extension) {
            onCommand(std::move(command));
            return;
        }
        std::lock_guard lock(pending->mutex);
        pending->commands.push_back(std::move(*extension));
    });
}

std::optional<std::string> TestExtensionChannel::takeCommand() {
    std::lock_guard lock(pending_->mutex);
    if (pending_->commands.empty())
        return std::nullopt;
    std::string command = std::move(pending_->commands.front());
    pending_->commands.pop_front();
    return command;
}

bool TestExtensionChannel::started() const {
    std::lock_guard lock(pending_->mutex);
    return pending_->started;
}

}  // namespace platform
