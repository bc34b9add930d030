#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

namespace lobby {

// A named lobby button with its label; reached through the widgets' bindings only.
class Lobby_Button : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "Lobby_Button";

    explicit Lobby_Button(engine::Text* buttonText = nullptr) : ButtonText(buttonText) {}

    void SetName(const std::string& name, const std::string& label);
    void setFontStyle(int fontSize, engine::Color fontColor);

    std::string Name;
    engine::Ref<engine::Text> ButtonText;
};

}  // namespace lobby
