/*
 * Carries the buttons and tracking shared by the tournament-end popups. A popup gets its buttons
 * from `addButtons`, wires them with `connectButtons`, and chooses the visible ones with
 * `showButtonsFor`. That last call also stores the scene `track` reports, so it has to come before
 * `showPopup` for the show event to name the right place.
 */
#include "games/rummy/views/DealsRummyEndPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"

namespace rummy {

namespace {
using shell::GameConstants;
using shell::WidgetBuilder;
}  // namespace

DealsRummyEndPopup::Buttons DealsRummyEndPopup::addButtons(engine::Node& root) {
    Buttons b;
    // Okay spans x -110 to 110 and overlaps both others, which span -240 to -20 and 20 to 240.
    // `showButtonsFor` therefore never shows it together with them.
    b.okay = &WidgetBuilder::button(root, "OkayButton", {0, -170}, {220, 64}, "Okay");
    b.continueBtn = &WidgetBuilder::button(root, "ContinueButton", {-130, -170}, {220, 64}, "Continue");
    b.lobby = &WidgetBuilder::button(root, "LobbyButton", {130, -170}, {220, 64}, "Lobby",
                                     WidgetBuilder::kSecondaryButtonColor);
    return b;
}

void DealsRummyEndPopup::connectButtons() {
    engine::Ref<DealsRummyEndPopup> self(this);
    // `code` is kept as a bare pointer, which holds because the calls below pass string literals.
    auto wire = [self](engine::Button* button, const char* code) {
        if (button)
            button->clicked.connect([self, code] {
                if (DealsRummyEndPopup* s = self.get())
                    s->buttonClicked(code);
            });
    };
    wire(buttons_.lobby.get(), "1");
    wire(buttons_.continueBtn.get(), "2");
    wire(buttons_.okay.get(), "3");
}

// A scene that is neither the lobby nor the game leaves all three buttons hidden.
void DealsRummyEndPopup::showButtonsFor(int32_t scene) {
    scene_ = scene;
    const bool lobby = scene == GameConstants::QZ_LOBBY_SCENE;
    const bool table = scene == GameConstants::QZ_GAME_SCENE;
    if (engine::Button* b = buttons_.okay.get())
        b->node().setActive(lobby);
    if (engine::Button* b = buttons_.continueBtn.get())
        b->node().setActive(table);
    if (engine::Button* b = buttons_.lobby.get())
        b->node().setActive(table);
}

void DealsRummyEndPopup::track(const std::string& name, const std::string& st3) const {
    // Any scene but the game scene is reported as "Lobby".
    const char* place = scene_ == GameConstants::QZ_GAME_SCENE ? "Game" : "Lobby";
    shell::ControllerServices::instance().track({"", place, st3, name, trackValue()});
}

void DealsRummyEndPopup::showPopup(float autoCloseInSeconds) {
    BasePopup::showPopup(autoCloseInSeconds);
    track("DRResultShow", "");
}

void DealsRummyEndPopup::buttonClicked(const std::string& code) {
    if (const auto& click = shell::ControllerServices::instance().playClickSound)
        click();
    track("DRResultClose", code);
    // Hidden before the exit callback runs, so the popup is already closing when the table starts
    // to leave. Codes "2" and "3" only close it.
    hidePopup();
    if (code == "1" && onExitToLobby)
        onExitToLobby();
}

// Codes 4 to 6 continue the button codes 1 to 3, so one event field tells every way of closing
// apart. Close types without a case here send the code given at construction.
void DealsRummyEndPopup::popupClosed(CloseType closeType) {
    switch (closeType) {
        case CloseType::Timeout:
            track("DRResultClose", "6");
            break;
        case CloseType::BackKey:
            track("DRResultClose", "5");
            break;
        case CloseType::OutsidePress:
            track("DRResultClose", "4");
            break;
        default:
            track("DRResultClose", ownCloseCode_);
            break;
    }
}

}  // namespace rummy
