/*
 * Ties a ParticleSystem to the component hooks: enabling may start it, updates step it and
 * disabling clears it.
 */
#include "engine/ParticleEffect.h"

namespace engine {

void ParticleEffect::play() {
    playing_ = true;
    system_.start();
}

void ParticleEffect::stop() {
    playing_ = false;
    system_.stop();
}

// Copies settings but neither live particles nor the playing state.
std::unique_ptr<Component> ParticleEffect::clone() const {
    auto c = std::make_unique<ParticleEffect>();
    c->playOnEnable_ = playOnEnable_;
    c->system_.setLook(system_.look());
    c->sprite_ = sprite_;
    return c;
}

void ParticleEffect::onEnable() {
    if (playOnEnable_)
        play();
}

void ParticleEffect::onDisable() {
    playing_ = false;
    system_.clear();
}

void ParticleEffect::update(float dt) {
    system_.step(dt);
}

}  // namespace engine
