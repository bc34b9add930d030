#include "platform/desktop/StdioAutomationChannel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

StdioAutomationChannel::~StdioAutomationChannel() {
    stop_ = true;
    if (reader_.joinable())
        reader_.join();
}

void StdioAutomationChannel::start(CommandHandler onCommand) {
    if (reader_.joinable())
        return;
    reader_ = std::thread([this, onCommand = std::move(onCommand)] { readLoop(onCommand); });
}

void StdioAutomationChannel::readLoop(CommandHandler onCommand) {
    std::string line;
    bool overlong = false;
    char buffer[4096];
    while (!stop_) {
        pollfd p{inputFd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 50);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(inputFd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return;  // end of input: no more commands
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c != '\n') {
                if (line.size() < MAX_LINE_BYTES)
                    line += c;
                else
                    overlong = true;
                continue;
            }
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!overlong && !line.empty())
                onCommand(std::move(line));
            line.clear();
            overlong = false;
        }
    }
}

void StdioAutomationChannel::bankData(const std::string& text) {
    std::string out = text;
    // One answer, one line: a line break inside the answer would split it.
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    out += '\n';
    std::size_t written = 0;
    while (written < out.size()) {
        const ssize_t n = ::write(outputFd_, out.data() + written, out.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace platform
