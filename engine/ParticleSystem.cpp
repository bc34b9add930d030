/*
 * Simulates particles in a flat list ordered from oldest to newest. step() moves the live ones,
 * removes the expired, then turns elapsed time into births through emit(). Randomness comes from
 * state_ alone, so the order of the draws in emit() is part of the result.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;

uint32_t seedState(uint32_t seed) {
    // Zero would stay zero.
    return seed == 0 ? 0x9E3779B9u : seed;
}

// Share of life used up, from 0 to 1; a life of zero counts as finished.
float progress(const Particle& p) {
    return p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

ParticleSystem::ParticleSystem(ParticleLook look) : look_(look), state_(seedState(look.seed)) {
    particles_.reserve(look_.maxParticles);
}

void ParticleSystem::setLook(const ParticleLook& look) {
    const bool reseed = look.seed != look_.seed;
    look_ = look;
    if (reseed)
        state_ = seedState(look_.seed);
    // Over the new bound, the oldest particles go first, from the front.
    if (particles_.size() > look_.maxParticles)
        particles_.erase(
            particles_.begin(),
            particles_.begin() + static_cast<std::ptrdiff_t>(particles_.size() - look_.maxParticles));
}

void ParticleSystem::clear() {
    emitting_ = false;
    particles_.clear();
    owed_ = 0;
    state_ = seedState(look_.seed);
}

float ParticleSystem::random01() {
    // xorshift32: the same sequence on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24 give a value from 0 up to but excluding 1, which a float holds
    // exactly.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::emit(float age) {
    // A birth refused here draws no random numbers.
    if (particles_.size() >= look_.maxParticles)
        return;
    Particle p;
    const float angle = (look_.direction + randomIn(-0.5f, 0.5f) * look_.spread) * kRadians;
    const float speed = randomIn(look_.speedMin, look_.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (look_.emitRadius > 0) {
        // The square root spreads births evenly over the disc; a plain random radius would crowd
        // the centre.
        const float a = randomIn(0, 360) * kRadians, r = look_.emitRadius * std::sqrt(random01());
        p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    p.life = std::max(0.01f, look_.life + randomIn(-1, 1) * look_.lifeSpread);
    // Born part way through the step: it has already moved for its age.
    p.age = age;
    p.position.x += p.velocity.x * age;
    p.position.y += p.velocity.y * age + 0.5f * look_.gravity * age * age;
    p.velocity.y += look_.gravity * age;
    // One that would have died within the step is never added.
    if (p.age < p.life)
        particles_.push_back(p);
}

void ParticleSystem::step(float dt) {
    // Written this way, the test also turns away NaN.
    if (!(dt > 0))
        return;
    for (Particle& p : particles_) {
        p.position.x += p.velocity.x * dt;
        // Uses the velocity from before the step, so it must come before the velocity update.
        p.position.y += p.velocity.y * dt + 0.5f * look_.gravity * dt * dt;
        p.velocity.y += look_.gravity * dt;
        p.age += dt;
    }
    // Done before the births, so that expired particles free their places.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!emitting_ || !(look_.rate > 0)) {
        owed_ = 0;
        return;
    }
    // Never more owed than the bound could take: a long step does not queue a burst.
    owed_ = std::min(owed_ + look_.rate * dt, static_cast<float>(look_.maxParticles));
    // The fraction carries over: rate 40 and a step of 0.03 owe 1.2, so one is born and 0.2 stays.
    const int births = static_cast<int>(owed_);
    owed_ -= static_cast<float>(births);
    // Spread over the step, so a slow frame does not bunch them into one clump.
    for (int i = 0; i < births; ++i)
        emit(dt * (static_cast<float>(i) + 0.5f) / static_cast<float>(births));
}

float ParticleSystem::size(const Particle& p) const {
    return lerp(look_.sizeStart, look_.sizeEnd, progress(p));
}

Color ParticleSystem::colour(const Particle& p) const {
    return lerp(look_.colourStart, look_.colourEnd, progress(p));
}

}  // namespace engine
