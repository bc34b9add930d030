/*
 * Builds and drives a one-button notice. The builder makes the text and the button and wires the
 * click. Each initNormalPopup call then stores the callback, fills in the texts, restores the
 * layout and shows the popup; the click runs the callback and hides it.
 */
#include "shell/popups/InformationPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"

namespace shell {

void InformationPopup::build(engine::Node& root) {
    Parts parts;
    parts.txtInfo = &WidgetBuilder::text(root, "InfoText", {0, 20}, {820, 260}, 34);
    engine::Button& okay = WidgetBuilder::button(root, "OkayButton", btnOkay_basepos, {240, 80}, "Okay");
    parts.btnOkay = &okay;
    parts.okayButtonText = WidgetBuilder::buttonLabel(okay);
    auto& popup = root.addComponent<InformationPopup>(std::move(parts));
    popup.resizePopup(basepos.x, basepos.y);
    okay.clicked.connect([&popup] { popup.onOkayButtonClick(); });
}

void InformationPopup::initNormalPopup(const std::string& informationText,
                                       CommonData::GenericCallback okayClickCallback,
                                       const std::string& okayBtnText) {
    okayCallback_ = std::move(okayClickCallback);
    if (engine::Text* t = parts_.okayButtonText.get())
        t->setText(okayBtnText);
    if (engine::Text* t = parts_.txtInfo.get())
        t->setText(informationText);
    resizePopup(basepos.x, basepos.y);
    if (engine::Button* b = parts_.btnOkay.get())
        b->node().setLocalPosition({btnOkay_basepos.x, btnOkay_basepos.y, 0});
    showPopup(0);
}

void InformationPopup::onOkayButtonClick() {
    // Runs a copy, so that a callback which calls initNormalPopup and so replaces okayCallback_
    // does not destroy the function being run. An empty callback is skipped.
    if (auto callback = okayCallback_)
        callback();
    hidePopup();
}

}  // namespace shell
