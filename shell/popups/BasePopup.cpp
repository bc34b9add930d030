/*
 * Runs a dialog from its activation to its removal and keeps its frame in step with its settings.
 * onEnable makes sure the frame exists, registers the popup for the back key and starts the
 * opening. The close entry points go through hidePopup, and the close ends in onCloseComplete and
 * removePopup. Settings held in fields are copied to the frame when it is built, and later changes
 * are passed on directly. The flags closing_ and removing_ keep a close from being started or
 * finished twice.
 */
#include "shell/popups/BasePopup.h"

#include <vector>

#include "engine/Node.h"
#include "shell/ShellHooks.h"
#include "shell/assets/GameLoader.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {

// A failed build leaves popupPrefab_ empty, so the next onEnable tries again; until then the popup
// opens and closes without animation.
void BasePopup::setPopupView() {
    if (popupPrefab_)
        return;
    GameLoader* loader = GameLoader::Instance();
    if (!loader) {
        CommonUtility::setErrorLog("popup frame: no asset loader");
        return;
    }
    auto made = loader->instantiate(PopupPrefab::kTemplatePath, &node());
    if (!made) {
        CommonUtility::setErrorLog("popup frame: " + made.error());
        return;
    }
    engine::Node& frameNode = **made;
    PopupPrefab* frame = frameNode.getComponent<PopupPrefab>();
    if (!frame) {
        // Destroyed so that repeated attempts do not pile up useless nodes under the popup.
        frameNode.destroy();
        CommonUtility::setErrorLog("popup frame: the template has no frame");
        return;
    }
    popupPrefab_ = frame;
    frameNode.setAsFirstSibling();

    frame->greyBGSize({float(GameData::TOTAL_SCREEN_WIDTH + 10), float(GameData::TOTAL_SCREEN_HEIGHT + 10)});
    // From here on the stored settings are handed over, since a setter called earlier found no
    // frame to apply them to.
    frame->closeBtnPlace(closeBtnPlace_);
    frame->popupSize(popupSize_);
    frame->headerHeight(headerHeight_);
    frame->showCloseButton(showCloseButton_);
    frame->paddingLeft(paddingLeft_);
    frame->paddingRight(paddingRight_);
    frame->paddingTop(paddingTop_);
    frame->paddingBottom(paddingBottom_);
    frame->popupPlace(popupPlace_);
    frame->greyBGClickClose(greyBGClickClose_);
    frame->showGreyBG(showGreyBG_);
    frame->showHeader(showHeader_);
    frame->showPopupBG(showPopupBG_);
    frame->headerText(headerText_);
    frame->boldHeader(boldHeader_);
    frame->headerFontSize(headerFontSize_);

    // The children are listed first and handed over afterwards, so the index loop is not upset if
    // setPopupChild moves them. The frame is left out, as it cannot become its own content.
    std::vector<engine::Ref<engine::Node>> content;
    for (std::size_t i = 0; i < node().childCount(); ++i)
        if (node().child(i) != &frameNode)
            content.emplace_back(node().child(i));
    for (auto& child : content)
        if (child)
            frame->setPopupChild(*child);
    // Comes after the content loop, so an object that is also a child here is placed above the
    // header last.
    for (auto& object : aboveHeader_)
        if (object)
            frame->setPopupChildAboveHeader(*object);

    // The listeners check a Ref instead of relying on a bare this, which could be gone when a
    // click or the end of an animation arrives.
    engine::Ref<BasePopup> self(this);
    frame->setCloseListeners(
        [self] {
            if (self)
                self->removingFromGreyBgClick();
        },
        [self] {
            if (self)
                self->removingFromCloseButton();
        },
        [self] {
            if (self)
                self->onOpenComplete();
        },
        [self] {
            if (self)
                self->onCloseComplete();
        });
}

void BasePopup::keepAboveHeader(engine::Node& object) {
    aboveHeader_.emplace_back(&object);
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->setPopupChildAboveHeader(object);
}

// Looks at the node's own flag, so a popup under an inactive parent still counts as shown. It also
// stays true during the close animation.
bool BasePopup::isShown() const {
    return attachedNode() && node().activeSelf();
}

void BasePopup::showPopup(float autoCloseInSeconds) {
    if (isShown()) {
        if (!closing_)
            return;
        // Shown again during its close: the close ends now, then the popup opens afresh.
        if (PopupPrefab* frame = popupPrefab_.get())
            frame->stopAnimation();
        removePopup();
    }
    // removePopup clears both values, so they are set after it. They must also be set before the
    // node is activated, because onEnable leads to startPopupOpen, which reads animatePopupOpen_.
    animatePopupOpen_ = true;
    autoCloseInSeconds_ = autoCloseInSeconds;
    node().setActive(true);
}

void BasePopup::forceShowPopup(float autoCloseInSeconds) {
    if (!isShown() || closing_) {
        showPopup(autoCloseInSeconds);
        return;
    }
    // The elapsed time is kept: a popup 3 seconds into a limit of 5 that now gets a limit of 4
    // closes about 1 second later.
    autoCloseInSeconds_ = autoCloseInSeconds;
}

void BasePopup::onEnable() {
    setPopupView();
    if (backKeyClose_)
        GamePlayUtils::instance().setNewPopup(*this);
    startPopupOpen();
}

void BasePopup::onDestroy() {
    GamePlayUtils::instance().removePopupEntry(*this);
}

// Adds up the squares of position and size, so an object right at the popup's origin still counts
// through its size: {0, 0, 200, 80} gives 46400.
bool BasePopup::hasOpenClosePoint() const {
    float sq = 0;
    for (float v : openClosePoint_)
        sq += v * v;
    return sq >= 1e-10f;
}

void BasePopup::startPopupOpen() {
    PopupPrefab* frame = popupPrefab_.get();
    if (!animatePopupOpen_ || !frame) {
        // Activated directly: shown at rest, whatever a previous close left behind.
        if (frame)
            frame->showAtRest();
        // No animation runs on this path to report its end, so the opening is reported here.
        onOpenComplete();
        return;
    }
    if (!hasOpenClosePoint())
        frame->bubbleOpen();
    else
        frame->openFromPoint(openClosePoint_[0], openClosePoint_[1], openClosePoint_[2], openClosePoint_[3],
                             openFromPointDuration_);
}

void BasePopup::hidePopup() {
    // A close already under way is left to finish.
    if (!isShown() || closing_)
        return;
    // Stays set until removePopup clears it. With a frame, its last listener leads there once the
    // animation ends; without one, onCloseComplete is called right here.
    closing_ = true;
    PopupPrefab* frame = popupPrefab_.get();
    if (!frame)
        onCloseComplete();
    else if (!hasOpenClosePoint())
        frame->fadeClose();
    else
        frame->closeToPoint(openClosePoint_[0], openClosePoint_[1], openClosePoint_[2], openClosePoint_[3],
                            closeToPointDuration_);
}

// Does not test closing_, so it can also cut short a close animation already under way.
void BasePopup::HidePopupWithoutAnim() {
    if (!isShown())
        return;
    closing_ = true;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->hideWithoutAnim();
    else
        onCloseComplete();
}

// The stack entry and the flags are reset before the early return, so a node deactivated directly,
// which arrives here through onDisable, is unregistered too.
void BasePopup::removePopup() {
    GamePlayUtils::instance().removePopupEntry(*this);
    animatePopupOpen_ = false;
    autoCloseInSeconds_ = 0;
    autoCloseTimeElapsed_ = 0;
    closing_ = false;
    if (removing_ || !isShown())
        return;
    // Deactivating the node leads through onDisable back into this method; removing_ stops that
    // inner call before it reaches the callback.
    removing_ = true;
    engine::Ref<BasePopup> self(this);
    node().setActive(false);
    if (self && popupCloseCallback_) {
        // A copy is run because the callback may replace popupCloseCallback_ or destroy the popup;
        // self is tested again before the last write for the same reason.
        auto callback = popupCloseCallback_;
        callback();
    }
    if (self)
        removing_ = false;
}

void BasePopup::update(float dt) {
    if (autoCloseInSeconds_ <= kNoAutoClose)
        return;
    autoCloseTimeElapsed_ += dt;
    if (autoCloseTimeElapsed_ > autoCloseInSeconds_) {
        // Cleared before the close starts, so the frames of the close animation cannot fire the
        // timeout again. The test is strict: with a limit of 2 and frames of 0.5 seconds, the
        // fourth frame reaches 2.0 and the fifth one fires.
        autoCloseInSeconds_ = 0;
        autoCloseTimeElapsed_ = 0;
        // Here popupClosed comes before hidePopup, the reverse of the other close paths, so an
        // override runs before this close begins.
        popupClosed(CloseType::Timeout);
        hidePopup();
    }
}

void BasePopup::removingFromGreyBgClick() {
    if (!greyBGClickClose_)
        return;
    // With a frame this starts the close animation, so popupClosed tells why the popup is closing,
    // not that it has gone.
    hidePopup();
    popupClosed(CloseType::OutsidePress);
}

void BasePopup::removingFromCloseButton() {
    ShellHooks::instance().clickSound();
    hidePopup();
    popupClosed(CloseType::CloseButton);
}

void BasePopup::removingFromBackKey() {
    hidePopup();
    popupClosed(CloseType::BackKey);
}

void BasePopup::removeFromOutside() {
    hidePopup();
    popupClosed(CloseType::External);
}

void BasePopup::SetActive(bool active) {
    if (active)
        showPopup(0);
    else
        hidePopup();
}

void BasePopup::isShowGreyBG(bool on) {
    showGreyBG_ = on;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->showGreyBG(on);
}

void BasePopup::setGreyBGAlpha(float alpha) {
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->setGreyBGAlpha(alpha);
}

void BasePopup::isShowPopupBG(bool on) {
    showPopupBG_ = on;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->showPopupBG(on);
}

void BasePopup::isShowClose(bool on) {
    showCloseButton_ = on;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->showCloseButton(on);
}

void BasePopup::isShowHeader(bool on) {
    showHeader_ = on;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->showHeader(on);
}

void BasePopup::setHeaderText(std::string text) {
    headerText_ = std::move(text);
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->headerText(headerText_);
}

void BasePopup::setHeaderHeight(int32_t height) {
    headerHeight_ = height;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->headerHeight(height);
}

void BasePopup::setHeaderFontSize(int32_t size) {
    headerFontSize_ = size;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->headerFontSize(size);
}

void BasePopup::setBoldHeader(bool on) {
    boldHeader_ = on;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->boldHeader(on);
}

void BasePopup::setCloseBtnPlace(PopupPrefab::CloseButtonPlace place) {
    closeBtnPlace_ = place;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->closeBtnPlace(place);
}

void BasePopup::setPopupPlace(PopupPrefab::PopupPlace place) {
    popupPlace_ = place;
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->popupPlace(place);
}

void BasePopup::resizePopup(float width, float height) {
    popupSize_ = {width, height};
    if (PopupPrefab* frame = popupPrefab_.get())
        frame->popupSize(popupSize_);
}

void BasePopup::setPadding(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    paddingLeft_ = left;
    paddingRight_ = right;
    paddingTop_ = top;
    paddingBottom_ = bottom;
    if (PopupPrefab* frame = popupPrefab_.get()) {
        frame->paddingLeft(left);
        frame->paddingRight(right);
        frame->paddingTop(top);
        frame->paddingBottom(bottom);
        frame->popupPlace(popupPlace_);
    }
}

void BasePopup::setGreyBGClickClose(bool on) {
    greyBGClickClose_ = on;
    if (PopupPrefab* frame = popupPrefab_.get()) {
        frame->greyBGClickClose(on);
        frame->showGreyBG(showGreyBG_);
    }
}

// The place is converted and stored at this call, so later moves of the object are not followed.
// For an unscaled, unrotated popup at (100, 50), an object at (250, 20) sized 80 by 40 gives {150,
// -30, 80, 40}.
void BasePopup::setOpenClosePoint(const engine::Node* object) {
    if (!object || !attachedNode())
        return;
    const engine::Vec2 local = node().inverseTransformPoint(object->position().xy());
    const engine::Vec2 size = object->rectSize();
    openClosePoint_[0] = local.x;
    openClosePoint_[1] = local.y;
    openClosePoint_[2] = size.x;
    openClosePoint_[3] = size.y;
}

engine::Image* BasePopup::getPopupBG() const {
    PopupPrefab* frame = popupPrefab_.get();
    return frame ? frame->getBG() : nullptr;
}

}  // namespace shell
