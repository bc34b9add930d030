#include "shell/popups/ToastMessageScript.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"

namespace shell {

ToastMessageScript& ToastMessageScript::build(engine::Node& canvas) {
    // Under the header, in the middle: clear of the lobbies' bottom buttons and tiles, and of the
    // tables' seats and betting bars.
    engine::Node& toast = canvas.addChild("Toast");
    toast.setSize(kSize);
    toast.setLocalPosition({0, kCentreY, 0});
    auto& background = toast.addComponent<engine::Image>();
    background.setColor({0.1f, 0.1f, 0.1f, 0.85f});
    background.setRaycastTarget(false);
    engine::Node& textNode = toast.addChild("ToastText");
    textNode.setAnchors({0, 0}, {1, 1});
    textNode.setSize({-40, 0});
    auto& text = textNode.addComponent<engine::Text>();
    text.setFontSize(28);
    text.setColor({1, 1, 1, 1});
    text.setRaycastTarget(false);
    auto& script = toast.addComponent<ToastMessageScript>(text);
    toast.setActive(false);
    return script;
}

void ToastMessageScript::show(const std::string& message) {
    if (engine::Text* text = text_.get())
        text->setText(message);
    node().setAsLastSibling();
    node().setActive(true);
    // Bound to the canvas, which stays active: the toast's own node goes inactive when it hides.
    engine::Node* canvas = node().parent();
    const engine::Object& owner = canvas ? static_cast<const engine::Object&>(*canvas) : *this;
    engine().scheduler().cancel(owner, CLASSNAME);
    engine::Ref<engine::Node> self(&node());
    engine().scheduler().invoke(owner, CLASSNAME, kShowSeconds, [self] {
        if (engine::Node* toast = self.get())
            toast->setActive(false);
    });
}

std::string ToastMessageScript::message() const {
    const engine::Text* text = text_.get();
    return text ? text->text() : std::string();
}

void ToastMessageScript::onDestroy() {
    if (instance_.get() == this)
        instance_.reset();
}

}  // namespace shell
