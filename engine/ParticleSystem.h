#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// How an effect's particles look and move. Distances are design units in the emitting node's
// own space, times in seconds, angles in degrees counter-clockwise from the x axis.
struct ParticleLook {
    float rate = 40;  // particles per second while emitting
    float life = 1.0f;
    float lifeSpread = 0.3f;  // each life is life ± up to this much
    float speedMin = 60, speedMax = 160;
    float direction = 90, spread = 360;  // directions fan out round direction over spread
    float emitRadius = 0;                // born anywhere within this distance of the origin
    float gravity = -120;                // along y, per second per second
    float sizeStart = 10, sizeEnd = 3;
    Color colourStart{1, 0.9f, 0.4f, 1};
    Color colourEnd{1, 0.6f, 0.1f, 0};
    std::size_t maxParticles = 64;
    uint32_t seed = 1;
};

struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
};

// Particles born at the origin while emitting, each living out its life once emission stops.
// It moves only when stepped, and a seed fixes every particle's fate, so the same steps give the
// same particles.
class ParticleSystem {
  public:
    explicit ParticleSystem(ParticleLook look = {});

    const ParticleLook& look() const { return look_; }
    // Takes effect for particles born from now on; the count bound at once.
    void setLook(const ParticleLook& look);

    void start() { emitting_ = true; }
    // No more births; the live particles finish their lives.
    void stop() { emitting_ = false; }
    // No more births and no live particles, the random sequence back at its seed.
    void clear();
    bool emitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool busy() const { return emitting_ || !particles_.empty(); }

    void step(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's size and colour for its age, from the look's start to its end values.
    float size(const Particle& p) const;
    Color colour(const Particle& p) const;

  private:
    float random01();
    float randomIn(float lo, float hi) { return lo + (hi - lo) * random01(); }
    void emit(float age);

    ParticleLook look_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    // Births owed but not yet made, as a fraction of one.
    float owed_ = 0;
    uint32_t state_ = 1;
};

}  // namespace engine
