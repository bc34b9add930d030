/*
 * Sizes and opens a dialog whose parts are found by child position, and turns its close actions
 * into calls on the shared popup stack. initBg() has to run before the size and close button
 * setters have any effect on the parts.
 */
#include "shell/popups/DialogPopupScript.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "shell/popups/PopupPrefab.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {

void DialogPopupScript::initBg() {
    engine::Node& n = node();
    greyBG_ = n.child(0);
    popupBg_ = n.child(1);
    popupHeader_ = n.child(2);
    closeButton_ = n.child(3);
    // Needs the references taken above; without them only the node itself would be resized.
    setBgSize(750, 450);
    setHeaderSize(750, 100);
}

void DialogPopupScript::setBgSize(int width, int height) {
    const engine::Vec2 size{float(width), float(height)};
    node().setSize(size);
    if (engine::Node* bg = popupBg_.get())
        bg->setSize(size);
}

void DialogPopupScript::setHeaderSize(int width, int height) {
    if (engine::Node* header = popupHeader_.get())
        header->setSize({float(width), float(height)});
}

void DialogPopupScript::activateCloseButton(bool active) {
    if (engine::Node* close = closeButton_.get())
        close->setActive(active);
}

void DialogPopupScript::animateOpen(engine::Node& parentObject, bool backKey, bool outsidePress) {
    backKeyClose_ = backKey;
    outsidePressClose_ = outsidePress;
    parentObj_ = &parentObject;
    // The scale is set before activation, so the dialog first appears at half size and then grows
    // to 1.0.
    parentObject.setLocalScale(0.5f);
    parentObject.setActive(true);
    engine()
        .tweens()
        .scale(parentObject, 1.0f, 0.5f)
        .setEase(engine::Ease::OutElastic)
        .setGroup(PopupPrefab::kTweenGroup);
}

// Acts on whichever popup is on top of the stack, not on parentObj_.
void DialogPopupScript::closeBtn() {
    GamePlayUtils::instance().removeTopPopup(false);
}

void DialogPopupScript::dismiss() {
    GamePlayUtils::instance().removeTopPopup(false);
}

void DialogPopupScript::clickGreyBG() {
    if (outsidePressClose_)
        GamePlayUtils::instance().removeTopPopup(false);
}

}  // namespace shell
