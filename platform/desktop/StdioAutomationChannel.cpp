/*
 * A reader thread turns input bytes into lines for the handler, while bankData, flush and the
 * destructor move answers from the queue to the output. The only changing state the two sides
 * share is the atomic stop_, so the queue and its counters need no lock while the output side
 * stays on one thread. Both sides poll before touching their descriptor, which bounds the waiting.
 * Once the output fails, outputGone_ stays set and later answers are discarded.
 */
#include "platform/desktop/StdioAutomationChannel.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

StdioAutomationChannel::~StdioAutomationChannel() {
    // Set before the join: an idle readLoop looks at it about every 50 ms, so the join ends soon
    // unless a handler is still running.
    stop_ = true;
    if (reader_.joinable())
        reader_.join();
    // A harness still reading gets the last answers; one that stopped costs a tenth of a second.
    write(100);
}

void StdioAutomationChannel::start(CommandHandler onCommand) {
    // Assigning to a thread that is still joinable would end the program through std::terminate.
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
            // Also needed after the move above, which leaves the string with unspecified contents.
            line.clear();
            overlong = false;
        }
    }
}

void StdioAutomationChannel::bankData(const std::string& text) {
    if (outputGone_)
        return;
    std::string out = text;
    // One answer, one line: a line break inside the answer would split it.
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    out += '\n';
    // An empty queue takes an answer of any size, so one larger than MAX_QUEUED_BYTES can still go
    // out.
    const bool full = !queue_.empty() &&
                      (queue_.size() >= MAX_QUEUED_ANSWERS || queuedBytes_ + out.size() > MAX_QUEUED_BYTES);
    if (full) {
        ++dropped_;
        if (!overflowing_ && log_)
            log_("automation: the harness is not reading its answers; dropping them until it does");
        overflowing_ = true;
        return;
    }
    queuedBytes_ += out.size();
    queue_.push_back(std::move(out));
    write(0);
}

void StdioAutomationChannel::write(int waitMs) {
    while (!queue_.empty() && !outputGone_) {
        pollfd p{outputFd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;  // the output is full: later
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            outputGone_ = true;
            break;
        }
        // No more than a pipe takes at once once it reports room, so the write cannot wait.
        const std::string& front = queue_.front();
        // With a PIPE_BUF of 4096, an answer of 10000 bytes goes out as 4096, 4096 and 1808;
        // writtenOfFront_ keeps the place between calls.
        const std::size_t chunk = std::min<std::size_t>(front.size() - writtenOfFront_, PIPE_BUF);
        const ssize_t n = ::write(outputFd_, front.data() + writtenOfFront_, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            outputGone_ = true;
            break;
        }
        writtenOfFront_ += static_cast<std::size_t>(n);
        if (writtenOfFront_ == front.size()) {
            queuedBytes_ -= front.size();
            queue_.pop_front();
            writtenOfFront_ = 0;
        }
    }
    if (outputGone_) {
        queue_.clear();
        queuedBytes_ = 0;
    }
    // Only a fully drained queue ends the overflow, so each episode is logged once.
    if (queue_.empty())
        overflowing_ = false;
}

}  // namespace platform
