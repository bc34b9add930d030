/*
 * Builds the popup for typing a friend's referral code and passes the code on to the current
 * ParentController. Each edit reaches codeEntered_ through valueChanged, while the Enter button
 * reads the input field itself. Both sending and closing empty the field without a notification,
 * so codeEntered_ keeps the last typed code for the closing tracking event. Once a code is
 * accepted, ClearClaimRefBonus hides this popup and switches a live invite popup to its claimed
 * look.
 */
#include "store/invites/EnterCodePopUpIF.h"

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/WidgetBuilder.h"
#include "store/invites/InviteFriendsScript.h"
#include "store/invites/InviteTracking.h"

namespace store {

using shell::WidgetBuilder;

void EnterCodePopUpIF::build(engine::Node& root) {
    Parts parts;
    WidgetBuilder::text(root, "Title", {0, 110}, {600, 56}, 36, "Enter your friend's code");
    WidgetBuilder::image(root, "InputBackground", {0, 20}, {420, 80}, {1, 1, 1, 1});
    engine::Node& inputNode = root.addChild("CodeInputField");
    inputNode.setLocalPosition({0, 20, 0});
    inputNode.setSize({400, 80});
    engine::Text& label = WidgetBuilder::text(inputNode, "Text", {0, 0}, {380, 70}, 40);
    label.setColor({0.1f, 0.1f, 0.1f, 1});
    auto& input = inputNode.addComponent<engine::InputField>();
    input.setTextComponent(&label);
    input.setCharacterLimit(20);
    parts.codeInputField = &input;
    engine::Button& enter = WidgetBuilder::button(root, "EnterButton", {0, -100}, {260, 80}, "Enter");
    // Parts is moved into the component, so the input field has to be stored in it before this
    // line.
    auto& popup = root.addComponent<EnterCodePopUpIF>(std::move(parts));
    popup.isShowHeader(false);
    popup.resizePopup(680, 380);
    input.valueChanged.connect([&popup](const std::string& text) { popup.OnUpdateText(text); });
    enter.clicked.connect([&popup] { popup.OnEnterClicked(); });
}

void EnterCodePopUpIF::OnEnterClicked() {
    const engine::InputField* input = parts_.codeInputField.get();
    // The field's own text comes first; the last text reported by valueChanged stands in when the
    // field is gone.
    const std::string code = input ? input->text() : codeEntered_;
    // Sent as typed, an empty code too: the server is the judge.
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->ValidateEnteredCode(code);
    clearField();
}

void EnterCodePopUpIF::ClearClaimRefBonus() {
    hidePopup();
    // Looks for an invite popup that already exists instead of loading one; without it, hiding
    // this popup is all that happens.
    if (auto* invite = dynamic_cast<InviteFriendsScript*>(
            shell::PrefabInstantiator::Instance().liveInstance(InviteFriendsScript::CLASSNAME)))
        invite->showClaimed(true);
}

void EnterCodePopUpIF::popupClosed(CloseType /*closeType*/) {
    const std::string entered = codeEntered_;
    clearField();
    InviteTracking::track(InviteTracking::sceneTag(), entered, "EnterCode", "0");
}

void EnterCodePopUpIF::clearField() {
    if (engine::InputField* input = parts_.codeInputField.get())
        input->setTextWithoutNotify("");
}

}  // namespace store
