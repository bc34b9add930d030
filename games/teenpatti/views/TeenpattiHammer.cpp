/*
 * Flies one hammer from a player's seat to another's hand, strikes, and lets it rest beside the
 * seat, where it can be clicked. The flight is a sequence of timed callbacks, and these start
 * separate tweens on the hammer, its spin node and its glows; stopping the sequence alone does not
 * stop those tweens. A new flight first clears the old one, since there is just one set of nodes.
 * The hammer and the seat know each other, by chair number and by reference, so that a change at
 * the seat can take the hammer away.
 */
#include "games/teenpatti/views/TeenpattiHammer.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/model/HammerPath.h"
#include "games/teenpatti/views/PlayerView.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/ShapeArt.h"

namespace teenpatti {

namespace {

using shell::WidgetBuilder;

constexpr engine::Color kHead{0.55f, 0.58f, 0.64f, 1};
constexpr engine::Color kHandle{0.55f, 0.33f, 0.15f, 1};
// Both glows have alpha 0, so they are dark until glow fades them in.
constexpr engine::Color kBlue{0.25f, 0.60f, 1.0f, 0};
constexpr engine::Color kYellow{1.0f, 0.85f, 0.15f, 0};
constexpr float kBlueStep = 0.2f, kYellowStep = 0.1f;

engine::Vec2 flat(engine::Vec3 p) {
    return {p.x, p.y};
}

// Silent when no audio player exists.
void playSound(const char* clip) {
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(clip, 0);
}

}  // namespace

TeenpattiHammer& TeenpattiHammer::create(engine::Node& parent) {
    engine::Node& node = parent.addChild(kName);
    node.setSize({90, 90});
    auto& hammer = node.addComponent<TeenpattiHammer>();
    hammer.build();
    return hammer;
}

void TeenpattiHammer::build() {
    engine::Node& root = node();
    // A press anywhere on the hammer; the art below it only draws.
    auto& hit = root.addComponent<engine::Image>();
    // Fully transparent, but still the target for presses, which is why the visible parts below
    // are taken out of hit testing.
    hit.setColor({0, 0, 0, 0});
    auto& button = root.addComponent<engine::Button>();
    button.clicked.connect([this] {
        playSound(shell::AudioPlayer::BUTTON_CLICK);
        if (onClick)
            onClick(targetChair_);
    });
    // Mirror (a turn about the vertical axis) outside the spin, as the turns compose.
    engine::Node& mirror = root.addChild("Mirror");
    mirror_ = &mirror;
    engine::Node& spin = mirror.addChild("Spin");
    spin_ = &spin;
    engine::Image& blue = WidgetBuilder::image(spin, "BlueGlow", {0, 0}, {110, 110}, kBlue);
    engine::Image& yellow = WidgetBuilder::image(spin, "YellowGlow", {0, 0}, {120, 120}, kYellow);
    // Soft round glows, not tinted squares.
    blue.setSprite(table::ShapeArt::glow());
    yellow.setSprite(table::ShapeArt::glow());
    // The head is a child of the handle, at its upper end, so switching this image on or off
    // covers both.
    engine::Image& image = WidgetBuilder::image(spin, "HammerImage", {0, -10}, {16, 70}, kHandle);
    WidgetBuilder::image(image.node(), "Head", {0, 35}, {60, 26}, kHead).setRaycastTarget(false);
    for (engine::Image* part : {&blue, &yellow, &image}) {
        part->setRaycastTarget(false);
        part->node().setActive(false);
    }
    blueGlow_ = &blue;
    yellowGlow_ = &yellow;
    image_ = &image;
    // The hammer stays inactive until the first callback of a flight wakes it.
    root.setActive(false);
}

// One pulse is a step up and a step down. Two pulses with a step of 0.2 make four loops and last
// 0.8 seconds. With stayLit a further step then fades the glow in for good. The whole hammer
// swells to 1.2 in the same rhythm.
void TeenpattiHammer::glow(engine::Image& glow, float step, int pulses, float delay, bool stayLit) {
    glow.node().setActive(true);
    // Starting from alpha 0 makes the last loop end dark, even if an earlier glow was cut off half
    // way.
    glow.setColor({glow.color().r, glow.color().g, glow.color().b, 0});
    engine::TweenManager& tweens = engine().tweens();
    engine::Ref<engine::Image> ref(&glow);
    // Up and back down 2 x pulses steps: it ends dark and at its old size.
    tweens.fade(glow, 1, step)
        .setLoops(2 * pulses, engine::LoopType::Yoyo)
        .setDelay(delay)
        .setGroup(PlayerView::kTweenGroup)
        .setTarget(&glow)
        .onComplete([ref, step, stayLit, this] {
            engine::Image* g = ref.get();
            if (g && stayLit)
                engine().tweens().fade(*g, 1, step).setGroup(PlayerView::kTweenGroup).setTarget(g);
        });
    tweens.scale(node(), engine::Vec3{1.2f, 1.2f, 1}, step)
        .setLoops(2 * pulses, engine::LoopType::Yoyo)
        .setDelay(delay)
        .setGroup(PlayerView::kTweenGroup)
        .setTarget(&node());
}

void TeenpattiHammer::showHammerAnimation(PlayerView* from, PlayerView* to, float delay) {
    engine::Node* fromNode = from ? from->node() : nullptr;
    engine::Node* toNode = to ? to->node() : nullptr;
    engine::Node* mirror = mirror_.get();
    engine::Node* spin = spin_.get();
    // Leaves before anything is stopped, so a call without usable seats does not disturb a hammer
    // already in flight or at rest.
    if (!fromNode || !toNode || !mirror || !spin)
        return;
    // The one hammer leaves wherever it rested.
    run_.kill();
    // These tweens were started inside callbacks and run on their own targets, so killing the
    // sequence does not reach them.
    engine().tweens().killTarget(&node());
    for (engine::Image* g : {blueGlow_.get(), yellowGlow_.get()})
        if (g)
            engine().tweens().killTarget(g);
    // Must come before the new target is stored, because a full removal sets the chair back to -1.
    removeHammer(true);
    targetChair_ = to->chairNumber;
    to->hammerBeside = this;
    engine::Ref<engine::Node> fromRef(fromNode), toRef(toNode);
    const int32_t chair = to->chairNumber;
    // The hammer aims at a card of the hand, or at the seat itself when that card does not exist.
    engine::Node* card = to->handCard(1);
    engine::Ref<engine::Node> cardRef(card ? card : toNode);

    engine::TweenManager& tweens = engine().tweens();
    run_ = tweens.sequence();
    // Positions are read when the flight starts, not when it is ordered, so a seat or card that
    // moved during the delay is still met. If one of them has gone by then, the hammer stays
    // hidden.
    run_.insertCallback(0, [this, fromRef, cardRef] {
        engine::Node* f = fromRef.get();
        engine::Node* c = cardRef.get();
        engine::Node* m = mirror_.get();
        engine::Node* s = spin_.get();
        if (!f || !c || !m || !s)
            return;
        const engine::Vec2 start = flat(f->position()) + engine::Vec2{HammerPath::kStartOffsetX, 0};
        const engine::Vec2 target = flat(c->position());
        node().setActive(true);
        node().setPosition({start.x, start.y, 0});
        node().setLocalScale({1, 1, 1});
        mirrored_ = HammerPath::mirrored(target.x, f->position().x);
        m->setLocalScale({mirrored_ ? -1.0f : 1.0f, 1, 1});
        // The last flight left the spin node turned, so it is set upright again.
        s->setLocalRotation(0);
        if (engine::Image* image = image_.get())
            image->node().setActive(true);
        if (engine::Image* blue = blueGlow_.get())
            glow(*blue, kBlueStep, 2, 0, false);
        const engine::Vec2 bend = HammerPath::curvePoint(start, target);
        engine::TweenManager& t = engine().tweens();
        t.path(node(), {{bend.x, bend.y, 0}, {target.x, target.y, 0}}, HammerPath::kFlightSeconds)
            .setDelay(HammerPath::kFlightStart)
            .setEase(engine::Ease::InCubic)
            .setGroup(PlayerView::kTweenGroup)
            .setTarget(&node());
        // Delay, length and ease equal those of the path, so the turn ends just as the hammer
        // arrives.
        t.rotateLocal(*s, HammerPath::kFlightTurn, HammerPath::kFlightSeconds, engine::RotateMode::Beyond360)
            .setDelay(HammerPath::kFlightStart)
            .setEase(engine::Ease::InCubic)
            .setGroup(PlayerView::kTweenGroup)
            .setTarget(s);
    });
    run_.insertCallback(HammerPath::kWoosh, [] { playSound(shell::AudioPlayer::HAMMER_WOOSH_SOUND); });
    // The strike, once: the yellow glow only lights.
    engine::Ref<TeenpattiHammer> self(this);
    PlayerView* target = to;
    run_.insertCallback(HammerPath::kStrike, [this, toRef, target] {
        if (engine::Image* yellow = yellowGlow_.get())
            glow(*yellow, kYellowStep, 1, 0, false);
        if (toRef.get())
            target->showHammerHitAnimation();
    });
    run_.insertCallback(HammerPath::kRestStart, [this, toRef, chair] {
        engine::Node* seat = toRef.get();
        engine::Node* s = spin_.get();
        if (!seat || !s)
            return;
        // The offset depends on the chair and is given in the seat's own space; it is turned into
        // a world position at this moment, to match the move below.
        const engine::Vec2 rest = seat->transformPoint(HammerPath::restOffset(chair));
        engine::TweenManager& t = engine().tweens();
        t.move(node(), {rest.x, rest.y, 0}, HammerPath::kRestSeconds)
            .setGroup(PlayerView::kTweenGroup)
            .setTarget(&node());
        t.rotateLocal(*s, HammerPath::kRestTurn, HammerPath::kRestSeconds)
            .setGroup(PlayerView::kTweenGroup)
            .setTarget(s);
    });
    run_.insertCallback(HammerPath::kRestGlow, [this] {
        // Three pulses of 0.2 second steps take 1.2 seconds, and one more step leaves the glow lit
        // while the hammer rests.
        if (engine::Image* blue = blueGlow_.get())
            glow(*blue, kBlueStep, 3, 0, true);
    });
    // Only the yellow glow goes; the hammer stays beside the seat and can still be clicked.
    run_.insertCallback(HammerPath::kStrikeGlowOff, [this] { removeHammer(false); });
    // The delay shifts the whole sequence, including the callback at 0 that makes the hammer
    // visible.
    run_.setDelay(delay).setGroup(PlayerView::kTweenGroup).setTarget(this);
}

// Without allClear it ends at the yellow glow, which lets the running sequence call it without
// killing itself. With allClear the sequence is stopped, the parts are hidden and the chair
// becomes -1, meaning no seat.
void TeenpattiHammer::removeHammer(bool allClear) {
    if (engine::Image* yellow = yellowGlow_.get())
        yellow->node().setActive(false);
    if (!allClear)
        return;
    run_.kill();
    for (engine::Image* part : {blueGlow_.get(), image_.get()})
        if (part)
            part->node().setActive(false);
    targetChair_ = -1;
    node().setActive(false);
}

// Suppose the hammer rested at chair 1 and then flew to chair 3. A change at chair 1 finds the
// target 3 and only drops its reference; a change at chair 3 removes the hammer.
void TeenpattiHammer::seatChanged(PlayerView& seat) {
    // A hammer that has moved on to another seat since stays where it is.
    if (TeenpattiHammer* hammer = seat.hammerBeside.get();
        hammer && hammer->targetChair() == seat.chairNumber)
        hammer->removeHammer(true);
    seat.hammerBeside.reset();
}

}  // namespace teenpatti
