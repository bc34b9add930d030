/*
 * Play and stop requests become entries in one log shared by all channels, and the queries work
 * out their answers from that log alone.
 */
#include "engine/HeadlessAudio.h"

#include <utility>

#include "engine/Clock.h"

namespace engine {

void HeadlessAudio::play(int channel, const AudioClip& clip, bool loop) {
    keep({Entry::Kind::Play, channel, clip.name, loop, clock_.monotonicSeconds()});
}

void HeadlessAudio::stop(int channel) {
    keep({Entry::Kind::Stop, channel, {}, false, clock_.monotonicSeconds()});
}

void HeadlessAudio::keep(Entry entry) {
    if (log_.size() == kKept)
        log_.pop_front();
    log_.push_back(std::move(entry));
}

std::string HeadlessAudio::looping(int channel) const {
    // Newest first, so the channel's latest entry decides: a loop followed by a stop gives empty.
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->channel == channel)
            return it->kind == Entry::Kind::Play && it->loop ? it->clip : std::string();
    // Also reached once 512 later requests, on whatever channel, have pushed a loop's entry out.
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
