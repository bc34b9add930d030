/*
 * Builds one calendar tile from coloured images and texts, then switches its pieces on and off to
 * show a state. build makes the nodes and hands them over as Parts; setData resets the tile and
 * has to come before the other calls, because they read the stored bonus and last-day flag. The
 * play methods then move the tile from today to collected, or from coming to highlighted. Tweens
 * are registered under the image or node they change, and killTweens relies on that to stop them
 * when new data arrives.
 */
#include "store/promotions/ReturningBonusDayItem.h"

#include "store/promotions/Wiggle.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/ConversionUtility.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kTile{0.20f, 0.28f, 0.50f, 1};
constexpr engine::Color kLastTile{0.45f, 0.20f, 0.55f, 1};
constexpr engine::Color kGlow{1.0f, 0.85f, 0.30f, 1};
constexpr engine::Color kPast{0.05f, 0.05f, 0.08f, 0.55f};
constexpr engine::Color kFuture{0.10f, 0.10f, 0.12f, 0.35f};
constexpr engine::Color kTick{0.25f, 0.80f, 0.35f, 1};
constexpr engine::Color kTag{0.85f, 0.20f, 0.25f, 1};
constexpr engine::Color kDullTag{0.40f, 0.40f, 0.45f, 1};
constexpr engine::Color kChips{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kBox{0.90f, 0.30f, 0.50f, 1};
constexpr engine::Color kRays{1.0f, 0.95f, 0.60f, 1};
constexpr const char* kStarTrigger = "staranimationtrigger";

std::string shortChips(int64_t value) {
    return shell::ConversionUtility::getNormalizedNumber(value, 2, 4);
}

// An empty reference is skipped, so callers need no null check of their own.
void shown(const engine::Ref<engine::Node>& node, bool on) {
    if (engine::Node* n = node.get())
        n->setActive(on);
}
// Goes through the node that carries the widget, since the active flag belongs to the node and not
// to the component.
template <class T>
void shownOf(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.get())
        w->node().setActive(on);
}

}  // namespace

// Creates the pieces without choosing among them, so setData must follow before the tile shows one
// consistent state.
ReturningBonusDayItem& ReturningBonusDayItem::build(engine::Node& parent, const std::string& name,
                                                    engine::Vec2 at) {
    engine::Node& root = parent.addChild(name);
    root.setSize({130, 190});
    root.setLocalPosition({at.x, at.y, 0});
    Parts p;
    p.rayeffect = &WidgetBuilder::image(root, "Rays", {0, 0}, {170, 170}, kRays);
    // At 146 by 206 the glow reaches 8 units past each edge of the 130 by 190 tile, which leaves a
    // rim to be seen around the background.
    p.dayItemGlowImg = &WidgetBuilder::image(root, "Glow", {0, 0}, {146, 206}, kGlow);
    p.backGround = &WidgetBuilder::image(root, "Background", {0, 0}, {130, 190}, kTile).node();
    p.bgWithOutChipBg =
        &WidgetBuilder::image(root, "LastDayBackground", {0, 0}, {130, 190}, kLastTile).node();
    engine::Node& stacks = root.addChild("ChipStacks");
    for (std::size_t i = 0; i < kChipStacks; ++i) {
        // Heights run from 16 for the first stack to 52 for the seventh. They share one centre, so
        // setData shows at most one of them.
        const float h = 16.0f + 6.0f * static_cast<float>(i);
        p.chipStacks.emplace_back(
            &WidgetBuilder::image(stacks, "Stack" + std::to_string(i + 1), {0, 0}, {56, h}, kChips).node());
    }
    p.futureDayCount = &WidgetBuilder::text(root, "FutureDayCount", {0, 70}, {120, 30}, 22);
    p.pastDayCount = &WidgetBuilder::text(root, "PastDayCount", {0, 70}, {120, 30}, 22);
    p.futureChipAmt = &WidgetBuilder::text(root, "FutureChipAmt", {0, -50}, {120, 30}, 24);
    p.pastChipsAmt = &WidgetBuilder::text(root, "PastChipsAmt", {0, -50}, {120, 30}, 24);
    engine::Node& dance = root.addChild("DancingBoxGroup");
    p.dancingBoxGroup = &dance;
    p.dancingBox = &WidgetBuilder::image(dance, "DancingBox", {0, 0}, {70, 70}, kBox);
    engine::Node& breaking = root.addChild("BreakBoxGroup");
    p.breakBoxGroup = &breaking;
    p.breakingBoxTopPart = &WidgetBuilder::image(breaking, "TopPart", {0, 18}, {74, 34}, kBox);
    p.breakingBoxBottomPart = &WidgetBuilder::image(breaking, "BottomPart", {0, -18}, {70, 36}, kBox);
    engine::Node& gift = root.addChild("GiftAmtGroup");
    p.giftAmtGroup = &gift;
    p.giftChips = &WidgetBuilder::text(gift, "GiftChips", {0, -50}, {120, 30}, 24);
    p.futureOverlay = &WidgetBuilder::image(root, "FutureOverlay", {0, 0}, {130, 190}, kFuture).node();
    p.pastOverlay = &WidgetBuilder::image(root, "PastOverlay", {0, 0}, {130, 190}, kPast).node();
    p.collectedTickMark = &WidgetBuilder::image(root, "CollectedTick", {0, 0}, {50, 50}, kTick).node();
    p.dayTypeBg = &WidgetBuilder::image(root, "DayTypeBg", {0, -105}, {110, 30}, kTag).node();
    p.dayTypeDullBg = &WidgetBuilder::image(root, "DayTypeDullBg", {0, -105}, {110, 30}, kDullTag).node();
    p.dayTypeText = &WidgetBuilder::text(root, "DayTypeText", {0, -105}, {110, 30}, 20);
    auto& stars = root.addChild("Stars").addComponent<engine::Animator>();
    p.starAnimation = &stars;
    return root.addComponent<ReturningBonusDayItem>(std::move(p));
}

// Fades are registered under the image while moves, turns and scaling are registered under the
// node, so both keys have to be killed. A new tween with another target must be added here, or it
// would keep running after setData.
void ReturningBonusDayItem::killTweens() {
    auto& tweens = engine().tweens();
    tweens.killTarget(this);
    for (const auto& image : {parts_.dayItemGlowImg, parts_.dancingBox, parts_.breakingBoxTopPart,
                              parts_.breakingBoxBottomPart, parts_.rayeffect})
        if (engine::Image* i = image.get()) {
            tweens.killTarget(i);
            tweens.killTarget(&i->node());
        }
    tweens.killTarget(&node());
}

void ReturningBonusDayItem::setData(bool isFinished, bool isToday, bool isTomorrow,
                                    const CommonMessage::ReturningBonusInfo& rbi, bool isLastDay) {
    // Comes first, as a tween left from the previous data would go on changing the pieces reset
    // below.
    killTweens();
    info_ = rbi;
    isLastDay_ = isLastDay;
    glowing_ = dancing_ = false;
    // Everything that depends on the state is hidden first; the code below then switches on just
    // what the new state needs.
    for (const auto& n :
         {parts_.pastOverlay, parts_.futureOverlay, parts_.collectedTickMark, parts_.dayTypeBg,
          parts_.dayTypeDullBg, parts_.dancingBoxGroup, parts_.breakBoxGroup, parts_.giftAmtGroup})
        shown(n, false);
    for (const auto& t : {parts_.pastDayCount, parts_.futureDayCount, parts_.pastChipsAmt,
                          parts_.futureChipAmt, parts_.dayTypeText})
        shownOf(t, false);
    shownOf(parts_.dayItemGlowImg, false);
    shownOf(parts_.rayeffect, false);
    auto& tweens = engine().tweens();
    // A pulse may have been cut at a partial alpha, so the glow is brought back to full even while
    // its node is hidden.
    if (engine::Image* glow = parts_.dayItemGlowImg.get())
        tweens.fade(*glow, 1, 0.1f).setTarget(glow);
    // playBoxBreakAnim fades both halves to 0; without this a reused tile would break an invisible
    // box.
    for (const auto& half : {parts_.breakingBoxTopPart, parts_.breakingBoxBottomPart})
        if (engine::Image* i = half.get())
            tweens.fade(*i, 1, 0.2f).setTarget(i);

    shown(parts_.bgWithOutChipBg, isLastDay);
    shown(parts_.backGround, !isLastDay);
    // Stacks count from 1 like the days: dayCounter 3 shows index 2, and a dayCounter outside 1 to
    // 7 shows none.
    for (std::size_t i = 0; i < parts_.chipStacks.size(); ++i)
        shown(parts_.chipStacks[i], static_cast<int64_t>(i) + 1 == rbi.dayCounter);

    if (!isFinished) {
        // Today is neither finished nor dimmed, so it gets no overlay at all.
        shown(parts_.futureOverlay, !isToday);
        // The last day keeps its amount hidden here; the gift text reveals it after the box
        // breaks.
        shownOf(parts_.futureChipAmt, !isLastDay);
        shownOf(parts_.futureDayCount, true);
    } else {
        // Reads isLastDay_, which is why that field is stored further up.
        addFinishedState(true);
    }
    if (isToday || isTomorrow) {
        shown(parts_.dayTypeBg, true);
        shownOf(parts_.dayTypeText, true);
        if (engine::Text* t = parts_.dayTypeText.get())
            t->setText(isToday ? "Today" : "Tomorrow");
        setDayTagHilight(isToday);
    }
    const std::string day = "Day " + std::to_string(rbi.dayCounter);
    const std::string chips = shortChips(rbi.bonusChips);
    for (const auto& t : {parts_.pastDayCount, parts_.futureDayCount})
        if (engine::Text* text = t.get())
            text->setText(day);
    for (const auto& t : {parts_.pastChipsAmt, parts_.futureChipAmt})
        if (engine::Text* text = t.get())
            text->setText(chips);
    // Left to the end because it kills the fade started on the glow above and replaces it with the
    // pulse.
    if (isToday)
        playDayGlowAnim(true);
}

// Works one way: true turns the tile into a collected one and false changes nothing. It also
// undoes the future look, so it can be used on a tile that was shown as today.
void ReturningBonusDayItem::addFinishedState(bool isFinished) {
    if (!isFinished)
        return;
    shown(parts_.pastOverlay, true);
    shownOf(parts_.pastDayCount, true);
    shown(parts_.collectedTickMark, true);
    shownOf(parts_.pastChipsAmt, !isLastDay_);
    shownOf(parts_.futureDayCount, false);
    shownOf(parts_.futureChipAmt, false);
    shown(parts_.futureOverlay, false);
}

// Changes the dull background alone. The bright one stays active from setData on, so a tile that
// was neither today nor tomorrow must not be passed false, or it would get a tag without text.
void ReturningBonusDayItem::setDayTagHilight(bool isHilight) {
    shown(parts_.dayTypeDullBg, !isHilight);
}

void ReturningBonusDayItem::removeFutureState() {
    shown(parts_.futureOverlay, false);
}

// Starts or stops the pulse. It can be called again while running, since the old tween is killed
// first and two fades never compete for the same alpha.
void ReturningBonusDayItem::playDayGlowAnim(bool isPlay) {
    engine::Image* glow = parts_.dayItemGlowImg.get();
    if (!glow)
        return;
    auto& tweens = engine().tweens();
    tweens.killTarget(glow);
    glowing_ = isPlay;
    glow->node().setActive(isPlay);
    if (!isPlay)
        return;
    engine::Color c = glow->color();
    // The fade runs from the current alpha to 0, so starting at 1 gives the full swing: half a
    // second down and half a second back.
    c.a = 1;
    glow->setColor(c);
    tweens.fade(*glow, 0, 0.5f).setLoops(-1, engine::LoopType::Yoyo).setTarget(glow);
}

void ReturningBonusDayItem::playBoxDanceAnim() {
    engine::Image* box = parts_.dancingBox.get();
    if (!box)
        return;
    dancing_ = true;
    shown(parts_.dancingBoxGroup, true);
    box->node().setActive(true);
    // On day 7 setData has shown this stack in the middle of the tile, where the box now dances,
    // so it makes way.
    if (!parts_.chipStacks.empty())
        shown(parts_.chipStacks.back(), false);
    engine::Node& n = box->node();
    // The resting height is taken before the wiggle moves the node; stopBoxDanceAnim puts the box
    // back there.
    dancingBoxYPos_ = n.localPosition().y;
    Wiggle::play(engine().tweens(), n, dancingBoxYPos_, 15, 0.08f, {9, -9, 9, -9, 7, -7, 5, -5, 0});
}

void ReturningBonusDayItem::stopBoxDanceAnim() {
    if (engine::Image* box = parts_.dancingBox.get()) {
        engine().tweens().killTarget(&box->node());
        engine::Vec3 at = box->node().localPosition();
        // Killing the tween leaves the box wherever the wiggle had it, so height and rotation are
        // restored by hand.
        box->node().setLocalPosition({at.x, dancingBoxYPos_, at.z});
        box->node().setLocalRotation(0);
    }
    dancing_ = false;
}

// Plays the reward effect: rays, stars and a delayed sound. The rays fade in to 0.3 by 0.3 s, hold
// until 0.4 s and are gone at 2.4 s.
void ReturningBonusDayItem::playParticleAnim() {
    auto& tweens = engine().tweens();
    if (engine::Image* rays = parts_.rayeffect.get()) {
        rays->node().setActive(true);
        engine::Color c = rays->color();
        // An earlier run may have been cut short at a visible alpha, so the fade-in sets its own
        // start.
        c.a = 0;
        rays->setColor(c);
        tweens.fade(*rays, 0.3f, 0.3f).setTarget(rays);
        // Four full turns end at the angle they began with, so the mode must allow more than 360
        // degrees or there would be no motion to see.
        tweens.rotateLocal(rays->node(), -1440, 4, engine::RotateMode::Beyond360).setTarget(&rays->node());
        tweens.fade(*rays, 0, 2).setDelay(0.4f).setTarget(rays);
    }
    if (engine::Animator* stars = parts_.starAnimation.get())
        stars->setTrigger(kStarTrigger);
    engine().scheduler().invoke(*this, "AppearanceSound", 0.5f, [] {
        if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
            player->playSound(shell::AudioPlayer::APPEARANCE_SOUND, 0);
    });
}

// Swaps the dancing box for its two halves and drives them apart. The dance is stopped first so
// that its wiggle does not go on inside a hidden group.
void ReturningBonusDayItem::playBoxBreakAnim() {
    stopBoxDanceAnim();
    shown(parts_.dancingBoxGroup, false);
    shown(parts_.breakBoxGroup, true);
    auto& tweens = engine().tweens();
    // The callbacks run later, when the tile may be gone, so they hold a Ref and check it instead
    // of using this.
    engine::Ref<ReturningBonusDayItem> self(this);
    if (engine::Image* top = parts_.breakingBoxTopPart.get()) {
        engine::Node& n = top->node();
        // The amount appears when the lid has finished rising. On a freshly built tile the lid
        // goes from 18 to 43 and the bottom from -18 to -48.
        tweens.moveLocalY(n, n.localPosition().y + 25, 0.35f).setTarget(&n).onComplete([self] {
            ReturningBonusDayItem* item = self.get();
            if (!item)
                return;
            shown(item->parts_.giftAmtGroup, true);
            if (engine::Text* t = item->parts_.giftChips.get())
                t->setText(shortChips(item->getBonusChips()));
        });
        tweens.fade(*top, 0, 0.35f).setTarget(top);
    }
    if (engine::Image* bottom = parts_.breakingBoxBottomPart.get()) {
        engine::Node& n = bottom->node();
        tweens.moveLocalY(n, n.localPosition().y - 30, 0.35f).setTarget(&n);
        // Hiding the group waits for this fade, which lasts as long as the moves, so the halves
        // are not cut off midway.
        tweens.fade(*bottom, 0, 0.35f).setTarget(bottom).onComplete([self] {
            if (ReturningBonusDayItem* item = self.get())
                shown(item->parts_.breakBoxGroup, false);
        });
    }
    playDayGlowAnim(true);
}

}  // namespace store
