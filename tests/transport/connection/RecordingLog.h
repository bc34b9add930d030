/*
 * Collects log text in one list shared by all writers and readers, so a test can ask what was
 * logged while other threads still write. The mutex covers each append and each copy; searches
 * work on a copy.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "transport/TransportLog.h"

namespace CommonLibrary::testing {

// Keeps every line, from any thread, with its buffer's prefix.
class RecordingLog : public TransportLog {
  public:
    // The prefix becomes part of the stored line, so a search for "WARNING : " picks out one
    // severity.
    void debugLog(const std::string& text) override { add("DEBUG : " + text); }
    void warningLog(const std::string& text) override { add("WARNING : " + text); }
    void errorLog(const std::string& text) override { add("ERROR : " + text); }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines that contain the text.
    std::vector<std::string> matching(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& l : lines())
            if (l.find(text) != std::string::npos)
                out.push_back(l);
        return out;
    }
    bool has(const std::string& text) const { return !matching(text).empty(); }

  private:
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace CommonLibrary::testing
