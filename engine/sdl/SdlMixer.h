#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine::sdl {

// Sound through SDL_mixer: a few looping channels, each playing one clip at a time, and a pool of
// channels for one-shot clips that overlap. Without an audio device it stays silent: every call
// still works and plays nothing. As the engine's audio backend, its channels 1 and 2 are the
// looping channels 0 and 1 here, and channel 0 the one-shot pool.
class SdlMixer : public AudioBackend {
  public:
    using Clip = std::shared_ptr<const std::vector<uint8_t>>;

    static constexpr int kLoopChannels = 2;
    static constexpr int kOneShotChannels = 16;

    // With enabled false no audio device is opened: the mixer is silent from the start.
    explicit SdlMixer(bool enabled = true);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool silent() const { return !open_; }
    // Plays encoded bytes (WAV, OGG, MP3) on looping channel 0 .. kLoopChannels-1, replacing what
    // it played; loop repeats it until stopped. False when silent or when the clip does not decode.
    bool playOnChannel(int channel, const Clip& clip, bool loop);
    // Plays once on the one-shot pool, over whatever already plays there (the oldest one gives
    // way when the pool is full).
    bool playOneShot(const Clip& clip);
    void stopChannel(int channel);
    void stopOneShots();
    bool channelPlaying(int channel) const;
    int oneShotsPlaying() const;

    void play(int channel, const AudioClip& clip, bool loop) override;
    void stop(int channel) override;

  private:
    Mix_Chunk* chunk(const Clip& clip);

    bool open_ = false;
    bool audioStarted_ = false;
    struct Entry {
        std::weak_ptr<const std::vector<uint8_t>> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const std::vector<uint8_t>*, Entry> chunks_;
};

}  // namespace engine::sdl
