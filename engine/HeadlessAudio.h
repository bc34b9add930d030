#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class Clock;

// The audio backend of headless runs: plays nothing and records every request with its time
// on the monotonic clock, so tests can read what played and when.
class HeadlessAudio : public AudioBackend {
  public:
    struct Entry {
        enum class Kind { Play, Stop } kind;
        int channel;
        std::string clip;  // empty for a stop
        bool loop;
        double time;
    };

    explicit HeadlessAudio(const Clock& clock) : clock_(clock) {}

    void play(int channel, const AudioClip& clip, bool loop) override;
    void stop(int channel) override;

    const std::vector<Entry>& log() const { return log_; }
    // The clip a loop channel is playing, or empty (one-shots are never "playing" here).
    std::string looping(int channel) const;
    // Names of the clips played on a channel, oldest first.
    std::vector<std::string> played(int channel) const;
    void clear() { log_.clear(); }

  private:
    const Clock& clock_;
    std::vector<Entry> log_;
};

}  // namespace engine
