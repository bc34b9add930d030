#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/HeadlessAudio.h"

namespace cardclient {

// The client's audio backend: with recording on (the automation's test extension reports it)
// every request is kept, and once the window is open each is passed on to its mixer.
class AudioOutput : public engine::AudioBackend {
  public:
    AudioOutput(const engine::Clock& clock, bool record) : recorder_(clock), record_(record) {}

    // The window's mixer, or none (headless: recorded only). Not owned.
    void setSpeaker(engine::AudioBackend* speaker) { speaker_ = speaker; }

    void play(int channel, const engine::AudioClip& clip, bool loop) override;
    void stop(int channel) override;

    // "play CHANNEL CLIP" or "stop CHANNEL", oldest first.
    std::vector<std::string> history() const;

  private:
    engine::HeadlessAudio recorder_;
    bool record_;
    engine::AudioBackend* speaker_ = nullptr;
};

}  // namespace cardclient
