/*
 * Draws the stake controls of bets rummy beside the table: the stake with its raise and lower
 * arrows, two panels that take turns showing the cost of a drop and of a loss, and the hint, stake
 * and raise bubbles. create builds everything hidden, and the first setActive(true) places it and
 * reads the hint limit. Arrow taps go out through onRaise and onLower, and the new stake comes
 * back through updateChips, which stores it in RummyGameData for the loss amount. Slides, fades
 * and the lower arrow's wait are tweens targeted at the view, so onResume can kill them together
 * and put the end state in place. Timers are named, so that a restart replaces the pending one.
 */
#include "games/rummy/views/ExtreamHighStakes.h"

#include <array>

#include "engine/AmountMath.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/rummy/RummyGameData.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/ClosePopup.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/model/NameText.h"

namespace rummy {

namespace {
using LS = shell::LocalStorageUtility;
using shell::NameConstants;
using shell::WidgetBuilder;

// The alpha of an arrow's colour doubles as its state: lit() counts more than 0.9 as enabled, so
// kDimmed at 0.5 and kTransparent at 0 both read as disabled. Raising kDimmed above 0.9 would make
// a dimmed arrow count as enabled.
constexpr engine::Color kFull{1, 1, 1, 1};
constexpr engine::Color kTransparent{1, 1, 1, 0};
constexpr engine::Color kDimmed{1, 1, 1, 0.5f};
constexpr engine::Color kBgEnabled{0.12f, 0.42f, 0.24f, 1};
constexpr engine::Color kBgDisabled{0.22f, 0.24f, 0.28f, 1};
constexpr engine::Color kBubble{0.98f, 0.93f, 0.70f, 1};
// The four frames of the raise animation, as tints of one picture.
constexpr std::array<engine::Color, 4> kRaiseFrames{
    {{1, 0.85f, 0.2f, 1}, {1, 0.65f, 0.1f, 1}, {1, 0.45f, 0.1f, 1}, {1, 0.65f, 0.1f, 1}}};
// Four frames of a quarter second make a cycle of about one second.
constexpr float kFrameDuration = 0.25f;
// The panels stand above the stake view's header, clear of the chat button below the stake view
// and of the deck at its right.
constexpr float kPanelsY = 125;
constexpr engine::Color kPanelInk{0.15f, 0.12f, 0.05f, 1};
// Scheduler keys, one per timer of this view; sharing a name would let one bubble cancel another's
// timer.
constexpr const char* kSwap = "HsSwapNextInfo";
constexpr const char* kNujHide = "HsNujHide";
constexpr const char* kNujTexts = "HsNujTexts";
constexpr const char* kStakeInfoClose = "HsStakeInfoClose";
constexpr const char* kAnnouncementClose = "HsAnnouncementClose";

std::string shortAmount(int64_t value) {
    return shell::ConversionUtility::getNormalizedNumber(value, 2, 4);
}

// The counting labels show the whole amount.
std::string wholeAmount(int64_t value) {
    // The cast to double is exact for amounts up to 2^53.
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value));
}

void track(const std::string& st2, const std::string& st3, const std::string& name,
           const std::string& value) {
    // The value tells who caused the event: "1" is sent from the tap handlers, "0" from timers and
    // automatic hints.
    shell::ControllerServices::instance().track({"BetRummy", st2, st3, name, value});
}

void play(const char* clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}

bool lit(const engine::Image* image) {
    // A missing image counts as not lit, so callers may pass what a Ref returned unchecked.
    return image && image->color().a > 0.9f;
}

// An arrow and its mark take the same colour.
void setArrowColor(engine::Image* arrow, engine::Color color) {
    if (!arrow)
        return;
    arrow->setColor(color);
    // The mark keeps its dark ink and takes over just the alpha, so that a transparent arrow hides
    // its sign too.
    if (engine::Node* mark = arrow->node().find("Label"))
        if (auto* text = mark->getComponent<engine::Text>())
            text->setColor({0.1f, 0.1f, 0.1f, color.a});
}

void setShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.get())
        n->setActive(shown);
}

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get())
        t->setText(value);
}
}  // namespace

ExtreamHighStakes& ExtreamHighStakes::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    // The component goes on first because build() hangs everything under the component's own node.
    ExtreamHighStakes& view = root.addComponent<ExtreamHighStakes>();
    view.build();
    root.setActive(false);
    return view;
}

void ExtreamHighStakes::build() {
    engine::Node& root = node();
    // Handlers capture this Ref by value and check it when they run, so a tap handled after the
    // view is gone does nothing.
    engine::Ref<ExtreamHighStakes> self(this);

    engine::Node& info = root.addChild("highStakeInfoGroup");
    parts_.info = &info;
    parts_.background = &WidgetBuilder::image(info, "imgMainBg", {0, 0}, {180, 100}, kBgDisabled);
    parts_.chips = &WidgetBuilder::text(info, "hsChipsLabel", {-25, 0}, {120, 44}, 30);
    parts_.glow = &WidgetBuilder::image(info, "upArrowGlow", {60, 24}, {56, 50}, {1, 0.9f, 0.3f, 0});
    parts_.glow->node().setActive(false);
    parts_.raiseAnimImage = &WidgetBuilder::image(info, "imgRaiseAnim", {60, 24}, {48, 44}, kRaiseFrames[0]);
    parts_.raiseAnim = &parts_.raiseAnimImage->node();
    parts_.raiseAnim->setActive(false);
    engine::Button& up = WidgetBuilder::button(info, "btnRaise", {60, 24}, {44, 40}, "+", kFull);
    parts_.upArrow = up.node().getComponent<engine::Image>();
    setArrowColor(parts_.upArrow.get(), kDimmed);
    engine::Button& down = WidgetBuilder::button(info, "btnDecrease", {60, -24}, {44, 40}, "-", kFull);
    parts_.downArrow = down.node().getComponent<engine::Image>();
    setArrowColor(parts_.downArrow.get(), kTransparent);
    // Takes the same place as the lower arrow; enableDownArrow shows one or the other.
    parts_.raiseBet = &WidgetBuilder::text(info, "txtRaiseBet", {60, -24}, {70, 40}, 16, "RAISE\nBET").node();
    // The tap is passed on even when the arrow is dimmed. The lit flag decides about the click
    // sound, and what to do with a raise that is not allowed is left to the onRaise handler.
    up.clicked.connect([self] {
        if (ExtreamHighStakes* s = self.get())
            s->buttonClicked("btnRaise", lit(s->parts_.upArrow.get()));
    });
    // Always wired: whether the lower arrow answers is the view's own state, which a resume
    // can restore (a handler added only when its show tween ends would stay missing).
    down.clicked.connect([self] {
        if (ExtreamHighStakes* s = self.get(); s && s->downClickable_)
            s->buttonClicked("btnDecrease", lit(s->parts_.downArrow.get()));
    });
    info.setActive(false);

    engine::Node& header = root.addChild("hsHeaderGroup");
    WidgetBuilder::text(header, "Caption", {0, 64}, {180, 28}, 18, "BET / POINT");
    parts_.header = &header;
    header.setActive(false);

    // Builds one of the two info panels. Both get the same position and a CanvasGroup of their
    // own, because swapNextInfo cross-fades them in place by alpha.
    auto panel = [&](const char* name, engine::Ref<engine::CanvasGroup>& fade) -> engine::Node& {
        engine::Node& group = root.addChild(name);
        group.setLocalPosition({0, kPanelsY, 0});
        fade = &group.addComponent<engine::CanvasGroup>();
        engine::Button& tap = WidgetBuilder::button(group, "Panel", {0, 0}, {180, 70}, "", kBubble);
        tap.clicked.connect([self] {
            if (ExtreamHighStakes* s = self.get())
                s->panelTapped();
        });
        group.setActive(false);
        return group;
    };
    // Dark ink on the light panel; amounts stay on one line, drawn smaller where one would not fit.
    auto label = [](engine::Node& group, const char* name, engine::Vec2 at, engine::Vec2 size, int font,
                    const std::string& value = "") -> engine::Text& {
        engine::Text& text = WidgetBuilder::text(group, name, at, size, font, value);
        text.setColor(kPanelInk);
        text.setShrinkToWidth(true);
        return text;
    };
    engine::Node& drop = panel("hsNewDropGroup", parts_.dropFade);
    label(drop, "Caption", {0, 18}, {170, 24}, 16, "NEXT DROP");
    parts_.dropChips = &label(drop, "hsNewDropChipsLabel", {0, -12}, {170, 32}, 24);
    parts_.dropGroup = &drop;
    // The score panel splits its lower line: the amount on the left and the points behind it on
    // the right.
    engine::Node& score = panel("hsNewScoreGroup", parts_.scoreFade);
    label(score, "Caption", {0, 18}, {170, 24}, 16, "IF YOU LOSE");
    parts_.scoreChips = &label(score, "hsNewScoreChipsLabel", {-42, -12}, {86, 32}, 24);
    parts_.scorePoints = &label(score, "hsNewScorePointsLabel", {43, -12}, {84, 32}, 20);
    parts_.scoreGroup = &score;

    // The overlay holder: the hint bubble, a seat's stake bubble and the raise announcement.
    engine::Node& nuj = root.addChild("BetRummyNuj");
    // The bubbles below are placed relative to this holder, so moving it moves all three.
    nuj.setLocalPosition({0, 19, 0});
    engine::Node& bubble = nuj.addChild("nujBubbleGroup");
    engine::Button& bubbleTap = WidgetBuilder::button(bubble, "Bubble", {240, -10}, {300, 90}, "", kBubble);
    bubbleTap.clicked.connect([self] {
        if (ExtreamHighStakes* s = self.get())
            track("Click", s->isNewDropNujShow_ ? "2" : "1", "BubbleNUJHide", "1");
    });
    parts_.nujTextOne = &WidgetBuilder::text(bubble, "nujTextOne", {240, -10}, {290, 80}, 18,
                                             "Raise the stake per point on your turn with the arrow.")
                             .node();
    parts_.nujTextTwo = &WidgetBuilder::text(bubble, "nujTextTwo", {240, -10}, {290, 80}, 18,
                                             "The stake went up: the panel shows what a drop or a loss "
                                             "costs now.")
                             .node();
    parts_.bubbleGroup = &bubble;
    bubble.setActive(false);

    engine::Node& stake = nuj.addChild("PlayerExtreamStakeInfo");
    stake.setLocalPosition({540, 60, 0});
    WidgetBuilder::image(stake, "Background", {0, 0}, {300, 110}, WidgetBuilder::kPanelColor);
    parts_.stakeName = &WidgetBuilder::text(stake, "txtPlayerName", {0, 34}, {280, 30}, 20);
    parts_.stakeCurrent = &WidgetBuilder::text(stake, "currentBet", {-70, -16}, {130, 40}, 24);
    parts_.stakeLatest = &WidgetBuilder::text(stake, "latestBet", {70, -16}, {130, 40}, 24);
    parts_.stakeInfo = &stake;
    stake.setActive(false);
    // The whole stake bubble is the button, so a tap on it closes it before its time.
    engine::Button& stakeTap = stake.addComponent<engine::Button>();
    stakeTap.clicked.connect([self] {
        if (ExtreamHighStakes* s = self.get()) {
            setShown(s->parts_.stakeInfo, false);
            track("Click", "", "BubbleStakeHide", "1");
        }
    });

    engine::Node& announce = nuj.addChild("GameAnnouncementPopup");
    // In the band between the header and the deck, clear of the deck, the pile and the seats.
    announce.setLocalPosition({540, 190, 0});
    WidgetBuilder::image(announce, "Background", {0, 0}, {420, 90}, WidgetBuilder::kPanelColor);
    parts_.announceName = &WidgetBuilder::text(announce, "txtPlayerName", {0, 22}, {400, 30}, 22);
    parts_.announceAmount = &WidgetBuilder::text(announce, "txtRaiseAmt", {0, -18}, {400, 36}, 26);
    parts_.announcement = &announce;
    // hideRaiseAnnouncement looks this component up and closes the announcement through it.
    announce.addComponent<shell::ClosePopup>();
    announce.setActive(false);
}

// ---------------------------------------------------------------- activation and frames

void ExtreamHighStakes::setActive(bool active) {
    node().setActive(active);
    // The node is active by now, and the placement runs just once, on the first activation.
    if (active && !started_)
        firstActivation();
}

bool ExtreamHighStakes::isActive() const {
    // Looks at the parents too: the view counts as inactive under a hidden parent even if it was
    // itself switched on.
    return node().activeInHierarchy();
}

void ExtreamHighStakes::firstActivation() {
    // Set at once, since a second run would take the already shifted panel position for the home
    // position.
    started_ = true;
    node().setLocalPosition({static_cast<float>(shell::GameData::LEFT_END) + 100, -19, 0});
    // The home x is read before placePanels moves the panels away. They are built at x = 0, so 0
    // is where they stand when shown and newDropXPOS_ - kPanelShift is where they wait.
    if (engine::Node* drop = parts_.dropGroup.get())
        newDropXPOS_ = drop->localPosition().x;
    placePanels(newDropXPOS_ - kPanelShift);
    // Without the features message the limit keeps its initial value.
    if (const auto ab = shell::GameData::instance().getSocketMessage<CommonMessage::ABFeatures>())
        maxNujShowCount_ = ab->rummyNUJPopup;
}

void ExtreamHighStakes::update(float dt) {
    if (!isAnimateUpArrow_)
        return;
    timeElapsed_ += dt;
    // The leftover time is dropped, so a frame lasts at least 0.25 s. With steps of 0.1 s the tint
    // changes on the third step, at 0.3 s, and counting starts again from 0.
    if (timeElapsed_ > kFrameDuration) {
        // The index keeps growing and the remainder wraps it: index 5 shows frame 1.
        if (engine::Image* image = parts_.raiseAnimImage.get())
            image->setColor(kRaiseFrames[static_cast<std::size_t>(nextFrameIndex_) % kRaiseFrames.size()]);
        timeElapsed_ = 0;
        ++nextFrameIndex_;
    }
}

bool ExtreamHighStakes::forPlayingSeat() const {
    // An unset amIPlaying counts as playing; when it is set, its answer decides.
    return RummyGameData::isBetsRummy() && (!amIPlaying || amIPlaying());
}

// ---------------------------------------------------------------- stake and arrows

void ExtreamHighStakes::showStakeView(bool show) {
    // Only showing needs a bets game; hiding works in any game, so the view can be cleared after a
    // game change.
    if (show && !RummyGameData::isBetsRummy())
        return;
    setShown(parts_.info, show);
    setShown(parts_.header, show);
}

// The second argument is ignored. The new stake is stored before anything is drawn, and the loss
// panel is not redrawn here: updateNewScore, called after this, multiplies by the new stake.
void ExtreamHighStakes::updateChips(int64_t chipValue, bool) {
    RummyGameData::Instance().myCurrentStake = chipValue;
    setText(parts_.chips, wholeAmount(chipValue));
    stopRaiseAnimation();
}

void ExtreamHighStakes::updateNewScore(int32_t score) {
    // Kept because the loss amount is worked out again when the stake changes: 30 points at a
    // stake of 200 give 6,000.
    currentScore_ = score;
    setText(parts_.scorePoints, std::to_string(score) + " pts");
    setText(parts_.scoreChips,
            shortAmount(engine::AmountMath::mul(currentScore_, RummyGameData::Instance().myCurrentStake)));
}

void ExtreamHighStakes::startRaiseAnimation() {
    setShown(parts_.raiseAnim, true);
    // The first tint change comes a full frame after the start, and the sequence begins at frame
    // 0.
    timeElapsed_ = 0;
    nextFrameIndex_ = 0;
    isAnimateUpArrow_ = true;
}

void ExtreamHighStakes::stopRaiseAnimation() {
    setShown(parts_.raiseAnim, false);
    timeElapsed_ = 0;
    nextFrameIndex_ = 0;
    isAnimateUpArrow_ = false;
}

void ExtreamHighStakes::enableUpArrow(bool enable) {
    // Stopping first makes a repeated enable restart the frames from the beginning.
    stopRaiseAnimation();
    if (enable)
        startRaiseAnimation();
    setArrowColor(parts_.upArrow.get(), enable ? kFull : kDimmed);
    if (engine::Image* bg = parts_.background.get())
        bg->setColor(enable ? kBgEnabled : kBgDisabled);
    // Enabling does not start the glow, which has its own call; disabling has to end it, because
    // the glow belongs to a lit arrow.
    if (!enable)
        playArrowGlowAnim(false);
}

bool ExtreamHighStakes::isUpArrowEnabled() const {
    return lit(parts_.upArrow.get());
}

void ExtreamHighStakes::enableDownArrow(bool enable) {
    engine::Image* down = parts_.downArrow.get();
    if (!down)
        return;
    // Hiding is immediate and clears the show flags, so that the next enable plays the show again.
    if (!enable) {
        setArrowColor(down, kTransparent);
        downClickable_ = false;
        isAnimationShow_ = false;
        animationShowOnMinMax_ = false;
        setShown(parts_.raiseBet, true);
        return;
    }
    setArrowColor(down, kFull);
    setShown(parts_.raiseBet, false);
    // Enabling an arrow that is already shown repaints it but does not start the wait over, so
    // taps are not held off a second time.
    if (isAnimationShow_)
        return;
    isAnimationShow_ = true;
    engine::Node& arrow = down->node();
    // The move ends where the arrow already stands, so it works as a delay before taps count. The
    // y is kept for onResume, which puts the arrow there if the tween is cut short.
    animateTo_ = arrow.localPosition().y;
    // True while the wait runs; onResume reads it to know that the completion below will not come.
    animationShowOnMinMax_ = true;
    engine::Ref<ExtreamHighStakes> self(this);
    // The show's colour tween goes to the colour the arrow already has: only its 0.8 s count.
    engine()
        .tweens()
        .moveLocal(arrow, {arrow.localPosition().x, animateTo_, 0}, kSlideSeconds)
        .setTarget(this)
        .onComplete([self] {
            if (ExtreamHighStakes* s = self.get()) {
                s->animationShowOnMinMax_ = false;
                s->downClickable_ = true;
            }
        });
}

void ExtreamHighStakes::playArrowGlowAnim(bool animate) {
    engine::Image* glow = parts_.glow.get();
    if (!glow)
        return;
    // This tween is targeted at the glow image and not at the view, so onResume's kill does not
    // reach it and it has to be ended here before a new one starts.
    engine().tweens().killTarget(glow);
    const engine::Image* up = parts_.upArrow.get();
    // Alpha "exactly 1" read with a tolerance: a colour that went through a tween may land a
    // rounding step short.
    const bool full = up && up->color().a > 0.999f;
    // The glow needs a fully lit arrow that is really on screen; in every other case it is
    // switched off, even when animate is true.
    if (full && animate && up->node().activeInHierarchy()) {
        glow->setColor(kFull);
        // Fades out and back in, one second each way, for 20 loops, so the glow does not pulse
        // forever.
        engine().tweens().color(*glow, kTransparent, 1).setLoops(20, engine::LoopType::Yoyo).setTarget(glow);
        glow->node().setActive(true);
    } else {
        glow->node().setActive(false);
    }
}

void ExtreamHighStakes::buttonClicked(const std::string& buttonName, bool buttonEnabled) {
    if (buttonName == "btnRaise") {
        if (buttonEnabled)
            play(shell::AudioPlayer::HS_UP_BUTTON);
        playArrowGlowAnim(false);
        // A raise changes what a drop costs, so the drop panel is brought to the front before the
        // handler runs.
        bringBackNextDrop();
        if (onRaise)
            onRaise();
    } else if (buttonName == "btnDecrease") {
        if (buttonEnabled)
            play(shell::AudioPlayer::HS_UP_BUTTON);
        bringBackNextDrop();
        if (onLower)
            onLower();
    }
    // Computed after the handlers, so that a stake they changed is already in the amount.
    setText(parts_.scoreChips,
            shortAmount(engine::AmountMath::mul(currentScore_, RummyGameData::Instance().myCurrentStake)));
}

// ---------------------------------------------------------------- next-drop and next-score panels

engine::Vec3 ExtreamHighStakes::dropPosition() const {
    const engine::Node* drop = parts_.dropGroup.get();
    // A missing panel reads as x = 0, which showHSNextInfo takes as already in place, so it starts
    // no slide.
    return drop ? drop->localPosition() : engine::Vec3{};
}

void ExtreamHighStakes::placePanels(float x) {
    // Both panels move together to keep the cross-fade in one spot; each keeps its own y.
    for (const auto& group : {parts_.dropGroup, parts_.scoreGroup})
        if (engine::Node* g = group.get())
            g->setLocalPosition({x, g->localPosition().y, 0});
}

void ExtreamHighStakes::bringBackNextDrop() {
    // Acts only with the raise arrow lit and the panel exactly at home. A panel that is parked or
    // still sliding is left alone, since it is not the moment to show it.
    if (!isUpArrowEnabled() || dropPosition().x != newDropXPOS_)
        return;
    cancelSwapTimer();
    currentShownNextInfo_ = NEW_DROP;
    if (engine::CanvasGroup* score = parts_.scoreFade.get())
        score->setAlpha(0);
    setShown(parts_.scoreGroup, false);
    if (engine::CanvasGroup* drop = parts_.dropFade.get())
        drop->setAlpha(1);
    setShown(parts_.dropGroup, true);
    // Restarting the timer gives the drop panel a full kSwapSeconds before the next swap, however
    // far the old interval had run.
    startSwapTimer();
}

void ExtreamHighStakes::showNextButton(bool show, int64_t chipValue) {
    if (!show) {
        hideHSNextButton();
        return;
    }
    // A player who is not in the deal gets no cost panels, and any still showing are removed.
    if (amIPlaying && !amIPlaying()) {
        hideHSNextButton();
        return;
    }
    setShown(parts_.dropGroup, true);
    // Set before the slide, so that the first swap goes from the drop to the score.
    currentShownNextInfo_ = NEW_DROP;
    showHSNextInfo(chipValue);
}

void ExtreamHighStakes::showHSNextInfo(int64_t chipValue) {
    if (!forPlayingSeat())
        return;
    // Without a stake there is no drop cost to show.
    if (chipValue <= 0) {
        setShown(parts_.dropGroup, false);
        return;
    }
    // Written before the early return below, so a raise updates the amount on a panel that is
    // already out.
    setText(parts_.dropChips, shortAmount(engine::AmountMath::mul(chipValue, kDoubleDrop)));
    // An x of 0 or more means the panels are at home. The flag covers the slide in, when x is
    // still negative, and without it each update would start another slide.
    if (dropPosition().x >= 0 || isHsInfoAnimating_)
        return;
    // Stays set after the slide in ends. hideHSNextButton, the end of a slide out, or a resume
    // with the panels away clears it and allows the next slide.
    isHsInfoAnimating_ = true;
    for (const auto& group : {parts_.dropGroup, parts_.scoreGroup})
        if (engine::Node* g = group.get())
            engine()
                .tweens()
                .moveLocal(*g, {newDropXPOS_, g->localPosition().y, 0}, kSlideSeconds)
                .setTarget(this);
    if (engine::CanvasGroup* drop = parts_.dropFade.get())
        drop->setAlpha(1);
    setShown(parts_.dropGroup, true);
    if (engine::CanvasGroup* score = parts_.scoreFade.get())
        score->setAlpha(0);
    setShown(parts_.scoreGroup, false);
    startSwapTimer();
    // Says where the panels belong, not where they are now; onResume places them by it.
    isShowNextInfo_ = true;
    // Uses the amount passed in and not the stored stake, so both panels quote the same stake.
    setText(parts_.scoreChips, shortAmount(engine::AmountMath::mul(chipValue, currentScore_)));
}

void ExtreamHighStakes::startSwapTimer() {
    engine::Ref<ExtreamHighStakes> self(this);
    // Cancelled first so that two repeating timers cannot run side by side and swap twice as
    // often.
    engine().scheduler().cancel(*this, kSwap);
    engine().scheduler().invoke(*this, kSwap, kSwapSeconds, kSwapSeconds, [self] {
        if (ExtreamHighStakes* s = self.get())
            s->swapNextInfo();
    });
}

void ExtreamHighStakes::cancelSwapTimer() {
    engine().scheduler().cancel(*this, kSwap);
}

void ExtreamHighStakes::swapNextInfo() {
    engine::CanvasGroup* drop = parts_.dropFade.get();
    engine::CanvasGroup* score = parts_.scoreFade.get();
    // Without both fades there is nothing to cross-fade, so this is logged and the state stays as
    // it was.
    if (!drop || !score) {
        if (const auto& log = shell::ControllerServices::instance().writeLog)
            log("ExtreamHighStakes : swapNextInfo()\nthe panels are gone\n");
        return;
    }
    engine::TweenManager& tweens = engine().tweens();
    if (currentShownNextInfo_ == NEW_DROP) {
        currentShownNextInfo_ = NEW_SCORE;
        // Made invisible before it is activated, so it fades in instead of flashing at its old
        // alpha.
        score->setAlpha(0);
        setShown(parts_.scoreGroup, true);
        tweens.fade(*drop, 0, 0.5f).setTarget(this);
        // Starts 0.2 s after the other panel begins to fade, so the two overlap from 0.2 to 0.5 s
        // and the swap takes 0.7 s. The faded panel stays active at alpha 0.
        tweens.fade(*score, 1, 0.5f).setDelay(0.2f).setTarget(this);
    } else {
        currentShownNextInfo_ = NEW_DROP;
        setShown(parts_.dropGroup, true);
        tweens.fade(*drop, 1, 0.5f).setDelay(0.2f).setTarget(this);
        tweens.fade(*score, 0, 0.5f).setTarget(this);
    }
}

void ExtreamHighStakes::slideOutNextInfo() {
    // The score panel vanishes at once; just the drop panel slides out.
    setShown(parts_.scoreGroup, false);
    cancelSwapTimer();
    isShowNextInfo_ = false;
    hideHSNUJBubble();
    engine::Node* drop = parts_.dropGroup.get();
    if (!drop)
        return;
    // The target is one shift left of where the panel stands at the call, not of newDropXPOS_, so
    // the slide expects a panel at home. For a removal without a slide there is hideHSNextButton.
    engine::Ref<ExtreamHighStakes> self(this);
    engine()
        .tweens()
        .moveLocal(*drop, {drop->localPosition().x - kPanelShift, drop->localPosition().y, 0}, kSlideSeconds)
        .setTarget(this)
        .onComplete([self] {
            if (ExtreamHighStakes* s = self.get())
                s->isHsInfoAnimating_ = false;
        });
}

void ExtreamHighStakes::hideHSNextButton() {
    setShown(parts_.dropGroup, false);
    setShown(parts_.scoreGroup, false);
    cancelSwapTimer();
    // Parks both panels at once, without a tween, ready for the next slide in.
    placePanels(newDropXPOS_ - kPanelShift);
    isShowNextInfo_ = false;
    isHsInfoAnimating_ = false;
    hideHSNUJBubble();
}

void ExtreamHighStakes::panelTapped() {
    setShown(parts_.nujTextOne, false);
    setShown(parts_.nujTextTwo, false);
    // The player asked for it, so the hint skips the show limits; it sends no automatic event
    // because the tap is tracked on the next line.
    showHSNUJBubble(NUJ_NEXT_STAKE_BUBBLE, true, false);
    track("Click", "2", "BubbleNUJShow", "1");
}

// ---------------------------------------------------------------- hint bubbles

void ExtreamHighStakes::showHint(int bubbleType, bool show) {
    if (show)
        showHSNUJBubble(bubbleType, false, true);
    else
        hideHSNUJBubble();
}

void ExtreamHighStakes::showHSNUJBubble(int bubbleType, bool isShowNextNUJ, bool isSendAutoTracking) {
    if (!forPlayingSeat())
        return;
    bool shown = false;
    if (bubbleType == NUJ_HUD_BUBBLE) {
        // The count limits shows across sessions through local storage. With a limit of 3 and a
        // stored count of 2 the hint appears and 3 is stored; the next time 3 < 3 fails.
        const int32_t count = LS::getIntValue(NameConstants::HS_HUD_NUJ_SHOWN_COUNT);
        if (count < maxNujShowCount_ && !LS::getBooleanValue(NameConstants::HS_HUD_NUJ_SHOWN) &&
            !isNewDropNujShow_) {
            LS::storeLocally(NameConstants::HS_HUD_NUJ_SHOWN_COUNT, count + 1);
            // This view sets the flag and never clears it, so the hint is not repeated until the
            // flag is reset elsewhere.
            LS::storeLocally(NameConstants::HS_HUD_NUJ_SHOWN, true);
            setShown(parts_.bubbleGroup, true);
            setShown(parts_.nujTextOne, true);
            setShown(parts_.nujTextTwo, false);
            shown = true;
        }
    } else if (bubbleType == NUJ_NEXT_STAKE_BUBBLE) {
        const int32_t count = LS::getIntValue(NameConstants::HS_NEXT_NUJ_SHOWN_COUNT);
        const bool myTurn = isMyTurn && isMyTurn();
        // An automatic hint is refused at the count limit, when its own flag is set, or on the
        // player's turn once the stake hint has been shown. A tap on the panel skips all three,
        // but is still counted below.
        const bool refused =
            !isShowNextNUJ &&
            (count >= maxNujShowCount_ || LS::getBooleanValue(NameConstants::HS_NEXT_NUJ_SHOWN) ||
             (myTurn && LS::getBooleanValue(NameConstants::HS_HUD_NUJ_SHOWN)));
        if (!refused) {
            LS::storeLocally(NameConstants::HS_NEXT_NUJ_SHOWN_COUNT, count + 1);
            setShown(parts_.bubbleGroup, true);
            LS::storeLocally(NameConstants::HS_NEXT_NUJ_SHOWN, true);
            setShown(parts_.nujTextOne, false);
            setShown(parts_.nujTextTwo, true);
            // Keeps the stake hint from replacing this one while it is up, and makes the tracking
            // report bubble "2".
            isNewDropNujShow_ = true;
            shown = true;
        }
    }
    engine::Scheduler& scheduler = engine().scheduler();
    engine::Ref<ExtreamHighStakes> self(this);
    if (shown) {
        // Replaces the timer of an earlier hint, which would otherwise blank the new text too
        // soon.
        scheduler.cancel(*this, kNujTexts);
        scheduler.invoke(*this, kNujTexts, kNujTextSeconds, [self] {
            if (ExtreamHighStakes* s = self.get()) {
                setShown(s->parts_.nujTextOne, false);
                setShown(s->parts_.nujTextTwo, false);
            }
        });
        if (isSendAutoTracking)
            track("", std::to_string(bubbleType), "BubbleNUJShow", "0");
    }
    scheduler.invoke(*this, kNujHide, kNujShowSeconds, [self] {
        if (ExtreamHighStakes* s = self.get()) {
            // Tracked before hiding, because hiding clears the flag that tells which of the two
            // hints was up.
            s->trackHide();
            s->hideHSNUJBubble();
        }
    });
}

void ExtreamHighStakes::trackHide() {
    track("Click", isNewDropNujShow_ ? "2" : "1", "BubbleNUJHide", "0");
}

void ExtreamHighStakes::hideHSNUJBubble() {
    if (!parts_.bubbleGroup.get())
        return;
    setShown(parts_.bubbleGroup, false);
    engine().scheduler().cancel(*this, kNujHide);
    // Lets the stake hint show again and brings the tracking back to bubble "1".
    isNewDropNujShow_ = false;
}

// ---------------------------------------------------------------- bubbles over the table

std::string ExtreamHighStakes::shortName(const std::string& name) {
    // A name of 15 characters is shown whole; one of 16 is cut to its first 13.
    return table::NameText::characters(name) < 16 ? name : table::NameText::firstCharacters(name, 13);
}

void ExtreamHighStakes::hideTimed(const engine::Ref<engine::Node>& node, const std::string& name,
                                  float seconds, std::function<void()> after) {
    engine::Scheduler& scheduler = engine().scheduler();
    // A bubble shown again gets its full time instead of being closed by the earlier timer.
    scheduler.cancel(*this, name);
    // The timer keeps its own Ref, since the caller's reference need not outlive this call.
    engine::Ref<engine::Node> ref = node;
    scheduler.invoke(*this, name, seconds, [ref, after = std::move(after)] {
        setShown(ref, false);
        if (after)
            after();
    });
}

void ExtreamHighStakes::showPlayerStakeInfo(int64_t playerId, int seconds, int64_t currentBet,
                                            int64_t latestBet) {
    // Hidden while its texts change, then shown again with the new figures.
    setShown(parts_.stakeInfo, false);
    setText(parts_.stakeCurrent, wholeAmount(currentBet));
    setText(parts_.stakeLatest, wholeAmount(latestBet));
    // The name is looked up only for a positive id and when the table has supplied playerName.
    if (playerId > 0 && playerName)
        setText(parts_.stakeName, shortName(playerName(playerId)));
    hideTimed(parts_.stakeInfo, kStakeInfoClose, static_cast<float>(seconds),
              [] { track("Click", "", "BubbleStakeHide", "0"); });
    setShown(parts_.stakeInfo, true);
}

void ExtreamHighStakes::showRaiseAnnouncement(int64_t playerId, int seconds, int64_t raisedAmount) {
    // Closes an announcement still on screen and cancels its timer, so the new one stays for all
    // of its own seconds.
    hideRaiseAnnouncement();
    setText(parts_.announceAmount, "raised the stake to " + wholeAmount(raisedAmount) + "/pt");
    if (playerId > 0 && playerName)
        setText(parts_.announceName, shortName(playerName(playerId)));
    engine().scheduler().invoke(*this, kAnnouncementClose, static_cast<float>(seconds),
                                [this] { hideRaiseAnnouncement(); });
    setShown(parts_.announcement, true);
}

void ExtreamHighStakes::hideRaiseAnnouncement() {
    // Cancelled even when closed by hand, so that no old timer can close a later announcement.
    engine().scheduler().cancel(*this, kAnnouncementClose);
    if (engine::Node* announcement = parts_.announcement.get())
        if (auto* close = announcement->getComponent<shell::ClosePopup>())
            close->CloseButtonClicked();
}

// ---------------------------------------------------------------- back from the background

void ExtreamHighStakes::onResume() {
    // Ends the slides, fades and the arrow's wait in one go; the rest of this method puts in place
    // what their completions would have done.
    engine().tweens().killTarget(this);
    // Places the panels where they belong at once, instead of continuing a slide from the middle.
    placePanels(isShowNextInfo_ ? newDropXPOS_ : newDropXPOS_ - kPanelShift);
    // A slide out that was killed never reaches its completion, so the flag is cleared here; left
    // set, it would block the next slide in.
    if (!isShowNextInfo_)
        isHsInfoAnimating_ = false;
    if (parts_.raiseAnimImage.get() && isUpArrowEnabled()) {
        // Restarts the raise frames from the first one and repaints the arrow and its background.
        enableUpArrow(true);
        // A glow that was showing starts its pulse afresh from full brightness.
        if (const engine::Image* glow = parts_.glow.get(); glow && glow->node().activeSelf())
            playArrowGlowAnim(true);
    }
    if (animationShowOnMinMax_) {
        if (engine::Image* down = parts_.downArrow.get()) {
            engine::Node& arrow = down->node();
            // The y saved by enableDownArrow is the arrow's resting place.
            arrow.setLocalPosition({arrow.localPosition().x, animateTo_, 0});
            setArrowColor(down, kFull);
        }
        animationShowOnMinMax_ = false;
        // The show was cut short: the arrow is back in place and answers as it would have.
        downClickable_ = true;
    }
}

}  // namespace rummy
