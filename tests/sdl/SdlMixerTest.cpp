/*
 * Checks how SdlMixer shares out its looping channels and its one-shot pool, on SDL's dummy audio
 * driver so no sound hardware is needed. Each test picks a driver with DriverScope before it
 * builds the mixer, then plays clips that wav makes in memory. The two-second clips are meant to
 * outlast the checks, so a clip that stops playing was stopped or replaced, not finished. The last
 * test drives the same mixer through engine::Audio to check how its channel numbers map.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/sdl/SdlMixer.h"

using engine::sdl::SdlMixer;

namespace {

// A mono 16-bit WAV of the given length: a square wave, so it is not mistaken for nothing.
SdlMixer::Clip wav(double seconds) {
    // Two bytes per sample: two seconds give 44100 samples and 88200 bytes.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    std::vector<uint8_t> out;
    // WAV numbers are stored low byte first, so 22050, or 0x5622, is written as 22 56 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and the size itself: 44 header bytes less 8
    // is 36, plus the samples.
    u32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    // Bytes per second, then below it bytes per sample frame and bits per sample; with one channel
    // of 16 bits these are rate * 2, 2 and 16.
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(bytes);
    // The sign flips every 50 samples between -8192 (0xe000) and 8192, which is a tone of about
    // 220 Hz.
    for (uint32_t i = 0; i < samples; ++i)
        u16((i / 50) % 2 ? 0x2000 : 0xe000);
    return std::make_shared<const std::vector<uint8_t>>(std::move(out));
}

// Declare it before the mixer: the hint must be set when the mixer opens its device, and locals
// are destroyed in reverse, so the mixer is gone before the hint changes again.
struct DriverScope {
    explicit DriverScope(const char* driver) { SDL_SetHint(SDL_HINT_AUDIODRIVER, driver); }
    ~DriverScope() { SDL_SetHint(SDL_HINT_AUDIODRIVER, ""); }
};

}  // namespace

TEST(SdlMixer, LoopingChannelsReplaceAndStopTheirClip) {
    DriverScope dummy("dummy");
    SdlMixer mixer;
    ASSERT_FALSE(mixer.silent());
    const auto alert = wav(2), other = wav(2);
    EXPECT_TRUE(mixer.playOnChannel(0, alert, true));
    EXPECT_TRUE(mixer.playOnChannel(0, other, true));  // replaces: still one clip on the channel
    EXPECT_TRUE(mixer.channelPlaying(0));
    EXPECT_FALSE(mixer.channelPlaying(1));
    EXPECT_EQ(mixer.oneShotsPlaying(), 0);
    mixer.stopChannel(0);
    EXPECT_FALSE(mixer.channelPlaying(0));
    // Channels outside the looping ones are refused, not mixed into the one-shot pool.
    EXPECT_FALSE(mixer.playOnChannel(SdlMixer::kLoopChannels, alert, true));
    EXPECT_FALSE(mixer.playOnChannel(-1, alert, true));
    EXPECT_EQ(mixer.oneShotsPlaying(), 0);
}

TEST(SdlMixer, OneShotsOverlapAndAFullPoolDropsTheOldest) {
    DriverScope dummy("dummy");
    SdlMixer mixer;
    ASSERT_FALSE(mixer.silent());
    const auto click = wav(2);
    ASSERT_TRUE(mixer.playOnChannel(1, click, true));
    // Three more than the pool holds. Each play still succeeds, and the count afterwards stays at
    // the pool's size.
    for (int i = 0; i < SdlMixer::kOneShotChannels + 3; ++i)
        EXPECT_TRUE(mixer.playOneShot(click));
    EXPECT_EQ(mixer.oneShotsPlaying(), SdlMixer::kOneShotChannels);
    EXPECT_TRUE(mixer.channelPlaying(1));  // one-shots never take a looping channel
    mixer.stopOneShots();
    EXPECT_EQ(mixer.oneShotsPlaying(), 0);
    EXPECT_TRUE(mixer.channelPlaying(1));
}

TEST(SdlMixer, BadClipsAreRefused) {
    DriverScope dummy("dummy");
    SdlMixer mixer;
    ASSERT_FALSE(mixer.silent());
    // Starts with the right tag but ends after seven bytes, before the header is complete.
    auto junk =
        std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3});
    EXPECT_FALSE(mixer.playOneShot(junk));
    EXPECT_FALSE(mixer.playOneShot(nullptr));
    EXPECT_FALSE(mixer.playOneShot(std::make_shared<const std::vector<uint8_t>>()));
    EXPECT_FALSE(mixer.playOnChannel(0, junk, true));
}

TEST(SdlMixer, WithoutAnAudioDeviceEverythingIsSilent) {
    DriverScope none("no-such-driver");
    SdlMixer mixer;
    EXPECT_TRUE(mixer.silent());
    const auto clip = wav(0.1);
    EXPECT_FALSE(mixer.playOneShot(clip));
    EXPECT_FALSE(mixer.playOnChannel(0, clip, true));
    // Stopping must also work on a silent mixer, so callers need not ask first whether there is a
    // device.
    mixer.stopChannel(0);
    mixer.stopOneShots();
    EXPECT_FALSE(mixer.channelPlaying(0));
    EXPECT_EQ(mixer.oneShotsPlaying(), 0);
}

TEST(SdlMixer, PlaysTheEngineChannels) {
    DriverScope dummy("dummy");
    SdlMixer mixer;
    ASSERT_FALSE(mixer.silent());
    engine::Audio audio(mixer);
    audio.addClip({"TIMER_ALERT", wav(2)});
    audio.addClip({"BUTTON_CLICK", wav(2)});
    EXPECT_TRUE(audio.play("TIMER_ALERT", engine::Audio::kLoop1));
    EXPECT_TRUE(audio.play("BUTTON_CLICK"));
    EXPECT_TRUE(audio.play("BUTTON_CLICK", 7));  // any other number is the one-shot channel
    // kLoop1 is mixer channel 0, and kLoop2, used further down, is channel 1.
    EXPECT_TRUE(mixer.channelPlaying(0));
    EXPECT_FALSE(mixer.channelPlaying(1));
    EXPECT_EQ(mixer.oneShotsPlaying(), 2);
    // Stops both clicks at once, as the whole pool counts as one channel here, and leaves the loop
    // playing.
    audio.stop(engine::Audio::kOneShot);
    EXPECT_EQ(mixer.oneShotsPlaying(), 0);
    EXPECT_TRUE(mixer.channelPlaying(0));
    EXPECT_TRUE(audio.play("TIMER_ALERT", engine::Audio::kLoop2));
    audio.stop(engine::Audio::kLoop1);
    EXPECT_FALSE(mixer.channelPlaying(0));
    EXPECT_TRUE(mixer.channelPlaying(1));
}
