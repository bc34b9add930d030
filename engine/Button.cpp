/*
 * Turns presses into the clicked signal and gives clones the button's selectable state.
 */
#include "engine/Button.h"

namespace engine {

void Button::press() {
    if (isInteractable())
        clicked.emit();
}

std::unique_ptr<Component> Button::clone() const {
    auto c = std::make_unique<Button>();
    copySelectableTo(*c);
    return c;
}

}  // namespace engine
