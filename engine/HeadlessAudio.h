#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class Clock;

// The audio backend of headless runs: plays nothing and records the latest requests with their
// time on the monotonic clock, so tests can read what played and when. The record keeps the
// last kKept requests: a client under automation plays hand after hand for hours.
class HeadlessAudio : public AudioBackend {
  public:
    struct Entry {
        enum class Kind { Play, Stop } kind;
        int channel;
        std::string clip;  // empty for a stop
        bool loop;
        double time;
    };

    static constexpr std::size_t kKept = 512;

    explicit HeadlessAudio(const Clock& clock) : clock_(clock) {}

    void play(int channel, const AudioClip& clip, bool loop) override;
    void stop(int channel) override;

    const std::deque<Entry>& log() const { return log_; }
    // The clip a loop channel is playing as the kept record says, or empty (one-shots are never
    // "playing" here).
    std::string looping(int channel) const;
    // Names of the clips played on a channel, oldest first.
    std::vector<std::string> played(int channel) const;
    void clear() { log_.clear(); }

  private:
    void keep(Entry entry);

    const Clock& clock_;
    std::deque<Entry> log_;
};

}  // namespace engine
