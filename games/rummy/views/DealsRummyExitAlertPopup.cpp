/*
 * Asks the player to confirm leaving a tournament and passes a yes on to the owner. `on` finds or
 * builds the popup, `setAlertType` stores where the player is headed and writes the matching
 * question, and `onYesClick` hands that same type to `onYes`. As one popup is reused, the type has
 * to be set before each showing, or the last question and destination remain.
 */
#include "games/rummy/views/DealsRummyExitAlertPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"

namespace rummy {

DealsRummyExitAlertPopup& DealsRummyExitAlertPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    engine::Text& text = WidgetBuilder::text(root, "Message", {0, 30}, {640, 100}, 28);
    engine::Button& yes = WidgetBuilder::button(root, "Yes", {-110, -90}, {180, 64}, "Yes");
    engine::Button& no =
        WidgetBuilder::button(root, "No", {110, -90}, {180, 64}, "No", WidgetBuilder::kSecondaryButtonColor);
    DealsRummyExitAlertPopup& popup =
        root.addComponent<DealsRummyExitAlertPopup>(engine::Ref<engine::Text>(&text));
    popup.resizePopup(760, 400);
    popup.setHeaderText("Leave the tournament?");
    // Both handlers go through a Ref, so a press after the popup is gone is ignored.
    engine::Ref<DealsRummyExitAlertPopup> self(&popup);
    yes.clicked.connect([self] {
        if (DealsRummyExitAlertPopup* p = self.get())
            p->onYesClick();
    });
    no.clicked.connect([self] {
        if (DealsRummyExitAlertPopup* p = self.get())
            p->onNoClick();
    });
    return popup;
}

DealsRummyExitAlertPopup& DealsRummyExitAlertPopup::on(engine::Node& popupLayer) {
    // A node of this name is reused only if it carries the component; otherwise a new one is
    // built.
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* popup = existing->getComponent<DealsRummyExitAlertPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

std::string DealsRummyExitAlertPopup::message(int alertType) {
    return alertType == shell::GamePlayConstants::TOURNAMENT_ALERT_EXIT_TO_LOBBY
               ? "Leave the tournament for the lobby?"
               : "Leave the tournament for a new table?";
}

void DealsRummyExitAlertPopup::setAlertType(int alertType) {
    alertType_ = alertType;
    // The type is stored even when the text is gone, so a yes still reports the right one.
    if (engine::Text* t = message_.get())
        t->setText(message(alertType));
}

void DealsRummyExitAlertPopup::onYesClick() {
    shell::GamePlayUtils::playButtonClickSound();
    // Hidden first, so the popup is not in the way of whatever `onYes` opens. An unset `onYes`
    // makes yes act like no.
    hidePopup();
    if (onYes)
        onYes(alertType_);
}

void DealsRummyExitAlertPopup::onNoClick() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

}  // namespace rummy
