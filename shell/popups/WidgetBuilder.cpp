/*
 * Makes a child node with its place and size, adds the components that draw it, and returns one
 * for further styling. button() makes its label through text(), and buttonLabel() finds it again
 * by the child name "Label", so both must use the same name.
 */
#include "shell/popups/WidgetBuilder.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace shell {

engine::Text& WidgetBuilder::text(engine::Node& parent, std::string name, engine::Vec2 position,
                                  engine::Vec2 size, int fontSize, std::string content) {
    engine::Node& n = parent.addChild(std::move(name));
    n.setLocalPosition({position.x, position.y, 0});
    n.setSize(size);
    auto& t = n.addComponent<engine::Text>(std::move(content));
    t.setFontSize(fontSize);
    // The text doesn't take the pointer, so a press on a label reaches the button beneath.
    t.setRaycastTarget(false);
    return t;
}

engine::Button& WidgetBuilder::button(engine::Node& parent, std::string name, engine::Vec2 position,
                                      engine::Vec2 size, std::string label, engine::Color color) {
    engine::Node& n = parent.addChild(std::move(name));
    n.setLocalPosition({position.x, position.y, 0});
    n.setSize(size);
    n.addComponent<engine::Image>().setColor(color);
    auto& b = n.addComponent<engine::Button>();
    engine::Text& t = text(n, "Label", {0, 0}, size, 34, std::move(label));
    t.node().setAnchors({0, 0}, {1, 1});
    // With stretched anchors the size adds to the parent's: left at 200, the label of a 200-wide
    // button would be 400 wide.
    t.node().setSize({0, 0});
    return b;
}

engine::Text* WidgetBuilder::buttonLabel(engine::Button& button) {
    engine::Node* label = button.node().find("Label");
    return label ? label->getComponent<engine::Text>() : nullptr;
}

engine::Image& WidgetBuilder::image(engine::Node& parent, std::string name, engine::Vec2 position,
                                    engine::Vec2 size, engine::Color color) {
    engine::Node& n = parent.addChild(std::move(name));
    n.setLocalPosition({position.x, position.y, 0});
    n.setSize(size);
    auto& i = n.addComponent<engine::Image>();
    i.setColor(color);
    return i;
}

}  // namespace shell
