#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace shell {

// Log lines written from any thread and taken on the main thread once per frame. The buffer is
// bounded: past its limit the oldest lines go, so a buffer nobody drains (against the production
// server) stays small.
class LogBuffer {
  public:
    static constexpr std::size_t kDefaultLimit = 64 * 1024;

    explicit LogBuffer(std::string prefix = {}, std::size_t limitBytes = kDefaultLimit);

    // Appends prefix + text + a line end; an empty text appends nothing.
    void append(std::string_view text);
    // The whole text, leaving the buffer empty, in one step.
    std::string take();

    void setLimit(std::size_t limitBytes);
    std::size_t sizeBytes() const;
    // Lines dropped to keep within the limit since the buffer was made.
    std::size_t droppedLines() const;

  private:
    void trimLocked();

    const std::string prefix_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t bytes_ = 0;
    std::size_t limit_;
    std::size_t dropped_ = 0;
};

}  // namespace shell
