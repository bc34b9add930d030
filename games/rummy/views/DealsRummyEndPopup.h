#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace rummy {

// What the two tournament-end popups share: their buttons (okay in the rummy lobby, continue and
// lobby at the table) and the show and close events, whose value and own close code each popup
// gives.
class DealsRummyEndPopup : public shell::BasePopup {
  public:
    struct Buttons {
        engine::Ref<engine::Button> okay, continueBtn, lobby;
    };

    DealsRummyEndPopup(Buttons buttons, std::string ownCloseCode)
        : buttons_(std::move(buttons)), ownCloseCode_(std::move(ownCloseCode)) {}

    // The three buttons under the popup's view, bottom centre.
    static Buttons addButtons(engine::Node& root);
    // Wires the buttons of a built popup to it.
    void connectButtons();

    void showPopup(float autoCloseInSeconds = 0) override;
    void popupClosed(CloseType closeType) override;
    // The button's code: "1" lobby, "2" continue, "3" okay.
    void buttonClicked(const std::string& code);

    // The table's exit to the lobby, for the lobby button.
    std::function<void()> onExitToLobby;
    const Buttons& buttons() const { return buttons_; }

  protected:
    // Which buttons show: the scene the popup is shown on.
    void showButtonsFor(int32_t scene);
    virtual std::string trackValue() const { return "0"; }

  private:
    void track(const std::string& name, const std::string& st3) const;

    Buttons buttons_;
    std::string ownCloseCode_;
    int32_t scene_ = 0;
};

}  // namespace rummy
