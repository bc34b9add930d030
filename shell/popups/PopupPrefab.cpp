/*
 * Draws the frame shared by popups, with dimmer, body, header and close button, and animates it
 * open and closed. Callers set the size before the place, since places are worked out from the
 * body size, and the place becomes the rest position the animations use. The animations share one
 * runner, which applies the final pose and reports to the listener once; starting another drops
 * the earlier one without a report. Clicks are only passed on to the listeners, so closing is
 * decided outside the frame.
 */
#include "shell/popups/PopupPrefab.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PressHandler.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/state/GameData.h"

namespace shell {

namespace {

engine::Text& label(engine::Node& parent, std::string name, int size, bool bold) {
    engine::Node& n = parent.addChild(std::move(name));
    n.setAnchors({0, 0}, {1, 1});
    n.setSize({0, 0});
    auto& text = n.addComponent<engine::Text>();
    text.setFontSize(size);
    text.setBold(bold);
    // Presses go through the text to what lies under it, such as the close button.
    text.setRaycastTarget(false);
    return text;
}

}  // namespace

void PopupPrefab::build(engine::Node& root) {
    Parts parts;
    parts.fullPopup = &root.addComponent<engine::CanvasGroup>();

    // Added before the body, so it lies behind it and only catches presses that miss the body. Its
    // size is set through greyBGSize.
    engine::Node& grey = root.addChild("GreyBG");
    auto& greyImage = grey.addComponent<engine::Image>();
    greyImage.setColor({0, 0, 0, kGreyAlpha});
    parts.greyBG = &greyImage;

    engine::Node& body = root.addChild("PopupView");
    body.setSize({800, 400});
    auto& bodyImage = body.addComponent<engine::Image>();
    bodyImage.setColor({0.12f, 0.16f, 0.22f, 1});
    parts.popupBG = &bodyImage;
    parts.popupView = &body;

    engine::Node& tile = body.addChild("Tile");
    tile.setAnchors({0, 0}, {1, 1});
    tile.setSize({0, 0});
    auto& tileImage = tile.addComponent<engine::Image>();
    tileImage.setColor({1, 1, 1, 0.06f});
    tileImage.setRaycastTarget(false);
    parts.tile = &tileImage;

    engine::Node& header = body.addChild("Header");
    // Anchored along the top edge with its pivot there, so it follows the body's width less 5 (795
    // for a body of 800) and a greater height grows downwards.
    header.setAnchors({0, 1}, {1, 1});
    header.setPivot({0.5f, 1});
    header.setSize({-5, 100});
    auto& headerImage = header.addComponent<engine::Image>();
    headerImage.setColor({0.18f, 0.35f, 0.55f, 1});
    parts.popupHeader = &headerImage;
    parts.headerText = &label(header, "HeaderText", 50, false);
    parts.headerTextBold = &label(header, "HeaderTextBold", 50, true);
    parts.headerTextBold->node().setActive(false);

    engine::Node& close = body.addChild("CloseButton");
    // Anchored to the middle of the top edge, so x counts from the centre, as placeCloseButton
    // expects.
    close.setAnchors({0.5f, 1}, {0.5f, 1});
    close.setSize({60, 60});
    close.setLocalPosition({374, -26, 0});
    close.addComponent<engine::Image>().setColor({0.75f, 0.2f, 0.2f, 1});
    parts.closeButton = &close.addComponent<engine::Button>();
    label(close, "X", 36, true).setText("X");

    auto& frame = root.addComponent<PopupPrefab>(std::move(parts));
    // The local parts have been moved from by now, so the button is reached through the component.
    frame.parts_.closeButton->clicked.connect([&frame] { frame.clickedCloseButton(); });
    grey.addComponent<engine::PressHandler>().clicked.connect(
        [&frame](const engine::PointerEvent&) { frame.clickedOutside(); });
}

// Replaces all four listeners; an empty function removes the earlier one. A running animation
// keeps the callback it was started with.
void PopupPrefab::setCloseListeners(CommonData::GenericCallback outsideClickCallback,
                                    CommonData::GenericCallback closeButtonCallback,
                                    CommonData::GenericCallback animateOpenCallback,
                                    CommonData::GenericCallback animateCloseCallback) {
    outsideClickCallback_ = std::move(outsideClickCallback);
    closeButtonCallback_ = std::move(closeButtonCallback);
    animateOpenCallback_ = std::move(animateOpenCallback);
    animateCloseCallback_ = std::move(animateCloseCallback);
}

void PopupPrefab::setPopupChild(engine::Node& child) {
    engine::Node* body = popupView();
    if (!body)
        return;
    child.setParent(body, false);
    // Taking the header's index pushes the header up by one. In a fresh frame the tile is 0, the
    // header 1 and the close button 2; the child becomes 1, so header and close button still draw
    // over it. A later child goes above the earlier ones.
    if (engine::Node* header = headerNode())
        child.setSiblingIndex(header->siblingIndex());
}

void PopupPrefab::setPopupChildAboveHeader(engine::Node& child) {
    engine::Node* body = popupView();
    if (!body)
        return;
    child.setParent(body, false);
    // As last sibling the child also covers the close button where they overlap.
    child.setAsLastSibling();
}

void PopupPrefab::setPopupFullSize() {
    popupSize({float(GameData::TOTAL_SCREEN_WIDTH), float(GameData::TOTAL_SCREEN_HEIGHT)});
}

engine::Node* PopupPrefab::closeButtonNode() const {
    engine::Button* b = parts_.closeButton.get();
    return b ? &b->node() : nullptr;
}

engine::Node* PopupPrefab::greyBGNode() const {
    engine::Image* i = parts_.greyBG.get();
    return i ? &i->node() : nullptr;
}

engine::Node* PopupPrefab::headerNode() const {
    engine::Image* i = parts_.popupHeader.get();
    return i ? &i->node() : nullptr;
}

engine::Vec2 PopupPrefab::bodySize() const {
    engine::Node* body = popupView();
    return body ? body->sizeDelta() : engine::Vec2{};
}

void PopupPrefab::showPopupBG(bool on) {
    if (engine::Image* bg = parts_.popupBG.get())
        bg->setEnabled(on);
    if (engine::Image* tile = parts_.tile.get())
        tile->setEnabled(on);
}

// Both header texts are kept the same, so boldHeader can swap them without copying anything.
void PopupPrefab::headerText(const std::string& text) {
    if (engine::Text* t = parts_.headerText.get())
        t->setText(text);
    if (engine::Text* t = parts_.headerTextBold.get())
        t->setText(text);
}

void PopupPrefab::boldHeader(bool on) {
    if (engine::Text* t = parts_.headerTextBold.get())
        t->node().setActive(on);
    if (engine::Text* t = parts_.headerText.get())
        t->node().setActive(!on);
}

void PopupPrefab::headerFontSize(int32_t size) {
    if (engine::Text* t = parts_.headerText.get())
        t->setFontSize(size);
    if (engine::Text* t = parts_.headerTextBold.get())
        t->setFontSize(size);
}

void PopupPrefab::showGreyBG(bool on) {
    showGreyBG_ = on;
    engine::Image* grey = parts_.greyBG.get();
    if (!grey)
        return;
    if (on) {
        grey->setAlpha(kGreyAlpha);
        grey->node().setActive(true);
    } else if (greyBGClickClose_) {
        // Invisible, but still catching presses outside the body.
        grey->setAlpha(0);
        grey->node().setActive(true);
    } else {
        grey->node().setActive(false);
    }
}

void PopupPrefab::setGreyBGAlpha(float alpha) {
    if (engine::Image* grey = parts_.greyBG.get())
        grey->setAlpha(alpha);
}

void PopupPrefab::greyBGSize(engine::Vec2 size) {
    if (engine::Node* grey = greyBGNode())
        grey->setSize(size);
}

void PopupPrefab::showHeader(bool on) {
    if (engine::Node* header = headerNode())
        header->setActive(on);
}

// Only stores the choice. The dimmer changes at the next showGreyBG call, so set this before it.
void PopupPrefab::greyBGClickClose(bool on) {
    greyBGClickClose_ = on;
}

void PopupPrefab::closeBtnPlace(CloseButtonPlace place) {
    closeBtnPlace_ = place;
    placeCloseButton();
}

void PopupPrefab::placeCloseButton() {
    engine::Node* close = closeButtonNode();
    if (!close)
        return;
    // With a closeButtonDelta of 26, a body 800 wide puts the button at 374 on the right or -374
    // on the left.
    const float x = bodySize().x / 2 - float(closeButtonDelta);
    engine::Vec3 p = close->localPosition();
    engine::Vec3 s = close->localScale();
    const bool left = closeBtnPlace_ == CloseButtonPlace::LEFT;
    p.x = left ? -x : x;
    // The left side mirrors the picture. Taking the absolute value first keeps repeated calls from
    // flipping it back.
    s.x = left ? -std::abs(s.x) : std::abs(s.x);
    close->setLocalPosition(p);
    close->setLocalScale(s);
}

void PopupPrefab::popupSize(engine::Vec2 size) {
    if (engine::Node* body = popupView())
        body->setSize(size);
    // The body's edge has moved, so the button must follow. The rest position is not worked out
    // again here; call popupPlace after a size change.
    placeCloseButton();
    tileRepeat_ = {size.x / kTileWidth, size.y / kTileHeight};
}

void PopupPrefab::headerHeight(int32_t height) {
    if (engine::Node* header = headerNode())
        header->setSize({-5, float(height)});
}

void PopupPrefab::showCloseButton(bool on) {
    if (engine::Node* close = closeButtonNode())
        close->setActive(on);
}

void PopupPrefab::popupPlace(PopupPlace place) {
    popupPlace_ = place;
    const engine::Vec2 size = bodySize();
    const float w = size.x, h = size.y;
    // These are positions of the body's centre. With LEFT_END at -640, a width of 400 and a left
    // padding of 20, left is 200 - 640 + 20 = -420, which puts the left edge at -620, 20 inside
    // the screen's end.
    const float left = w / 2 + float(GameData::LEFT_END) + float(paddingLeft_);
    const float right = float(GameData::RIGHT_END) - w / 2 - float(paddingRight_);
    const float top = float(GameData::TOP_END) - h / 2 - float(paddingTop_);
    const float bottom = h / 2 + float(GameData::BOTTOM_END) + float(paddingBottom_);
    engine::Vec2 p;
    switch (place) {
        case PopupPlace::CENTER:
            // Here the paddings only shift the centre by their difference: left 30 against right
            // 10 moves the body 20 to the right.
            p = {float(paddingLeft_ - paddingRight_), float(paddingBottom_ - paddingTop_)};
            break;
        case PopupPlace::LEFT:
            p = {left, 0};
            break;
        case PopupPlace::RIGHT:
            p = {right, 0};
            break;
        case PopupPlace::TOP:
            p = {0, top};
            break;
        case PopupPlace::BOTTOM:
            p = {0, bottom};
            break;
        case PopupPlace::BOTTOM_LEFT:
            p = {left, bottom};
            break;
        case PopupPlace::TOP_LEFT:
            p = {left, top};
            break;
        case PopupPlace::TOP_RIGHT:
            p = {right, top};
            break;
        case PopupPlace::BOTTOM_RIGHT:
            p = {right, bottom};
            break;
    }
    // Kept because the point animations move the body away and need the place to come back to.
    basePosition_ = p;
    if (engine::Node* body = popupView()) {
        body->setLocalPosition({p.x, p.y, 0});
        body->setLocalScale(1);
    }
    if (engine::CanvasGroup* group = fullPopup())
        group->setAlpha(1);
}

void PopupPrefab::stopAnimation() {
    // Cleared before the kill, because killing calls the finish handler. That handler then finds
    // another id and does nothing, so a stopped animation neither applies its final pose nor calls
    // its listener.
    activeAnimation_ = 0;
    animation_.kill();
}

// Starts a sequence as the current animation. Callers stop the previous one first. The handler is
// tied to both completion and kill, so an animation killed from elsewhere still reaches its final
// pose and calls its listener; the id lets only the first of these through.
void PopupPrefab::run(engine::SequenceHandle sequence, std::function<void()> endState,
                      const CommonData::GenericCallback& done) {
    const uint64_t id = ++lastAnimation_;
    activeAnimation_ = id;
    auto finish = [this, id, endState = std::move(endState), done] {
        if (activeAnimation_ != id)
            return;
        // Cleared before the calls below: showAtRest stops the animation again, which may re-enter
        // this handler, and the listener may start a new animation whose id must stay.
        activeAnimation_ = 0;
        endState();
        if (done)
            done();
    };
    sequence.setGroup(kTweenGroup).setTarget(this).onComplete(finish).onKill(finish);
    animation_ = sequence;
}

// The open pose: full size, full alpha, at the rest position. It stops the animation first, so no
// tween can overwrite these values afterwards.
void PopupPrefab::showAtRest() {
    stopAnimation();
    if (engine::Node* body = popupView()) {
        body->setLocalPosition({basePosition_.x, basePosition_.y, 0});
        body->setLocalScale(1);
    }
    if (engine::CanvasGroup* group = fullPopup())
        group->setAlpha(1);
}

void PopupPrefab::bubbleOpen() {
    engine::Node* body = popupView();
    engine::CanvasGroup* group = fullPopup();
    stopAnimation();
    if (!body || !group) {
        // Without a body or group there is nothing to animate, but the listener still runs, so a
        // caller waiting for the opening goes on.
        if (animateOpenCallback_)
            animateOpenCallback_();
        return;
    }
    group->setAlpha(1);
    body->setLocalScale(0.9f);
    auto& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq.append(tweens.scale(*body, 1.0f, 0.6f).setEase(engine::Ease::OutElastic));
    run(
        seq, [this] { showAtRest(); }, animateOpenCallback_);
}

void PopupPrefab::openFromPoint(float x, float y, float w, float h, float duration) {
    engine::Node* body = popupView();
    engine::CanvasGroup* group = fullPopup();
    stopAnimation();
    const engine::Vec2 size = bodySize();
    // The size is divided by below, so an empty body is shown at rest at once instead.
    if (!body || !group || size.x <= 0 || size.y <= 0) {
        showAtRest();
        if (animateOpenCallback_)
            animateOpenCallback_();
        return;
    }
    body->setLocalPosition({x, y, 0});
    // Scales the body to the size of the starting area: a body of 800 by 400 opened from 80 by 40
    // starts at 0.1 on both axes.
    body->setLocalScale({w / size.x, h / size.y, 1});
    group->setAlpha(0.5f);
    auto& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq.join(tweens.fade(static_cast<engine::AlphaTarget&>(*group), 1.0f, duration));
    seq.join(tweens.moveLocal(*body, {basePosition_.x, basePosition_.y, 0}, duration).setSnapping(true));
    seq.join(tweens.scale(*body, 1.0f, duration));
    run(
        seq, [this] { showAtRest(); }, animateOpenCallback_);
}

void PopupPrefab::fadeClose() {
    engine::Node* body = popupView();
    engine::CanvasGroup* group = fullPopup();
    stopAnimation();
    // Shared by the animated and the immediate path, so both leave the body at half scale and
    // fully transparent. The opening methods set both values again.
    auto end = [this] {
        if (engine::Node* b = popupView())
            b->setLocalScale(0.5f);
        if (engine::CanvasGroup* g = fullPopup())
            g->setAlpha(0);
    };
    if (!body || !group) {
        end();
        if (animateCloseCallback_)
            animateCloseCallback_();
        return;
    }
    body->setLocalScale(1);
    group->setAlpha(1);
    auto& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq.join(tweens.scale(*body, 0.5f, 0.1f));
    seq.join(tweens.fade(static_cast<engine::AlphaTarget&>(*group), 0.0f, 0.1f));
    run(seq, end, animateCloseCallback_);
}

void PopupPrefab::closeToPoint(float x, float y, float w, float h, float duration) {
    engine::Node* body = popupView();
    engine::CanvasGroup* group = fullPopup();
    const engine::Vec2 size = bodySize();
    if (!body || !group || size.x <= 0 || size.y <= 0) {
        // This also calls the close listener, so the caller hears of the close on this path too.
        hideWithoutAnim();
        return;
    }
    stopAnimation();
    const engine::Vec3 goalScale{w / size.x, h / size.y, 1};
    // Starts from the open pose, even if an opening was cut off halfway.
    body->setLocalPosition({basePosition_.x, basePosition_.y, 0});
    body->setLocalScale(1);
    group->setAlpha(1);
    auto& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq.join(tweens.fade(static_cast<engine::AlphaTarget&>(*group), 0.5f, duration));
    seq.join(tweens.moveLocal(*body, {x, y, 0}, duration).setSnapping(true));
    seq.join(tweens.scale(*body, goalScale, duration));
    // Sets the goal values outright, since a sequence killed midway leaves the body between the
    // two poses. Alpha ends at a half, so the frame is not invisible after this close.
    auto end = [this, x, y, goalScale] {
        if (engine::Node* b = popupView()) {
            b->setLocalPosition({x, y, 0});
            b->setLocalScale(goalScale);
        }
        if (engine::CanvasGroup* g = fullPopup())
            g->setAlpha(0.5f);
    };
    run(seq, end, animateCloseCallback_);
}

void PopupPrefab::hideWithoutAnim() {
    stopAnimation();
    if (engine::Node* body = popupView())
        body->setLocalScale(0.5f);
    if (engine::CanvasGroup* group = fullPopup())
        group->setAlpha(0);
    // Runs before this method returns, unlike the listener of an animated close.
    if (animateCloseCallback_)
        animateCloseCallback_();
}

void PopupPrefab::clickedCloseButton() {
    // The popup's close path plays the click sound.
    if (closeButtonCallback_)
        closeButtonCallback_();
}

// Runs for a press on the dimmer whatever greyBGClickClose_ says; the listener decides whether it
// closes anything.
void PopupPrefab::clickedOutside() {
    if (outsideClickCallback_)
        outsideClickCallback_();
}

}  // namespace shell
