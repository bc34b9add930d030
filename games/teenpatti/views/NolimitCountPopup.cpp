/*
 * Builds a small popup with one line of text and an OK button; setCount() fills the line with the
 * games left before the next bonus, and OK hides the popup.
 */
#include "games/teenpatti/views/NolimitCountPopup.h"

#include <string>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"

namespace teenpatti {

void NolimitCountPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    engine::Text& text = WidgetBuilder::text(root, "Text", {0, 30}, {560, 70}, 26);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -70}, {200, 64}, "OK");
    auto& popup = root.addComponent<NolimitCountPopup>(&text);
    popup.setHeaderText("NO LIMIT BONUS");
    popup.resizePopup(640, 320);
    // The button sits under the same node that owns the popup component, so the handler can hold
    // the popup by reference.
    ok.clicked.connect([&popup] { popup.onOKClick(); });
}

void NolimitCountPopup::setCount(int32_t count) {
    if (engine::Text* t = text_.get())
        t->setText("Next bonus available after " + std::to_string(count) + " games");
}

void NolimitCountPopup::onOKClick() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

}  // namespace teenpatti
