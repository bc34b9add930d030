/*
 * Sends each sound request to its hook when that is filled and to the shell's own audio code
 * otherwise.
 */
#include "shell/ShellHooks.h"

#include "shell/HookBags.h"

#include "shell/media/AudioPlayer.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {

ShellHooks& ShellHooks::instance() {
    return hookBag<ShellHooks>("ShellHooks");
}

// The two sound hooks and the two store dropdown hooks are left out, so a client may run with
// those empty.
std::vector<std::string> ShellHooks::emptyRequired() const {
    return emptyHooks({{"trackAction", bool(trackAction)},
                       {"switchScene", bool(switchScene)},
                       {"sceneBackKeyHandler", bool(sceneBackKeyHandler)},
                       {"logoutUser", bool(logoutUser)},
                       {"fbLogin", bool(fbLogin)},
                       {"socialAccessToken", bool(socialAccessToken)},
                       {"platform", platform != nullptr}});
}

void ShellHooks::clickSound() const {
    if (playClickSound)
        playClickSound();
    else
        GamePlayUtils::playButtonClickSound();
}

// With neither a hook nor an audio player the call does nothing.
void ShellHooks::stopChannel(int channel) const {
    if (stopSound)
        stopSound(channel);
    else if (AudioPlayer* player = AudioPlayer::instance())
        player->stopSound(static_cast<int16_t>(channel));
}

}  // namespace shell
