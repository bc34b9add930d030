/*
 * Builds a message popup with a single OK button, whose text can be replaced before it is shown.
 */
#include "games/teenpatti/views/ForceShowPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"

namespace teenpatti {

void ForceShowPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    // The about text is just the starting text. A message set later stays, so an opener that wants
    // this text back must set it again.
    engine::Text& text = WidgetBuilder::text(root, "Text", {0, 30}, {600, 90}, 24, kAboutText);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -80}, {200, 64}, "OK");
    auto& popup = root.addComponent<ForceShowPopup>(&text);
    popup.setHeaderText("FORCE SIDE SHOW");
    popup.resizePopup(680, 340);
    ok.clicked.connect([&popup] { popup.onOkClicked(); });
}

void ForceShowPopup::setMessage(const std::string& text) {
    if (engine::Text* t = text_.get())
        t->setText(text);
}

void ForceShowPopup::onOkClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

}  // namespace teenpatti
