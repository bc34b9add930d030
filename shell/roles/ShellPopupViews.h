#pragma once

#include <functional>
#include <string>

namespace shell {

// The shell's own popups as the scene controllers open them: settings, about, information and
// the exit question.
class ShellPopupViews {
  public:
    virtual ~ShellPopupViews() = default;
    virtual void showSettings() = 0;
    virtual void showAbout(bool show) = 0;
    // A one-button information popup on the top layer.
    virtual void showInformation(const std::string& header, const std::string& text,
                                 const std::string& button, std::function<void()> onButton) = 0;
    virtual void showExitGamePopup() = 0;
};

}  // namespace shell
