#include "games/rummy/views/RummyHelpScript.h"

#include <string>

#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

void RummyHelpScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    WidgetBuilder::text(root, "Title", {0, 200}, {800, 60}, 40, "How to play Rummy");
    engine::Text& section = WidgetBuilder::text(root, "Section", {0, 0}, {800, 300}, 28);
    auto& popup = root.addComponent<RummyHelpScript>(engine::Ref<engine::Text>(&section));
    popup.resizePopup(1000, 560);
    popup.SmoothTransition(0);
}

void RummyHelpScript::SmoothTransition(int i) {
    shown_ = i >= 0 && i < kSections ? i : 0;
    if (engine::Text* t = section_.get())
        t->setText("Rummy help, section " + std::to_string(shown_));
}

}  // namespace rummy
