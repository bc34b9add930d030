#pragma once

#include "shell/controller/StandInSceneViews.h"

namespace shell {

// The scene controllers' views with the shell's own popups made real: the settings and about
// popups on popup layer 1, the information popup and the exit question on layer 3. The store's
// and the promotions' views stay stand-ins until their subsystems come; every request is still
// recorded as the stand-in does.
class ShellSceneViews : public StandInSceneViews {
  public:
    void showSettings() override;
    void showAbout(bool show) override;
    void showInformation(const std::string& header, const std::string& text, const std::string& button,
                         std::function<void()> onButton) override;
    void showExitGamePopup() override;
};

}  // namespace shell
