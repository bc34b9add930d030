/*
 * Records audio requests in one log and answers queries by reading it back, so clearing the log
 * also resets what looping() reports.
 */
#include "engine/HeadlessAudio.h"

#include "engine/Clock.h"

namespace engine {

void HeadlessAudio::play(int channel, const AudioClip& clip, bool loop) {
    log_.push_back({Entry::Kind::Play, channel, clip.name, loop, clock_.monotonicSeconds()});
}

void HeadlessAudio::stop(int channel) {
    log_.push_back({Entry::Kind::Stop, channel, {}, false, clock_.monotonicSeconds()});
}

// The newest entry for the channel decides: a looped play followed by a one-shot or a stop gives
// an empty string.
std::string HeadlessAudio::looping(int channel) const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->channel == channel)
            return it->kind == Entry::Kind::Play && it->loop ? it->clip : std::string();
    return {};
}

std::vector<std::string> HeadlessAudio::played(int channel) const {
    std::vector<std::string> out;
    for (const auto& e : log_)
        if (e.kind == Entry::Kind::Play && e.channel == channel)
            out.push_back(e.clip);
    return out;
}

}  // namespace engine
