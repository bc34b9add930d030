#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/popups/BackKeyHandler.h"
#include "shell/popups/TrackingEvent.h"

namespace engine {
class Platform;
}

namespace shell {

// The roads from the popups, the loader and the settings to features built elsewhere (tracking,
// sound, the scene machine, login, the store, the poker table). Each hook may be empty; an empty
// hook does nothing and reads as "none".
class ShellHooks {
  public:
    static ShellHooks& instance();

    std::function<void(const TrackingEvent&)> trackAction;
    // Empty: the audio player's click and channels.
    std::function<void()> playClickSound;
    std::function<void(int channel)> stopSound;
    // The scene machine's switch.
    std::function<void(int sceneIndex)> switchScene;
    // The current scene controller, or null.
    std::function<BackKeyHandler*()> sceneBackKeyHandler;
    std::function<void()> logoutUser;
    std::function<void()> fbLogin;
    std::function<std::string()> socialAccessToken;
    std::function<bool()> isStoreDropdownVisible;
    std::function<void()> closeStoreDropdown;
    // Opening pages and mail, quitting, the application's facts; not owned.
    engine::Platform* platform = nullptr;

    void track(const TrackingEvent& event) const {
        if (trackAction)
            trackAction(event);
    }
    void clickSound() const;
    // Stops an audio channel (1 is the looping music channel).
    void stopChannel(int channel) const;

    void reset() { *this = ShellHooks{}; }
    std::vector<std::string> emptyRequired() const;
};

}  // namespace shell
