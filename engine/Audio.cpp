/*
 * Maps clip names and channel numbers to backend calls, with clips_ keeping what the clip source
 * supplies.
 */
#include "engine/Audio.h"

#include "engine/Bundle.h"

namespace engine {

void Audio::addClip(AudioClip clip) {
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

void Audio::addClipsFrom(const Bundle& bundle) {
    for (const auto& name : bundle.soundNames())
        addClip({name, bundle.sound(name)});
}

bool Audio::play(std::string_view clip, int channel) {
    if (!soundOn_)
        return false;
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        // A clip that is not found is not remembered, so it can play once a later bundle brings
        // it.
        auto data = source_ ? source_(clip) : nullptr;
        if (!data)
            return false;
        it = clips_.insert_or_assign(std::string(clip), AudioClip{std::string(clip), std::move(data)}).first;
    }
    const int ch = channelFor(channel);
    // Only the one-shot channel does not loop: channel 7 maps to 0 and plays once.
    backend_.play(ch, it->second, ch != kOneShot);
    return true;
}

void Audio::stop(int channel) {
    backend_.stop(channelFor(channel));
}

void Audio::stopAll() {
    for (int ch : {kOneShot, kLoop1, kLoop2})
        backend_.stop(ch);
}

}  // namespace engine
