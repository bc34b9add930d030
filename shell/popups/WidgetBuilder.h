#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace shell {

// The few widget shapes every shell template is made of, in design units, with one palette.
class WidgetBuilder {
  public:
    static constexpr engine::Color kButtonColor{0.16f, 0.55f, 0.32f, 1};
    static constexpr engine::Color kSecondaryButtonColor{0.45f, 0.47f, 0.52f, 1};
    static constexpr engine::Color kPanelColor{0.10f, 0.12f, 0.17f, 1};

    static engine::Text& text(engine::Node& parent, std::string name, engine::Vec2 position,
                              engine::Vec2 size, int fontSize, std::string content = {});
    // A coloured button with a centred label; the label is the child "Label".
    static engine::Button& button(engine::Node& parent, std::string name, engine::Vec2 position,
                                  engine::Vec2 size, std::string label, engine::Color color = kButtonColor);
    static engine::Text* buttonLabel(engine::Button& button);
    static engine::Image& image(engine::Node& parent, std::string name, engine::Vec2 position,
                                engine::Vec2 size, engine::Color color);
};

}  // namespace shell
