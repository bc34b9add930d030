/*
 * Puts a news button in the lobby whose tap goes to the lobby controller, and takes the button
 * away at start when no news message is stored.
 */
#include "store/news/AdhocIconScript.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"

namespace store {

namespace {
constexpr engine::Color kIconColor{0.85f, 0.35f, 0.18f, 1};
}

void AdhocIconScript::build(engine::Node& root) {
    // Beside the lobby header's right end.
    engine::Button& button =
        shell::WidgetBuilder::button(root, "AdhocButton", {560, 230}, {84, 84}, "NEWS", kIconColor);
    auto& icon = root.addComponent<AdhocIconScript>();
    button.clicked.connect([&icon] { icon.showAdhocZoomPopup(); });
}

// The check runs at start alone, so a message stored later does not bring the icon back by itself.
// The button is a child of this node and disappears with it.
void AdhocIconScript::start() {
    if (!shell::GameData::instance().getSocketMessage<CommonMessage::AdhocMessageResponse>())
        node().setActive(false);
}

void AdhocIconScript::showAdhocZoomPopup() {
    // The lobby's step plays the click sound and opens the popup.
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->showAdhocMaxPopup();
}

}  // namespace store
