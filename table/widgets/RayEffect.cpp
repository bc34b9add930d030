/*
 * Runs a light behind a picture as one tween sequence that glows, turns, fades and then hides the
 * node. The turning goes through turn, which swaps in ready-turned pictures from ShapeArt and
 * leaves the node upright. The node is the sequence's target, which lets play and hide stop a run
 * already under way.
 */
#include "table/widgets/RayEffect.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenManager.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/ShapeArt.h"

namespace table {

RayEffect& RayEffect::create(engine::Node& parent, std::string name, engine::Vec2 size,
                             engine::Color colour) {
    engine::Image& image = shell::WidgetBuilder::image(parent, std::move(name), {0, 0}, size, colour);
    image.setSprite(ShapeArt::rays());
    image.setRaycastTarget(false);
    engine::Node& node = image.node();
    node.setAsFirstSibling();
    RayEffect& ray = node.addComponent<RayEffect>();
    node.setActive(false);
    return ray;
}

engine::Image* RayEffect::image() const {
    return node().getComponent<engine::Image>();
}

void RayEffect::play(float delay, const std::string& tweenGroup) {
    engine::Image* ray = image();
    if (!ray)
        return;
    engine::Node& n = node();
    engine::TweenManager& tweens = engine().tweens();
    // The old run must go first, or its completion would hide the node in the middle of the new
    // one.
    tweens.killTarget(&n);
    turn(0);
    ray->setAlpha(0);
    // Active already during the delay, but unseen, since alpha is 0 until the sequence starts.
    n.setActive(true);
    engine::Ref<engine::Node> self(&n);
    engine::Ref<RayEffect> me(this);
    tweens.sequence()
        .append(tweens.fade(*ray, kAlpha, kGlowSeconds))
        .insert(0, tweens.value([me] { return me.get() ? me->angle_ : 0.0f; },
                                [me](float degrees) {
                                    if (RayEffect* r = me.get())
                                        r->turn(degrees);
                                },
                                kTurn, kSeconds))
        .insert(kFadeFrom, tweens.fade(*ray, 0, kFadeSeconds))
        .setDelay(delay)
        .setTarget(&n)
        .setGroup(tweenGroup)
        .onComplete([self] {
            if (engine::Node* r = self.get())
                r->setActive(false);
        });
}

void RayEffect::turn(float degrees) {
    angle_ = degrees;
    engine::Image* ray = image();
    if (!ray)
        return;
    // Angles are rounded to a fixed set of steps, so neighbouring frames often give the same
    // texture, and the sprite is then left alone.
    const engine::Sprite& turned = ShapeArt::turnedRays(degrees);
    if (!ray->sprite() || ray->sprite()->texture != turned.texture)
        ray->setSprite(&turned);
}

void RayEffect::hide() {
    if (attachedNode())
        engine().tweens().killTarget(&node());
    node().setActive(false);
}

}  // namespace table
