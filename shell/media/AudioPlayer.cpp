/*
 * Passes sound requests to the engine's audio, holding back plays while the stored switch is off.
 */
#include "shell/media/AudioPlayer.h"

#include "engine/Audio.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

void AudioPlayer::playSound(std::string_view audioName, int16_t doLoop) {
    if (!audio_ || !getIsSoundOn())
        return;
    audio_->play(audioName, doLoop);
}

void AudioPlayer::stopSound(int16_t doLoop) {
    if (audio_)
        audio_->stop(doLoop);
}

bool AudioPlayer::getIsSoundOn() {
    if (!LocalStorageUtility::hasEntry(LocalStorageUtility::SOUND_PREF_VALUE))
        return true;
    return LocalStorageUtility::getBooleanValue(LocalStorageUtility::SOUND_PREF_VALUE);
}

void AudioPlayer::onDestroy() {
    // A newer player may have replaced this one in awake; its entry must survive this one's end.
    if (instance_ == this)
        instance_.reset();
}

}  // namespace shell
