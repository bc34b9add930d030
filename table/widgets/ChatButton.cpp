/*
 * Keeps one chat button per layer and passes its taps to whichever table controller is current
 * when the tap comes. The node's name is the key: a later call finds the first button and hands it
 * back. The click handler reaches the component through a Ref, so a click that finds it gone does
 * nothing.
 */
#include "table/widgets/ChatButton.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/flow/GameParentController.h"

namespace table {

// For a button that already exists the position is ignored and its shown or hidden state stays as
// it was.
ChatButton& ChatButton::on(engine::Node& layer, engine::Vec2 position) {
    if (engine::Node* existing = layer.find(kNodeName))
        if (ChatButton* chat = existing->getComponent<ChatButton>())
            return *chat;
    engine::Node& root = layer.addChild(kNodeName);
    root.setLocalPosition({position.x, position.y, 0});
    root.setSize(kSize);
    engine::Button& button = shell::WidgetBuilder::button(root, "Button", {0, 0}, kSize, "Chat",
                                                          shell::WidgetBuilder::kSecondaryButtonColor);
    // The speech-bubble icon carries the meaning; the caption stays only without the picture.
    engine::Image* face = button.node().getComponent<engine::Image>();
    // The caption is blanked last, only after the picture has really been shown.
    if (engine::Text* label = shell::WidgetBuilder::buttonLabel(button);
        face && label && shell::Art::show(*face, "ChatIcon"))
        label->setText("");
    ChatButton& chat = root.addComponent<ChatButton>(&button);
    engine::Ref<ChatButton> self(&chat);
    button.clicked.connect([self] {
        if (ChatButton* c = self.get())
            c->chatButtonClicked();
    });
    return chat;
}

void ChatButton::activate(bool shown) {
    node().setActive(shown);
}

void ChatButton::chatButtonClicked() {
    if (GameParentController* table = GameParentController::Instance())
        table->chatBtnClicked();
}

}  // namespace table
