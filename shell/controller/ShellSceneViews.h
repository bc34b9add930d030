#pragma once

#include "shell/roles/ShellPopupViews.h"

namespace shell {

// The shell's own popups: the settings and about popups on popup layer 1, the information popup
// and the exit question on layer 3. Each request goes to the recorder first, when there is one.
class ShellSceneViews : public ShellPopupViews {
  public:
    explicit ShellSceneViews(ShellPopupViews* record = nullptr) : record_(record) {}

    void showSettings() override;
    void showAbout(bool show) override;
    void showInformation(const std::string& header, const std::string& text, const std::string& button,
                         std::function<void()> onButton) override;
    void showExitGamePopup() override;

  private:
    ShellPopupViews* record_;
};

}  // namespace shell
