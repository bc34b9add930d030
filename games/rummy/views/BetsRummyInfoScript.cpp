/*
 * Builds the bet rummy explanation popup, keeps it for reuse under a popup layer, and sends a
 * press of its play button to the owner. `on` looks the popup up by node name and falls back to
 * `build`. The owner sets `callback`, which `playClicked` runs before hiding the popup.
 */
#include "games/rummy/views/BetsRummyInfoScript.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr const char* kInfo =
    "In Bet Rummy the stake per point can rise during the game.\n"
    "On your turn, raise it with the up arrow or keep it.\n"
    "The panels show what a drop or a loss would cost you now.";
}  // namespace

BetsRummyInfoScript& BetsRummyInfoScript::build(engine::Node& root) {
    WidgetBuilder::text(root, "InfoText", {0, 40}, {760, 200}, 26, kInfo);
    engine::Button& play = WidgetBuilder::button(root, "PlayButton", {0, -160}, {260, 70}, "Play");
    BetsRummyInfoScript& popup = root.addComponent<BetsRummyInfoScript>(engine::Ref<engine::Button>(&play));
    popup.resizePopup(860, 480);
    popup.setHeaderText("Bet Rummy");
    engine::Ref<BetsRummyInfoScript> self(&popup);
    // The handler asks the Ref for the popup at each press, so a press that outlives the popup
    // does nothing.
    play.clicked.connect([self] {
        if (BetsRummyInfoScript* s = self.get())
            s->playClicked();
    });
    return popup;
}

BetsRummyInfoScript& BetsRummyInfoScript::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* popup = existing->getComponent<BetsRummyInfoScript>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    // Switched off before `build` runs, so a new popup stays unseen until its owner shows it.
    root.setActive(false);
    return build(root);
}

void BetsRummyInfoScript::playClicked() {
    if (callback)
        callback();
    hidePopup();
}

void BetsRummyInfoScript::popupClosed(CloseType closeType) {
    // Other close types send no event.
    if (closeType == CloseType::CloseButton)
        shell::ControllerServices::instance().track({"BetRummy", "Click", "", "PopupClose", ""});
}

}  // namespace rummy
