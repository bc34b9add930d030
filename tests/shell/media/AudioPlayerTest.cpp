/*
 * Plays sounds through AudioPlayer into a headless backend that records, for each channel, which
 * clip is looping and which were played once. The player is a component on an engine node and is
 * also reached through AudioPlayer::instance(), which is how the button click sound finds it. The
 * stored sound preference decides whether anything starts.
 */
#include "shell/media/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/HeadlessAudio.h"
#include "engine/Node.h"
#include "shell/util/GamePlayUtils.h"
#include "tests/shell/PrefsFixture.h"

namespace shell {
namespace {

class Sound : public PrefsFixture {
  protected:
    Sound() : engine_(clock_), backend_(clock_), audio_(backend_) {
        for (const char* name : {AudioPlayer::BUTTON_CLICK, AudioPlayer::TIMER_ALERT, AudioPlayer::CARD_DEAL})
            audio_.addClip({name, std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1})});
    }

    void SetUp() override {
        PrefsFixture::SetUp();
        // The player is created by the engine, so it gets its audio through a setter; this has to
        // happen before the first sound.
        player_ = &engine_.createRoot("Boot").addComponent<AudioPlayer>();
        player_->setAudio(&audio_);
    }

    // The order of these members matters: they are built from top to bottom, and the engine, the
    // backend and the audio each keep to something declared above them.
    engine::ManualClock clock_;
    engine::Engine engine_;
    engine::HeadlessAudio backend_;
    engine::Audio audio_;
    AudioPlayer* player_ = nullptr;
};

TEST_F(Sound, ChannelsOneAndTwoLoopAndTheRestPlayOnce) {
    EXPECT_TRUE(AudioPlayer::getIsSoundOn());
    player_->playSound(AudioPlayer::TIMER_ALERT, 1);
    player_->playSound(AudioPlayer::CARD_DEAL, 2);
    player_->playSound(AudioPlayer::CARD_DEAL, 0);
    // Channels 7 and -1 do not exist and fall back to channel 0, which is why three plays are
    // counted there.
    player_->playSound(AudioPlayer::CARD_DEAL, 7);
    player_->playSound(AudioPlayer::CARD_DEAL, -1);
    EXPECT_EQ(backend_.looping(1), AudioPlayer::TIMER_ALERT);
    EXPECT_EQ(backend_.looping(2), AudioPlayer::CARD_DEAL);
    EXPECT_EQ(backend_.played(0).size(), 3u);

    player_->stopSound(1);
    EXPECT_EQ(backend_.looping(1), "");
    EXPECT_EQ(backend_.looping(2), AudioPlayer::CARD_DEAL);
}

TEST_F(Sound, SwitchedOffNothingStartsAndStoppingIsHarmless) {
    LocalStorageUtility::storeLocally(LocalStorageUtility::SOUND_PREF_VALUE, false);
    EXPECT_FALSE(AudioPlayer::getIsSoundOn());
    player_->playSound(AudioPlayer::TIMER_ALERT, 1);
    GamePlayUtils::playButtonClickSound();
    // Channel 1 has nothing playing at this point, so this also covers stopping a silent channel.
    player_->stopSound(1);
    EXPECT_EQ(backend_.looping(1), "");
    EXPECT_TRUE(backend_.played(0).empty());
    EXPECT_TRUE(backend_.played(1).empty());

    // The preference is read for each sound, so switching it on works at once with the same
    // player.
    LocalStorageUtility::storeLocally(LocalStorageUtility::SOUND_PREF_VALUE, true);
    GamePlayUtils::playButtonClickSound();
    EXPECT_EQ(backend_.played(0), std::vector<std::string>{AudioPlayer::BUTTON_CLICK});
}

TEST_F(Sound, TheInstanceLivesWithItsComponent) {
    EXPECT_EQ(AudioPlayer::instance(), player_);
    player_->node().destroy();
    // The node is removed during this frame. The click sound afterwards must cope with having no
    // player.
    engine_.step(0.016f);
    EXPECT_EQ(AudioPlayer::instance(), nullptr);
    GamePlayUtils::playButtonClickSound();
    EXPECT_TRUE(backend_.played(0).empty());
}

}  // namespace
}  // namespace shell
