/*
 * Builds and animates a small table banner that shows the name of a winning hand in front of a
 * turning burst of light. The banner is created hidden; each start first stops the previous run,
 * then sets the text and launches two independent tweens, one sequence for scale and fade and one
 * for the ring's angle. Both belong to the table's tween group, and each has its own target so
 * that a stop can kill them. After fading out, the banner node stays active at zero alpha until it
 * is stopped.
 */
#include "games/poker/views/PokerWinBanner.h"

#include <array>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/ShapeArt.h"

namespace poker {

namespace {
// Strongest first, as the server ranks its winning hands.
constexpr std::array<const char*, PokerWinBanner::kHandTypes> kHandNames{
    "Royal Flush",     "Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
    "Three of a Kind", "Two Pair",       "One Pair",       "High Card",  "Winner"};
constexpr engine::Color kPlate{0.55f, 0.07f, 0.10f, 0.95f};
constexpr engine::Color kRing{1.0f, 0.82f, 0.15f, 0.6f};
constexpr engine::Color kGold{1.0f, 0.86f, 0.25f, 1};
// The rays stand a quarter turn of a ray's width off the burst's points.
constexpr float kRaysOffset = 45;
}  // namespace

PokerWinBanner& PokerWinBanner::create(engine::Node& parent, engine::Vec2 position) {
    engine::Node& n = parent.addChild("WinBanner");
    n.setLocalPosition({position.x, position.y, 0});
    PokerWinBanner& banner = n.addComponent<PokerWinBanner>();
    banner.group_ = &n.addComponent<engine::CanvasGroup>();
    // A burst of light and soft rays turning behind the plate.
    engine::Node& ring = n.addChild("Ring");
    ring.setSize({96, 96});
    banner.burst_ = &shell::WidgetBuilder::image(ring, "Ray0", {0, 0}, {96, 96}, kRing);
    banner.rays_ = &shell::WidgetBuilder::image(ring, "Ray1", {0, 0}, {96, 96}, kRing);
    banner.ring_ = &ring;
    // Gives both images their sprites for angle 0; turnRing dereferences burst_ and rays_, so both
    // must be set by now.
    banner.turnRing(0);
    // Narrow enough to keep clear of the top seats' cards beside it; the longest hand name fits.
    shell::WidgetBuilder::image(n, "Plate", {0, 0}, {250, 54}, kPlate);
    engine::Text& type = shell::WidgetBuilder::text(n, "Type", {0, 0}, {240, 48}, 28);
    type.setColor(kGold);
    banner.type_ = &type;
    banner.ring_->setActive(false);
    n.setActive(false);
    return banner;
}

std::string PokerWinBanner::handName(int32_t winType) {
    // Types count from 1, so 1 gives "Royal Flush" and 11 gives "Winner"; 0 or 12 gives an empty
    // name instead of an index outside the array.
    return winType >= 1 && winType <= kHandTypes ? kHandNames[static_cast<std::size_t>(winType - 1)] : "";
}

// Still true after the fade-out, since only stopBannerAnim deactivates the node.
bool PokerWinBanner::shown() const {
    return node().activeSelf();
}

float PokerWinBanner::alpha() const {
    return group_ ? group_->alpha() : 1;
}

void PokerWinBanner::stopBannerAnim() {
    engine::TweenManager& tweens = engine().tweens();
    // The sequence is targeted at the node and the turn at the ring, so both need killing, and
    // before the angle is reset.
    tweens.killTarget(&node());
    tweens.killTarget(ring_);
    node().setActive(false);
    ring_->setActive(false);
    turnRing(0);
}

void PokerWinBanner::turnRing(float degrees) {
    ringAngle_ = degrees;
    const auto show = [](engine::Image& image, const engine::Sprite& turned) {
        // Skips the sprite change while the angle still maps to the texture already shown.
        if (!image.sprite() || image.sprite()->texture != turned.texture)
            image.setSprite(&turned);
    };
    show(*burst_, table::ShapeArt::turnedBurst(degrees));
    show(*rays_, table::ShapeArt::turnedRays(degrees + kRaysOffset));
}

void PokerWinBanner::startBannerAnim(int32_t winType) {
    stopBannerAnim();
    type_->setText(handName(winType));
    node().setLocalScale(0);
    group_->setAlpha(0);
    node().setActive(true);
    engine::TweenManager& tweens = engine().tweens();
    // The callbacks hold a Ref and check it, because the ring may be gone when they run.
    engine::Ref<engine::Node> ring(ring_);
    const auto ringShown = [ring](bool on) {
        return [ring, on] {
            if (engine::Node* r = ring.get())
                r->setActive(on);
        };
    };
    // Grows and fades in from 0 to 0.4 s, then shows the ring; at 3.0 s the ring hides while the
    // banner shrinks to half size and fades out by 3.4 s.
    tweens.sequence()
        .append(tweens.scale(node(), {1, 1, 0}, kGrowSeconds).onComplete(ringShown(true)))
        .insert(0, tweens.fade(*group_, 1, kGrowSeconds))
        .insert(kFadeAt, tweens.scale(node(), {0.5f, 0.5f, 0}, kGrowSeconds).onStart(ringShown(false)))
        .insert(kFadeAt, tweens.fade(*group_, 0, kGrowSeconds))
        .setTarget(&node())
        .setGroup(PokerTableView::kTweenGroup);
    engine::Ref<PokerWinBanner> me(this);
    // Starts at 0.4 s, as the ring appears, and makes three full turns (-1080 degrees) in 6 s; it
    // keeps running behind the hidden ring after the fade unless stopped.
    tweens
        .value([me] { return me.get() ? me->ringAngle_ : 0.0f; },
               [me](float degrees) {
                   if (PokerWinBanner* b = me.get())
                       b->turnRing(degrees);
               },
               kRingTurn, kRingSeconds)
        .setDelay(kRingDelay)
        .setTarget(ring_)
        .setGroup(PokerTableView::kTweenGroup);
}

}  // namespace poker
