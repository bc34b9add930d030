/*
 * Passes a play or stop request to the recorder first and the mixer second, each under its own
 * condition, so a run can log, sound, do both or neither. The history reads the recorder alone,
 * whether or not a mixer was attached.
 */
#include "app/AudioOutput.h"

namespace cardclient {

void AudioOutput::play(int channel, const engine::AudioClip& clip, bool loop) {
    if (record_)
        recorder_.play(channel, clip, loop);
    if (speaker_)
        speaker_->play(channel, clip, loop);
}

void AudioOutput::stop(int channel) {
    if (record_)
        recorder_.stop(channel);
    if (speaker_)
        speaker_->stop(channel);
}

std::vector<std::string> AudioOutput::history() const {
    std::vector<std::string> lines;
    for (const auto& entry : recorder_.log()) {
        const bool play = entry.kind == engine::HeadlessAudio::Entry::Kind::Play;
        lines.push_back((play ? "play " : "stop ") + std::to_string(entry.channel) +
                        (play ? " " + entry.clip : std::string()));
    }
    return lines;
}

}  // namespace cardclient
