/*
 * Sends clicks and channel stops to a hook when one is set, else to the shell's own audio.
 */
#include "shell/popups/ShellHooks.h"

#include "shell/media/AudioPlayer.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {

ShellHooks& ShellHooks::instance() {
    static ShellHooks hooks;
    return hooks;
}

void ShellHooks::clickSound() const {
    if (playClickSound)
        playClickSound();
    else
        GamePlayUtils::playButtonClickSound();
}

void ShellHooks::stopChannel(int channel) const {
    // With neither a hook nor a player, nothing happens.
    if (stopSound)
        stopSound(channel);
    else if (AudioPlayer* player = AudioPlayer::instance())
        player->stopSound(static_cast<int16_t>(channel));
}

}  // namespace shell
