/*
 * Plays clips through Audio into HeadlessAudio, whose log, played and looping answers show what
 * reached each channel. The manual clock supplies the logged times, so they can be compared
 * exactly. Clips come from three places: added by name, taken from a bundle, or asked of a source
 * when the name is unknown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Clock.h"
#include "engine/HeadlessAudio.h"

using namespace engine;

namespace {

// Declaration order is construction order: the backend needs the clock, and audio needs the
// backend.
struct AudioFixture : ::testing::Test {
    ManualClock clock;
    HeadlessAudio backend{clock};
    Audio audio{backend};

    // The three bytes are filler, as the tests look clips up by name and do not decode them.
    void SetUp() override {
        for (const char* name : {"BUTTON_CLICK", "TIMER_ALERT", "CARD_DEAL", "GAME_WIN"})
            audio.addClip({name, std::make_shared<const std::vector<uint8_t>>(3, uint8_t(1))});
    }
};

}  // namespace

TEST_F(AudioFixture, ChannelsLoopOrOverlap) {
    EXPECT_TRUE(audio.play("CARD_DEAL"));
    clock.advance(0.25);
    EXPECT_TRUE(audio.play("CARD_DEAL", 7));  // any other number is the one-shot channel
    EXPECT_TRUE(audio.play("TIMER_ALERT", Audio::kLoop1));
    EXPECT_TRUE(audio.play("GAME_WIN", Audio::kLoop2));
    clock.advance(1);
    EXPECT_TRUE(audio.play("BUTTON_CLICK", Audio::kLoop1));  // replaces the alert

    EXPECT_EQ(backend.played(Audio::kOneShot), (std::vector<std::string>{"CARD_DEAL", "CARD_DEAL"}));
    EXPECT_EQ(backend.looping(Audio::kLoop1), "BUTTON_CLICK");
    EXPECT_EQ(backend.looping(Audio::kLoop2), "GAME_WIN");
    // Entry 1 is the second CARD_DEAL, the one sent to channel 7: it was played after 0.25 seconds
    // and did not loop. Entry 2 is the alert on the first loop channel. The last entry,
    // BUTTON_CLICK, comes at 0.25 + 1 = 1.25.
    EXPECT_DOUBLE_EQ(backend.log()[1].time, 0.25);
    EXPECT_FALSE(backend.log()[1].loop);
    EXPECT_TRUE(backend.log()[2].loop);
    EXPECT_DOUBLE_EQ(backend.log().back().time, 1.25);

    audio.stop(Audio::kLoop1);
    // An empty name means that nothing loops on the channel. Stopping one loop must leave the
    // other running.
    EXPECT_EQ(backend.looping(Audio::kLoop1), "");
    EXPECT_EQ(backend.looping(Audio::kLoop2), "GAME_WIN");
    audio.stopAll();
    EXPECT_EQ(backend.looping(Audio::kLoop2), "");
}

TEST_F(AudioFixture, SwitchedOffOrUnknownPlaysNothing) {
    EXPECT_FALSE(audio.play("NO_SUCH_CLIP"));
    audio.setSoundOn(false);
    EXPECT_FALSE(audio.play("TIMER_ALERT", Audio::kLoop1));
    EXPECT_FALSE(audio.play("BUTTON_CLICK"));
    audio.stop(Audio::kLoop1);  // harmless
    // The one entry is the stop, which is passed on even with the sound off. The three refused
    // plays never reached the backend.
    ASSERT_EQ(backend.log().size(), 1u);
    EXPECT_EQ(backend.log()[0].kind, HeadlessAudio::Entry::Kind::Stop);
    audio.setSoundOn(true);
    EXPECT_TRUE(audio.play("BUTTON_CLICK"));
}

TEST_F(AudioFixture, ClipsComeFromBundles) {
    auto b = Bundle::fromBytes(BundleWriter("sounds", "1")
                                   .add(BundleManifest::Kind::Sound, "CHIPS_TO_POT", "RIFF....")
                                   .add(BundleManifest::Kind::Data, "notes", "not a sound")
                                   .finish());
    ASSERT_TRUE(b.ok()) << b.error();
    audio.addClipsFrom(*b);
    EXPECT_TRUE(audio.hasClip("CHIPS_TO_POT"));
    // Only resources of the Sound kind become clips; the data resource in the same bundle is
    // passed over.
    EXPECT_FALSE(audio.hasClip("notes"));
    EXPECT_TRUE(audio.play("CHIPS_TO_POT"));
}
TEST_F(AudioFixture, UnknownClipsComeFromTheSourceOnce) {
    int lookups = 0;
    audio.setClipSource([&](std::string_view name) -> std::shared_ptr<const std::vector<uint8_t>> {
        ++lookups;
        if (name == "DEAL_APPEAR")
            return std::make_shared<const std::vector<uint8_t>>(2, uint8_t(7));
        // Null tells Audio that the source has no such clip, and play then answers false.
        return nullptr;
    });
    EXPECT_TRUE(audio.play("DEAL_APPEAR"));
    EXPECT_TRUE(audio.play("DEAL_APPEAR"));
    EXPECT_FALSE(audio.play("NOT_A_CLIP"));
    EXPECT_TRUE(audio.play("CARD_DEAL"));  // added by name: the source is not asked
    // One lookup for the first DEAL_APPEAR and one for NOT_A_CLIP. The second DEAL_APPEAR uses the
    // clip kept from the first.
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(backend.played(Audio::kOneShot),
              (std::vector<std::string>{"DEAL_APPEAR", "DEAL_APPEAR", "CARD_DEAL"}));
}
