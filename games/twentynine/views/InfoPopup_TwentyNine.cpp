/*
 * Fills the help popup with one text line for each rule, then adds the popup component that gives
 * it a header and a size.
 */
#include "games/twentynine/views/InfoPopup_TwentyNine.h"

#include <string>

#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"

namespace twentynine {

void InfoPopup_TwentyNine::build(engine::Node& root) {
    using shell::WidgetBuilder;
    int line = 0;
    for (const char* rule : kRules) {
        // Lines step down by 80 from 120, so the four rules sit at 120, 40, -40 and -120.
        engine::Text& text =
            WidgetBuilder::text(root, "Rule" + std::to_string(line),
                                {0, 120 - 80.0f * static_cast<float>(line)}, {900, 70}, 28, rule);
        text.setAlignment(engine::Text::Align::MiddleLeft);
        ++line;
    }
    auto& popup = root.addComponent<InfoPopup_TwentyNine>();
    popup.setHeaderText("How to play Twenty-Nine");
    popup.resizePopup(1000, 520);
}

}  // namespace twentynine
