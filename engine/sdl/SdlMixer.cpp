/*
 * Plays encoded clips through SDL_mixer, decoding each on first use and keeping the result by the
 * address of its bytes. Both play paths go through chunk(), which returns null while no device is
 * open, and that is how a silent mixer turns calls into no-ops. SDL channels 0 and 1 are the
 * looping ones; 2 to 17 form the one-shot group.
 */
#include "engine/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace engine::sdl {

namespace {
constexpr int kOneShotGroup = 1;
}

SdlMixer::SdlMixer(bool enabled) {
    if (!enabled)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); staying silent\n", SDL_GetError());
        return;
    }
    // Kept apart from open_ because the subsystem can start while opening the device fails; the
    // destructor must then still quit it.
    audioStarted_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); staying silent\n", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kLoopChannels + kOneShotChannels);
    // The looping channels are never picked for one-shots.
    Mix_ReserveChannels(kLoopChannels);
    Mix_GroupChannels(kLoopChannels, kLoopChannels + kOneShotChannels - 1, kOneShotGroup);
}

SdlMixer::~SdlMixer() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Chunks are freed after playback halts and before the mixer closes.
        for (auto& [key, e] : chunks_)
            if (e.chunk)
                Mix_FreeChunk(e.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunk(const Clip& clip) {
    if (!open_ || !clip || clip->empty())
        return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (!it->second.clip.expired())
            return it->second.chunk;
        // The bytes at this address are a new clip; the old decode must not play for it.
        if (it->second.chunk)
            Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    // The 1 passed to the loader makes it close rw, even on failure. The decoded chunk holds its
    // own samples, so the clip may go away afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(clip->data(), static_cast<int>(clip->size()));
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c)
        std::fprintf(stderr, "sound: clip does not decode (%s)\n", Mix_GetError());
    // A failed decode is stored too, as null: playing the same live clip again returns at the
    // lookup above, without another attempt or message.
    chunks_[clip.get()] = {clip, c};
    return c;
}

bool SdlMixer::playOnChannel(int channel, const Clip& clip, bool loop) {
    if (channel < 0 || channel >= kLoopChannels)
        return false;
    // Decoding comes before the halt, so a clip that can't be played leaves the channel's current
    // sound running.
    Mix_Chunk* c = chunk(clip);
    if (!c)
        return false;
    Mix_HaltChannel(channel);
    return Mix_PlayChannel(channel, c, loop ? -1 : 0) == channel;
}

bool SdlMixer::playOneShot(const Clip& clip) {
    Mix_Chunk* c = chunk(clip);
    if (!c)
        return false;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    // No free channel in the group: the one that has played longest is halted and reused.
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0)
            return false;
        Mix_HaltChannel(channel);
    }
    return Mix_PlayChannel(channel, c, 0) == channel;
}

void SdlMixer::stopChannel(int channel) {
    if (open_ && channel >= 0 && channel < kLoopChannels)
        Mix_HaltChannel(channel);
}

void SdlMixer::stopOneShots() {
    if (open_)
        Mix_HaltGroup(kOneShotGroup);
}

bool SdlMixer::channelPlaying(int channel) const {
    return open_ && channel >= 0 && channel < kLoopChannels && Mix_Playing(channel) != 0;
}

int SdlMixer::oneShotsPlaying() const {
    if (!open_)
        return 0;
    int n = 0;
    for (int ch = kLoopChannels; ch < kLoopChannels + kOneShotChannels; ++ch)
        n += Mix_Playing(ch) != 0;
    return n;
}

// Any channel other than the two loops goes to the one-shot pool, where loop is ignored.
void SdlMixer::play(int channel, const AudioClip& clip, bool loop) {
    if (channel == Audio::kLoop1 || channel == Audio::kLoop2)
        playOnChannel(channel - Audio::kLoop1, clip.data, loop);
    else
        playOneShot(clip.data);
}

// For the pool this stops every one-shot at once, since callers get no handle to a single one.
void SdlMixer::stop(int channel) {
    if (channel == Audio::kLoop1 || channel == Audio::kLoop2)
        stopChannel(channel - Audio::kLoop1);
    else
        stopOneShots();
}

}  // namespace engine::sdl
