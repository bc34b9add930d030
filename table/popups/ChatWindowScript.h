#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "messages/common/CommonMessage/MessageDetails.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class InputField;
class Node;
class ScrollList;
}  // namespace engine

namespace table {

// The table's chat popup: one button per predefined message of the stored quick-chat list, then
// a free-text field with its send button. Each send says what it sends (the typed text or the
// entry a button was built from), so nothing depends on what happens to be selected.
class ChatWindowScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ChatWindowScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/chatWindow";
    // The template root\'s name, under its parent.
    static constexpr const char* kNodeName = "chatWindow";
    static constexpr const char* kButtonPrefix = "customChatMsgBut_";
    static constexpr float kButtonHeight = 87;

    struct Parts {
        engine::Ref<engine::Node> chatCustomMsgBut, chatViewportContent;
        // The viewport between the header and the text field that the quick messages scroll in.
        engine::Ref<engine::ScrollList> chatViewport;
        engine::Ref<engine::InputField> inputTextField;
        engine::Ref<engine::Button> sendBut;
    };

    explicit ChatWindowScript(Parts parts) : parts_(std::move(parts)) {}
    static ChatWindowScript& build(engine::Node& root);
    // The one chat popup under that popup layer, made on first use (hidden).
    static ChatWindowScript& on(engine::Node& popupLayer);

    bool ContentSet() const { return contentSet_; }
    // False also removes the predefined buttons (rebuilt at the next opening).
    void setContentSet(bool set);
    void chatWindowOpened();
    void showPopup(float autoCloseInSeconds = 0) override;
    void popupClosed(CloseType closeType) override;

    // The send button and Return: the typed text.
    void onSendButClick();
    // A predefined button: the entry it was built from.
    void onPredefinedChatButClick(const CommonMessage::MessageDetails& details);
    void sendChatMessage(const std::string& msg, const std::optional<CommonMessage::MessageDetails>& md);
    void clearInputField();

    // The stored quick-chat list when it was sent for this player, else none.
    using MessageList = std::vector<std::optional<CommonMessage::MessageDetails>>;
    static std::optional<MessageList> getPredefinedMsgList();
    const Parts& parts() const { return parts_; }

  private:
    void setContent();
    void send(const std::string& text, const std::optional<CommonMessage::MessageDetails>& details);

    Parts parts_;
    bool contentSet_ = false;
};

}  // namespace table
