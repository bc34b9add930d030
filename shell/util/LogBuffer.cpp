/*
 * Gathers prefixed lines in a queue and hands them over as one joined text. append adds at the
 * back, trimLocked drops from the front, and take empties the queue. bytes_ must equal the summed
 * sizes of the queued lines, so both change under the same lock.
 */
#include "shell/util/LogBuffer.h"

#include <new>

namespace shell {

LogBuffer::LogBuffer(std::string prefix, std::size_t limitBytes)
    : prefix_(std::move(prefix)), limit_(limitBytes) {}

void LogBuffer::append(std::string_view text) {
    if (text.empty())
        return;
    std::string line;
    line.reserve(prefix_.size() + text.size() + 1);
    line.append(prefix_).append(text).push_back('\n');
    // The line is built before locking, so other threads do not wait for its copying.
    std::lock_guard lock(mutex_);
    if (limit_ == 0) {
        ++dropped_;
        return;
    }
    if (line.size() > limit_) {
        // A line longer than the whole buffer keeps its head, cut on a character boundary.
        std::size_t cut = limit_ - 1;
        // UTF-8 continuation bytes have the form 10xxxxxx. With a limit of 4, "abéz" starts with
        // cut on the second byte of é, steps back to 2 and keeps "ab" plus the line end.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        line.resize(cut);
        line.push_back('\n');
    }
    bytes_ += line.size();
    lines_.push_back(std::move(line));
    trimLocked();
}

std::string LogBuffer::take() {
    std::lock_guard lock(mutex_);
    std::string text;
    try {
        text.reserve(bytes_);
        for (const std::string& line : lines_)
            text += line;
    } catch (const std::bad_alloc&) {
        text.clear();
    }
    lines_.clear();
    bytes_ = 0;
    return text;
}

void LogBuffer::setLimit(std::size_t limitBytes) {
    std::lock_guard lock(mutex_);
    limit_ = limitBytes;
    trimLocked();
}

std::size_t LogBuffer::sizeBytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t LogBuffer::droppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void LogBuffer::trimLocked() {
    // The caller must already hold mutex_, which cannot be locked twice by one thread.
    while (bytes_ > limit_ && !lines_.empty()) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped_;
    }
}

}  // namespace shell
