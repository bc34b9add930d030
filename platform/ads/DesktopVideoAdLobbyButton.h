#pragma once

#include "shell/roles/AdViews.h"

namespace platform {

// The lobby's rewarded-video button on the desktop. There is no ad network here (the rewarded
// ads never fill), so there is no video for the button to offer and it never shows.
class DesktopVideoAdLobbyButton : public shell::VideoAdLobbyButton {
  public:
    static void install();

    void show() override {}
    void hide() override {}
};

}  // namespace platform
