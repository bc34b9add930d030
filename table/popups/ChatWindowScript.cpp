/*
 * Builds the chat window, fills its scrolling list with the server's quick messages and sends what
 * the player types or picks. chatWindowOpened fills the list on the first opening and contentSet_
 * remembers it; setContentSet(false) empties the list, so the next opening builds it again. Typed
 * text and quick messages meet in send, which tracks the event, passes a Chat message to the
 * controller services, clears the field and closes the window. The table is looked up when needed
 * and may be absent, which leaves tags and captions empty.
 */
#include "table/popups/ChatWindowScript.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/Chat.h"
#include "messages/common/CommonMessage/MessageDetails.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "table/flow/GameParentController.h"
#include "table/widgets/ChatCustomInputField.h"

namespace table {

namespace {

using shell::GameData;
using shell::WidgetBuilder;
constexpr float kWidth = 420;
constexpr float kHeight = 620;
// The quick messages scroll between the header and the text field; the first sits at the top.
constexpr float kViewTop = 205, kViewBottom = -200;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// Gives the tag with the game number or the one with the table id, as the caller asks, and "" when
// no table is running.
std::string tableTag(bool gameNumber) {
    const GameParentController* table = GameParentController::Instance();
    if (!table)
        return "";
    return gameNumber ? table->tableGameNumberTag() : table->tableGameIdTag();
}

}  // namespace

ChatWindowScript& ChatWindowScript::build(engine::Node& root) {
    Parts p;
    engine::Node& viewport = root.addChild("chatViewport");
    // The viewport is centred between its two edges: (205 - 200) / 2 = 2.5, with a height of 205 +
    // 200 = 405.
    viewport.setLocalPosition({0, (kViewTop + kViewBottom) / 2, 0});
    viewport.setSize({kWidth, kViewTop - kViewBottom});
    engine::ScrollList& scroll = viewport.addComponent<engine::ScrollList>();
    scroll.setDirections(false, true);
    engine::Node& content = viewport.addChild("chatViewportContent");
    // Places the content half a button below the viewport's upper edge. Buttons are positioned by
    // their centres, so button 0, at the content's origin, then touches that edge instead of being
    // cut in half by it.
    content.setLocalPosition({0, (kViewTop - kViewBottom - kButtonHeight) / 2, 0});
    scroll.setContent(&content);
    p.chatViewport = &scroll;
    p.chatViewportContent = &content;
    // The predefined button's template, kept hidden; each copy goes under the content.
    engine::Button& templateButton = WidgetBuilder::button(
        root, "chatCustomMsgBut", {0, 0}, {kWidth - 40, 75}, "", WidgetBuilder::kSecondaryButtonColor);
    templateButton.node().setActive(false);
    p.chatCustomMsgBut = &templateButton.node();

    engine::Node& inputNode = root.addChild("InputField");
    inputNode.setLocalPosition({-50, -kHeight / 2 + 70, 0});
    inputNode.setSize({300, 70});
    inputNode.addComponent<engine::Image>().setColor({0.95f, 0.95f, 0.95f, 1});
    engine::Text& label = WidgetBuilder::text(inputNode, "Text", {0, 0}, {290, 60}, 26);
    label.setColor({0.1f, 0.1f, 0.1f, 1});
    auto& input = inputNode.addComponent<engine::InputField>();
    input.setTextComponent(&label);
    p.inputTextField = &input;
    p.sendBut =
        &WidgetBuilder::button(root, "sendBut", {kWidth / 2 - 60, -kHeight / 2 + 70}, {90, 70}, "Send");
    // The caption with room inside the narrow button.
    if (engine::Text* caption = WidgetBuilder::buttonLabel(*p.sendBut))
        caption->setFontSize(28);

    // The component copies p, so every part must be filled in before this line.
    ChatWindowScript& popup = root.addComponent<ChatWindowScript>(p);
    popup.resizePopup(kWidth, kHeight);
    popup.setHeaderText("Chat");
    engine::Ref<ChatWindowScript> self(&popup);
    // One handler serves both the input field's component and the Send button, so the two ways of
    // sending cannot drift apart.
    const auto sendTyped = [self] {
        if (ChatWindowScript* chat = self.get())
            chat->onSendButClick();
    };
    inputNode.addComponent<ChatCustomInputField>(&input, sendTyped);
    p.sendBut->clicked.connect(sendTyped);
    return popup;
}

ChatWindowScript& ChatWindowScript::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (ChatWindowScript* chat = existing->getComponent<ChatWindowScript>())
            return *chat;
    engine::Node& root = popupLayer.addChild(kNodeName);
    // Inactive until it is opened, so the window does not show while its parts are being added.
    root.setActive(false);
    return build(root);
}

// A list stored for another player id is ignored, so a change of player does not show the earlier
// one's messages. Nullopt means there is no usable list, while an empty list is a valid answer.
std::optional<ChatWindowScript::MessageList> ChatWindowScript::getPredefinedMsgList() {
    const auto stored = GameData::instance().getSocketMessage<CommonMessage::PredefinedMsgResponse>();
    if (!stored || stored->playerID != shell::UserData::instance().playerID || !stored->msgDetails)
        return std::nullopt;
    return *stored->msgDetails;
}

// Passing true only marks the list as filled. Passing false also removes the buttons and shrinks
// the content.
void ChatWindowScript::setContentSet(bool set) {
    contentSet_ = set;
    if (set)
        return;
    if (engine::Node* content = parts_.chatViewportContent.get()) {
        services().log(std::string(CLASSNAME) +
                       " : clearPredefinedChatButtons : chatViewportContent = " + content->name());
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (engine::Node* button = content->child(i))
                button->destroy();
        content->setSize({0, 0});
    }
}

// Makes one copy of the hidden template for each entry, in the list's order. It does not remove
// earlier copies, so the list must be emptied through setContentSet(false) before it is filled
// again.
void ChatWindowScript::setContent() {
    engine::Node* content = parts_.chatViewportContent.get();
    engine::Node* templ = parts_.chatCustomMsgBut.get();
    if (!content || !templ)
        return;
    // Done before the list is read, so that a return without a list leaves no empty space to
    // scroll through.
    content->setSize({0, 0});
    const auto list = getPredefinedMsgList();
    if (!list)
        return;
    const std::size_t n = list->size();
    // The quick-chat texts are the game's at whose table the window opens.
    const GameParentController* table = GameParentController::Instance();
    auto quickChat = [table](std::string_view key) {
        return table ? table->quickChatText(key) : std::string();
    };
    engine::Ref<ChatWindowScript> self(this);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& entry = (*list)[i];
        // A null entry gets no button but keeps its slot, because places come from i and the
        // height from n. With three entries and the second null, the third still sits two button
        // heights down.
        if (!entry)
            continue;
        engine::Node& copy = templ->clone(content);
        copy.setName(kButtonPrefix + std::to_string(i));
        copy.setActive(true);
        copy.setLocalPosition({0, -kButtonHeight * static_cast<float>(i), 0});
        if (auto* button = copy.getComponent<engine::Button>()) {
            // Copied into the handler, since the list is local to this method and is gone by the
            // time of the click.
            const CommonMessage::MessageDetails details = *entry;
            button->clicked.connect([self, details] {
                if (ChatWindowScript* chat = self.get())
                    chat->onPredefinedChatButClick(details);
            });
            // The caption is looked up at the table by the message's name, not taken from its msg
            // text. Without a table the button stays blank.
            if (engine::Text* caption = WidgetBuilder::buttonLabel(*button))
                caption->setText(quickChat(entry->msgName.value_or("")));
        }
    }
    content->setSize({0, kButtonHeight * static_cast<float>(n)});
}

void ChatWindowScript::chatWindowOpened() {
    services().log(std::string(CLASSNAME) + " : openWindow");
    // contentSet_ records that setContent has run, not that it found a list. setContentSet(false)
    // is what makes a later opening read the stored list again.
    if (!contentSet_) {
        setContent();
        contentSet_ = true;
    }
    services().track({tableTag(false), "Click", "", "GameBtnChatEnter", ""});
    if (engine::ScrollList* scroll = parts_.chatViewport.get())
        scroll->jumpToTop();
    clearInputField();
}

void ChatWindowScript::showPopup(float autoCloseInSeconds) {
    // Rummy seats leave the left side free; the other tables the right.
    const bool rummy = GameData::instance().gameId == 2;
    setCloseBtnPlace(rummy ? shell::PopupPrefab::CloseButtonPlace::LEFT
                           : shell::PopupPrefab::CloseButtonPlace::RIGHT);
    setPopupPlace(rummy ? shell::PopupPrefab::PopupPlace::RIGHT : shell::PopupPrefab::PopupPlace::LEFT);
    // Called last, so the base class opens the window with the places chosen above.
    BasePopup::showPopup(autoCloseInSeconds);
}

void ChatWindowScript::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // Only the close button counts as a cancel; other ways of closing send no event from here.
    if (closeType == CloseType::CloseButton)
        services().track({tableTag(false), "Click", "", "GameBtnChatCancel", ""});
}

// A missing field counts as empty text, for which send delivers no message.
void ChatWindowScript::onSendButClick() {
    const engine::InputField* field = parts_.inputTextField.get();
    send(field ? field->text() : std::string(), std::nullopt);
}

void ChatWindowScript::onPredefinedChatButClick(const CommonMessage::MessageDetails& details) {
    send("", details);
}

// Callers pass either typed text or a quick message's details, not both. The event is tracked and
// the window closes even when both are empty and nothing is sent.
void ChatWindowScript::send(const std::string& text,
                            const std::optional<CommonMessage::MessageDetails>& details) {
    shell::GamePlayUtils::playButtonClickSound();
    const std::string tag = details ? "Pre_" + std::to_string(details->msgId) : "Custom";
    const int32_t gid = GameData::instance().gameId;
    // The tracked value is a length in bytes: typing "hi" gives "2" with the tag "Custom", and a
    // quick message with id 5 and the msg "Hello" gives "5" with the tag "Pre_5". Letters outside
    // ASCII count for more than one.
    std::string value = "0";
    if (!text.empty())
        value = std::to_string(text.size());
    else if (details && details->msg && !details->msg->empty())
        value = std::to_string(details->msg->size());
    services().track({tableTag(true), GameParentController::gameWord(gid), tag,
                      gid == 3 ? "Poker_ChatSend" : "ChatSent", value});
    // A quick message goes out even if its own text is empty, since its id and name identify it.
    if (details || !text.empty()) {
        sendChatMessage(text, details);
        clearInputField();
    }
    hidePopup();
}

void ChatWindowScript::sendChatMessage(const std::string& msg,
                                       const std::optional<CommonMessage::MessageDetails>& md) {
    CommonMessage::Chat chat;
    chat.recipientId = shell::UserData::instance().playerID;
    chat.chatText = msg;
    chat.messageId = 0;
    chat.messageName = "";
    // Typed text takes precedence. A quick message travels as id and name with an empty chatText,
    // and typed text travels with id 0 and an empty name.
    if (md && msg.empty()) {
        chat.messageId = md->msgId;
        chat.messageName = md->msgName.value_or("");
    }
    chat.gameId = GameData::instance().gameId;
    // With no sender installed the message is dropped without an error, and send still clears the
    // field and closes the window.
    if (services().sendMessage)
        services().sendMessage(chat);
}

// Set without notifying, so listeners for changes to the text do not take the clearing for typing.
void ChatWindowScript::clearInputField() {
    if (engine::InputField* field = parts_.inputTextField.get())
        field->setTextWithoutNotify("");
}

}  // namespace table
