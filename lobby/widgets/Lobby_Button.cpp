#include "lobby/widgets/Lobby_Button.h"

#include "engine/Text.h"

namespace lobby {

void Lobby_Button::SetName(const std::string& name, const std::string& label) {
    Name = name;
    if (engine::Text* text = ButtonText.get())
        text->setText(label);
}

// The engine's text has no best-fit sizing; the size given is the size drawn.
void Lobby_Button::setFontStyle(int fontSize, engine::Color fontColor) {
    if (engine::Text* text = ButtonText.get()) {
        text->setFontSize(fontSize);
        text->setColor(fontColor);
    }
}

}  // namespace lobby
