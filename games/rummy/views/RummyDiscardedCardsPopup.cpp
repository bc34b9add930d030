/*
 * Draws the open pile as eight text lines, two per suit, on a panel whose width follows the
 * longest line. build makes the nodes once and hands them to the component as Parts. Opening and
 * later refreshes read the pile again through openPile and store the new width with resizePopup.
 * The slides take their distance from that stored width, so an opening refreshes the text before
 * it places the panel. Closing is finished by the end of the slide out, which calls
 * onCloseComplete.
 */
#include "games/rummy/views/RummyDiscardedCardsPopup.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kPanel{0.08f, 0.10f, 0.14f, 0.94f};
constexpr engine::Color kRed{0.95f, 0.25f, 0.25f, 1};
constexpr float kLineHeight = 34;
constexpr float kTextLeft = 60;
constexpr const char* kSuitSymbols[] = {"\u2660", "\u2666", "\u2665", "\u2663"};
// The renderer's glyphs are about 0.6 of the font size wide.
constexpr float kGlyphWidth = 0.6f;

// A line's width as drawn.
float preferredWidth(const std::string& text) {
    // An estimate from the string's length, without asking the renderer: a length of 10 gives 10 *
    // 0.6 * 24 = 144 units.
    return static_cast<float>(text.size()) * kGlyphWidth * RummyDiscardedCardsPopup::FONT_SIZE;
}

void play(const char* clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}
}  // namespace

RummyDiscardedCardsPopup& RummyDiscardedCardsPopup::build(engine::Node& root) {
    Parts p;
    engine::Node& masker = root.addChild("masker");
    masker.setLocalPosition({BASE_MASK_POSITION, 0, 0});
    masker.setSize({BASE_WIDTH, HEIGHT});
    p.masker = &masker;
    engine::Image& panel = WidgetBuilder::image(root, "displayBG", {0, 0}, {BASE_WIDTH, HEIGHT}, kPanel);
    p.displayBG = &panel.node();
    for (std::size_t i = 0; i < LINE_NAMES.size(); ++i) {
        // The first line stands at 150 - 26 = 124 and each next one 34 lower, so the eighth is at
        // -114, still inside the panel's lower edge at -150.
        const float y = HEIGHT / 2 - 26 - kLineHeight * static_cast<float>(i);
        const bool red = i >= 2 && i < 6;
        engine::Text& suit = WidgetBuilder::text(panel.node(), std::string(LINE_NAMES[i]) + "Suit", {0, y},
                                                 {40, kLineHeight}, FONT_SIZE, kSuitSymbols[i / 2]);
        suit.node().setAnchors({0, 0.5f}, {0, 0.5f});
        suit.node().setLocalPosition({30, y, 0});
        engine::Text& line =
            WidgetBuilder::text(panel.node(), LINE_NAMES[i], {0, y}, {0, kLineHeight}, FONT_SIZE);
        line.setAlignment(engine::Text::Align::MiddleLeft);
        line.node().setAnchors({0, 0.5f}, {1, 0.5f});
        line.node().setPivot({0, 0.5f});
        line.node().setLocalPosition({kTextLeft, y, 0});
        if (red) {
            suit.setColor(kRed);
            line.setColor(kRed);
        }
        p.lines[i] = &line;
    }
    auto& popup = root.addComponent<RummyDiscardedCardsPopup>(p);
    popup.isShowHeader(false);
    popup.isShowPopupBG(false);
    popup.isShowClose(false);
    popup.setGreyBGAlpha(0);
    popup.resizePopup(BASE_WIDTH, HEIGHT);
    return popup;
}

// Reuses the popup already under the layer, so repeated calls do not stack up copies. A new root
// is set inactive before anything is built on it.
RummyDiscardedCardsPopup& RummyDiscardedCardsPopup::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* popup = existing->getComponent<RummyDiscardedCardsPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

void RummyDiscardedCardsPopup::awake() {
    instance_ = this;
    BasePopup::awake();
}

void RummyDiscardedCardsPopup::onDestroy() {
    // Cleared only when it still points here: a second popup that woke later has taken the place
    // and must keep it when this one goes.
    if (instance_.get() == this)
        instance_ = {};
    BasePopup::onDestroy();
}

void RummyDiscardedCardsPopup::refreshDiscardedCards() {
    if (!isShown())
        return;
    const DiscardedCardLines lines =
        DiscardedCardLines::fromPile(openPile ? openPile() : std::vector<std::string>{});
    maxWidth_ = 0;
    for (std::size_t i = 0; i < parts_.lines.size(); ++i) {
        const std::string text = lines.text(i);
        if (engine::Text* t = parts_.lines[i].get())
            t->setText(text);
        maxWidth_ = std::max(maxWidth_, preferredWidth(text));
    }
    // BASE_WIDTH is the room beside the text, so a longest line of 144 makes the panel 264 wide,
    // and an empty pile's blank lines would leave it at 120.
    const float width = maxWidth_ + BASE_WIDTH;
    for (engine::Node* n : {parts_.displayBG.get(), parts_.masker.get()})
        if (n)
            n->setSize({width, HEIGHT});
    resizePopup(width, HEIGHT);
}

void RummyDiscardedCardsPopup::startPopupOpen() {
    // The panel's own slide replaces the frame's opening.
    if (shell::PopupPrefab* frame = popupPrefab())
        frame->showAtRest();
    // Must come before panelWidth is read below, because the refresh sets the width that the start
    // places and the duration depend on.
    refreshDiscardedCards();
    play(shell::AudioPlayer::OPEN_CARD_DISPLAY_ON);
    const float width = panelWidth();
    // Mask and panel start one panel width from their resting places, on opposite sides. At width
    // 264 the mask runs from 476 to 212 while the panel runs from -264 to 0.
    if (engine::Node* mask = parts_.masker.get())
        mask->setLocalPosition({width + BASE_MASK_POSITION, 0, 0});
    if (engine::Node* panel = parts_.displayBG.get())
        panel->setLocalPosition({-width, 0, 0});
    // Keeps the speed the same for every width: 424 units take 0.5 seconds, so 264 units take
    // about 0.31.
    slide(true, width * ANIMATE_DURATION / ACTUAL_WIDTH);
}

void RummyDiscardedCardsPopup::hidePopup() {
    if (!isShown() || isClosing())
        return;
    play(shell::AudioPlayer::OPEN_CARD_DISPLAY_OFF);
    slide(false, 0.01f);
}

void RummyDiscardedCardsPopup::slide(bool in, float seconds) {
    engine::Node* panel = parts_.displayBG.get();
    engine::Node* mask = parts_.masker.get();
    if (!panel)
        return;
    auto& tweens = engine().tweens();
    // Running slides are dropped first, so a close during the opening does not compete with it for
    // the same position.
    tweens.killTarget(panel);
    const float width = panelWidth();
    if (mask) {
        tweens.killTarget(mask);
        tweens.moveLocalX(*mask, in ? BASE_MASK_POSITION : width + BASE_MASK_POSITION, seconds)
            .setTarget(mask);
    }
    auto move = tweens.moveLocalX(*panel, in ? 0 : -width, seconds).setTarget(panel);
    if (!in) {
        // The tween can outlast the popup, so the callback holds a Ref and checks it instead of
        // capturing this.
        engine::Ref<RummyDiscardedCardsPopup> self(this);
        move.onComplete([self] {
            if (RummyDiscardedCardsPopup* popup = self.get())
                popup->onCloseComplete();
        });
    }
}

}  // namespace rummy
