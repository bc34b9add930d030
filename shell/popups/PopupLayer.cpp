/*
 * Builds the popup canvas that outlives scene loads, and runs the busy cursor on it. Each switch
 * of the cursor begins a fresh wait; update adds up frame time until the answer budget is used up,
 * then takes the cursor away and shows a toast. A platform wait holds that count still. Parts are
 * looked up through references that may be empty, so a missing part is skipped.
 */
#include "shell/popups/PopupLayer.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/LoadingCircleAnimScript.h"
#include "shell/popups/SwitchGameBg.h"
#include "shell/popups/ToastMessageScript.h"

namespace shell {

namespace {

engine::Node& stretched(engine::Node& parent, std::string name) {
    engine::Node& n = parent.addChild(std::move(name));
    // Anchors on opposite corners with no extra size make the node fill its parent and follow its
    // size.
    n.setAnchors({0, 0}, {1, 1});
    n.setSize({0, 0});
    return n;
}

}  // namespace

PopupLayer& PopupLayer::create(engine::Engine& engine) {
    engine::Node& canvas = engine.createRoot("PopupCanvas");
    canvas.keepAcrossScenes();
    canvas.setSize(engine.designSize());
    Parts parts;
    parts.canvas = &canvas;
    parts.layer1 = &stretched(canvas, "Layer1");
    parts.layer2 = &stretched(canvas, "Layer2");
    parts.layer3 = &stretched(canvas, "Layer3");

    engine::Node& assetLoading = stretched(canvas, "AssetLoadingLayer");
    assetLoading.setActive(false);
    parts.assetLoadingLayer = &assetLoading;

    engine::Node& switchGame = stretched(canvas, "SwitchGameLoading");
    switchGame.setActive(false);
    SwitchGameBg::build(switchGame);
    parts.switchGameObj = &switchGame;

    // Made after the layers, so it is drawn over them. Its image takes the presses; the text and
    // spinner refuse them. Its size is set in awake.
    engine::Node& busy = canvas.addChild("BusyCursor");
    busy.addComponent<engine::Image>().setColor({0, 0, 0, 0.4f});
    busy.setActive(false);
    parts.busyCursorLayer = &busy;
    engine::Node& busyText = busy.addChild("BusyText");
    busyText.setSize({900, 80});
    busyText.setLocalPosition({0, -120, 0});
    auto& text = busyText.addComponent<engine::Text>();
    text.setFontSize(36);
    text.setRaycastTarget(false);
    parts.busyText = &text;
    engine::Node& spinner = busy.addChild("BusySpinner");
    spinner.setSize({kSpinnerSize, kSpinnerSize});
    spinner.addComponent<engine::Image>().setRaycastTarget(false);
    spinner.addComponent<LoadingCircleAnimScript>();
    parts.busySpinner = &spinner;

    return canvas.addComponent<PopupLayer>(std::move(parts));
}

void PopupLayer::awake() {
    instance_ = this;
    if (engine::Node* busy = parts_.busyCursorLayer.get())
        busy->setSize({kBusyCursorWidth, kBusyCursorHeight});
}

void PopupLayer::onDestroy() {
    // A newer layer may already have put itself here in awake, and must not be cleared by the
    // older one going away.
    if (instance_.get() == this)
        instance_.reset();
}

engine::Node* PopupLayer::layer(int number) const {
    switch (number) {
        case 1:
            return layer1();
        case 2:
            return layer2();
        default:
            return layer3();
    }
}

void PopupLayer::enableBusyCursor(bool on) {
    engine::Node* busy = parts_.busyCursorLayer.get();
    if (!busy)
        return;
    if (on)
        busy->setAsLastSibling();
    // The text is emptied on each call, so setBusyMessage has to come after this one.
    if (engine::Text* text = parts_.busyText.get()) {
        text->setText("");
        text->node().setActive(on);
    }
    // The ring's picture comes with the common bundle; before it, no plain square turns there.
    if (engine::Node* spinner = parts_.busySpinner.get()) {
        engine::Image* image = spinner->getComponent<engine::Image>();
        spinner->setActive(on && image && Art::show(*image, "BusySpinner"));
    }
    // A repeated call while the cursor is up gives the newest request the whole budget. It also
    // ends a platform wait, so waitForPlatform(true) must follow enableBusyCursor(true).
    busyFor_ = 0;
    waitsForPlatform_ = false;
    busy->setActive(on);
}

void PopupLayer::waitForPlatform(bool on) {
    // Only the end of a real platform wait restarts the count; a stray off call leaves the
    // server's time running.
    if (waitsForPlatform_ && !on)
        busyFor_ = 0;
    waitsForPlatform_ = on && hasBusyCursor();
}

void PopupLayer::update(float dt) {
    if (!hasBusyCursor() || waitsForPlatform_ || answerBudget_ <= 0)
        return;
    busyFor_ += dt;
    // With a budget of 15 and frames of 0.5 seconds, the 30th frame reaches 15 and ends the wait.
    if (busyFor_ < answerBudget_)
        return;
    enableBusyCursor(false);
    if (ToastMessageScript* toast = ToastMessageScript::Instance())
        toast->show(kNoAnswerToast);
}

bool PopupLayer::hasBusyCursor() const {
    const engine::Node* busy = parts_.busyCursorLayer.get();
    return busy && busy->activeSelf();
}

std::string PopupLayer::BusyMessage() const {
    const engine::Text* text = parts_.busyText.get();
    return text ? text->text() : std::string();
}

void PopupLayer::setBusyMessage(std::string message) {
    if (engine::Text* text = parts_.busyText.get())
        text->setText(std::move(message));
}

void PopupLayer::enableAssetLoading(bool on) {
    if (engine::Node* layer = parts_.assetLoadingLayer.get())
        layer->setActive(on);
}

bool PopupLayer::isAssetLoadingShown() const {
    const engine::Node* layer = parts_.assetLoadingLayer.get();
    return layer && layer->activeSelf();
}

}  // namespace shell
