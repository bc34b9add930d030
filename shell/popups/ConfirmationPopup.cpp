/*
 * Builds a two-button question and runs the answer the caller gave for each way out. The build
 * step makes the texts and buttons and ties the clicks to the component; each use then stores its
 * callbacks and texts before the popup is shown, because a click runs whatever the latest use
 * stored. Yes and No run their callback first and hide the popup after it, while the close button
 * is answered from popupClosed.
 */
#include "shell/popups/ConfirmationPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/ShellHooks.h"
#include "shell/popups/WidgetBuilder.h"

namespace shell {

void ConfirmationPopup::build(engine::Node& root) {
    Parts parts;
    engine::Node& forceShow = root.addChild("ForceShowGrp");
    forceShow.setSize({700, 200});
    parts.txtHammerCount = &WidgetBuilder::text(forceShow, "HammerCount", {0, 40}, {300, 60}, 40);
    forceShow.setActive(false);
    parts.forceShowGrp = &forceShow;
    // Between the header and the buttons.
    parts.txtInfo = &WidgetBuilder::text(root, "InfoText", {0, 10}, {720, 180}, 34);
    engine::Button& no = WidgetBuilder::button(root, "NoButton", {-150, -120}, {220, 80}, "No",
                                               WidgetBuilder::kSecondaryButtonColor);
    engine::Button& yes = WidgetBuilder::button(root, "YesButton", {150, -120}, {220, 80}, "Yes");
    parts.btnNo = &no;
    parts.btnYes = &yes;
    parts.noButtonText = WidgetBuilder::buttonLabel(no);
    parts.yesbuttonText = WidgetBuilder::buttonLabel(yes);
    // Added last, because the component takes over the finished parts; the click handlers below
    // need a reference to it.
    auto& popup = root.addComponent<ConfirmationPopup>(std::move(parts));
    yes.clicked.connect([&popup] { popup.onYesButtonClick(); });
    no.clicked.connect([&popup] { popup.onNoButtonClick(); });
}

void ConfirmationPopup::initNormalPopup(const std::string& informationText,
                                        CommonData::GenericCallback yesClickCallback,
                                        CommonData::GenericCallback noClickCallback,
                                        CommonData::GenericCallback closeClickCallback,
                                        const std::string& yesBtnText, const std::string& noBtnText) {
    yesCallback_ = std::move(yesClickCallback);
    noCallback_ = std::move(noClickCallback);
    closeCallback_ = std::move(closeClickCallback);
    if (engine::Text* t = parts_.yesbuttonText.get())
        t->setText(yesBtnText);
    if (engine::Text* t = parts_.noButtonText.get())
        t->setText(noBtnText);
    if (engine::Text* t = parts_.txtInfo.get()) {
        t->setText(informationText);
        t->node().setActive(true);
    }
    // The popup can be set up many times, so the group is hidden again for a plain question.
    if (engine::Node* group = parts_.forceShowGrp.get())
        group->setActive(false);
    showPopup(0);
}

void ConfirmationPopup::onYesButtonClick() {
    ShellHooks::instance().clickSound();
    // Calling a copy keeps the running function alive even if it sets up this popup again and so
    // replaces yesCallback_.
    if (auto callback = yesCallback_)
        callback();
    hidePopup();
}

void ConfirmationPopup::onNoButtonClick() {
    ShellHooks::instance().clickSound();
    if (auto callback = noCallback_)
        callback();
    hidePopup();
}

void ConfirmationPopup::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // Other close types run no callback from here.
    if (closeType == CloseType::CloseButton)
        if (auto callback = closeCallback_)
            callback();
}

}  // namespace shell
