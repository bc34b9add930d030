/*
 * Shows, fades and hides one seat's spark burst, with the node's active flag telling whether it is
 * showing. Each of play, fadeOut and stop first ends tweens aimed at the node, so an earlier fade
 * cannot act on a later burst. A fade that completes goes through stop, which leaves the node
 * hidden at full alpha.
 */
#include "table/widgets/WinSparkles.h"

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/TweenManager.h"
#include "table/widgets/ShapeArt.h"

namespace table {

WinSparkles& WinSparkles::create(engine::Node& parent, const std::string& name, engine::Color colour,
                                 uint32_t seed) {
    engine::Node& n = parent.addChild(name);
    auto& sparkles = n.addComponent<WinSparkles>();
    sparkles.group_ = &n.addComponent<engine::CanvasGroup>();
    sparkles.group_->setBlocksTouches(false);
    sparkles.animator_ = &n.addComponent<engine::Animator>();
    sparkles.effect_ = &n.addComponent<engine::ParticleEffect>();
    // Starting is left to play(), which turns the node on and then starts the effect itself.
    sparkles.effect_->setPlayOnEnable(false);
    // A fountain of sparks from the seat's middle that rise, slow, fall back and fade.
    engine::ParticleLook look;
    look.rate = 70;
    look.life = 1.2f;
    look.lifeSpread = 0.3f;
    look.speedMin = 120;
    look.speedMax = 260;
    look.direction = 90;
    look.spread = 300;
    look.emitRadius = 25;
    look.gravity = -260;
    // Soft round sparks: their glow is larger than the core a square used to show.
    look.sizeStart = 22;
    look.sizeEnd = 6;
    look.colourStart = colour;
    // Green and blue drop faster than red, so white ends as a warm (1, 0.7, 0.5) at alpha 0.
    look.colourEnd = {colour.r, colour.g * 0.7f, colour.b * 0.5f, 0};
    // Rate times life is 70 * 1.2 = 84, just under this cap.
    look.maxParticles = 90;
    look.seed = seed;
    sparkles.effect_->setLook(look);
    sparkles.effect_->setSprite(ShapeArt::spark());
    n.setActive(false);
    return sparkles;
}

void WinSparkles::play(const char* trigger) {
    engine::Node& n = node();
    // A fade left running would lower the alpha again and, on completing, hide the new burst.
    engine().tweens().killTarget(&n);
    group_->setAlpha(1);
    // Hidden and shown again: the sparks start afresh, as do the animator's states.
    n.setActive(false);
    n.setActive(true);
    animator_->setTrigger(trigger);
    effect_->play();
}

void WinSparkles::fadeOut(float seconds, const std::string& tweenGroup) {
    engine::Node& n = node();
    if (!n.activeSelf())
        return;
    engine::TweenManager& tweens = engine().tweens();
    tweens.killTarget(&n);
    // The fade may finish after this component is gone, so the callback checks the Ref before
    // calling stop().
    engine::Ref<WinSparkles> self(this);
    tweens.fade(*group_, 0, seconds)
        .setEase(engine::Ease::Linear)
        .setTarget(&n)
        .setGroup(tweenGroup)
        .onComplete([self] {
            if (WinSparkles* s = self.get())
                s->stop();
        });
}

void WinSparkles::stop() {
    engine::Node& n = node();
    engine().tweens().killTarget(&n);
    // A node already hidden gets no stop trigger, which makes repeated calls harmless.
    if (n.activeSelf()) {
        animator_->setTrigger(kStop);
        effect_->stop();
    }
    n.setActive(false);
    group_->setAlpha(1);
}

}  // namespace table
