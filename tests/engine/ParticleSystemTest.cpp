/*
 * Checks the particle simulation by itself and then as a component driven by the engine. Most
 * tests use a look without randomness, so counts and distances follow from rate, life and speed;
 * others add spread, extreme steps or seeds. A system gives birth only between start and stop, and
 * live particles finish their lives after a stop. The component passes engine frames on to its
 * system, freezes it while the app is paused and empties it when its node is hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// One speed, one life and no gravity make results predictable. The bound of 1000 is far above the
// 60 * 0.5 = 30 that can be alive at once.
ParticleLook steadyLook() {
    ParticleLook look;
    look.rate = 60;
    look.life = 0.5f;
    look.lifeSpread = 0;
    look.speedMin = 100;
    look.speedMax = 100;
    look.gravity = 0;
    look.maxParticles = 1000;
    return look;
}

void run(ParticleSystem& system, float seconds, float dt = kFrame) {
    // The small slack absorbs rounding in the summed time. Without it, 0.25 s could run 16 frames
    // instead of 15 when the sum falls just short.
    for (float t = 0; t < seconds - 1e-4f; t += dt)
        system.step(dt);
}

}  // namespace

TEST(ParticleSystem, BirthsFollowTheRateAndEveryParticleMovesOutForItsLife) {
    ParticleSystem system(steadyLook());
    run(system, 0.25f);
    EXPECT_TRUE(system.particles().empty()) << "nothing is born before start";
    system.start();
    run(system, 0.25f);
    // 60 births a second for 0.25 s make 15, and none is old enough to die. The tolerance allows
    // for where the rounding puts a birth.
    EXPECT_NEAR(static_cast<double>(system.particles().size()), 15, 1);
    for (const Particle& p : system.particles()) {
        // Straight out from the origin at the one speed of the look.
        const float distance = std::hypot(p.position.x, p.position.y);
        EXPECT_NEAR(distance, 100 * p.age, 0.5f);
        EXPECT_LT(p.age, p.life);
    }
    // From then on births and deaths balance: rate times life.
    run(system, 1.0f);
    EXPECT_NEAR(static_cast<double>(system.particles().size()), 30, 1);
    EXPECT_TRUE(system.busy());
}

TEST(ParticleSystem, StopEndsBirthsAndTheLiveParticlesFinishTheirLives) {
    ParticleLook look = steadyLook();
    look.lifeSpread = 0.2f;
    ParticleSystem system(look);
    system.start();
    run(system, 0.4f);
    const std::size_t live = system.particles().size();
    // Without enough live particles the checks after the stop would prove little.
    ASSERT_GT(live, 10u);
    system.stop();
    system.step(kFrame);
    EXPECT_LE(system.particles().size(), live) << "no births after stop";
    EXPECT_FALSE(system.particles().empty()) << "the live ones go on";
    EXPECT_TRUE(system.busy());
    // Even with the whole spread added, a life is at most 0.5 + 0.2 = 0.7 s.
    run(system, 0.75f);  // the longest life
    EXPECT_TRUE(system.particles().empty());
    EXPECT_FALSE(system.busy());
    // And start again afresh.
    system.start();
    run(system, 0.1f);
    EXPECT_FALSE(system.particles().empty());
}

TEST(ParticleSystem, TheCountStaysWithinTheBoundWhateverTheSteps) {
    ParticleLook look = steadyLook();
    // Far more births fall due than the bound admits: one slow frame of 0.5 s asks for 2500.
    look.rate = 5000;
    look.life = 2;
    look.maxParticles = 12;
    struct Case {
        const char* name;
        float dt;
    } cases[] = {{"frames", kFrame}, {"a slow frame", 0.5f}, {"a long stall", 30}, {"tiny steps", 1e-4f}};
    for (const Case& c : cases) {
        ParticleSystem system(look);
        system.start();
        for (int i = 0; i < 20; ++i) {
            system.step(c.dt);
            EXPECT_LE(system.particles().size(), look.maxParticles) << c.name;
        }
        // Tiny steps earn 0.0001 * 5000 = 0.5 of a birth each, so the fraction has to carry over
        // or nothing would ever appear. The 30 s stall is longer than a life of 2 s and must still
        // leave particles.
        EXPECT_FALSE(system.particles().empty()) << c.name;
    }
    // A smaller bound set later takes effect at once.
    ParticleSystem system(look);
    system.start();
    run(system, 0.1f);
    look.maxParticles = 4;
    // About 500 births were due in 0.1 s, so the system is at its bound of 12 and the new look has
    // to drop eight.
    system.setLook(look);
    EXPECT_EQ(system.particles().size(), 4u);
}

TEST(ParticleSystem, BadStepsMoveNothing) {
    ParticleSystem system(steadyLook());
    system.start();
    system.step(0.1f);
    const auto before = system.particles().size();
    // NaN compares false with everything, so a guard written as dt <= 0 would let it through and
    // spoil the positions.
    for (float dt : {0.0f, -1.0f, std::nanf("")})
        system.step(dt);
    ASSERT_EQ(system.particles().size(), before);
    for (const Particle& p : system.particles())
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
}

TEST(ParticleSystem, TheSameSeedAndStepsGiveTheSameParticles) {
    ParticleLook look;  // the default, with spread, speeds, lives and gravity all random
    look.emitRadius = 20;
    ParticleSystem a(look), b(look);
    // The seed changes only after a and b are built, so those two share one seed and the third
    // gets another.
    look.seed = 2;
    ParticleSystem other(look);
    for (ParticleSystem* s : {&a, &b, &other})
        s->start();
    run(a, 0.5f);
    run(b, 0.5f);
    run(other, 0.5f);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    bool differs = false;
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position.x, b.particles()[i].position.x);
        EXPECT_EQ(a.particles()[i].life, b.particles()[i].life);
        // Random lives can leave the systems with different counts, so the index is checked first.
        if (i < other.particles().size())
            differs |= a.particles()[i].position.x != other.particles()[i].position.x;
    }
    EXPECT_TRUE(differs) << "another seed, another pattern";
    // Cleared, it starts over from its seed.
    a.clear();
    a.start();
    // Both are cleared and restarted together so that their random sequences stay in step.
    b.clear();
    b.start();
    run(a, 0.2f);
    run(b, 0.2f);
    ASSERT_FALSE(a.particles().empty());
    EXPECT_EQ(a.particles().back().velocity.x, b.particles().back().velocity.x);
}

TEST(ParticleSystem, SizeAndColourFadeFromStartToEndOverALife) {
    ParticleLook look = steadyLook();
    look.sizeStart = 10;
    look.sizeEnd = 2;
    look.colourStart = {1, 1, 0, 1};
    look.colourEnd = {1, 0, 0, 0};
    ParticleSystem system(look);
    Particle p;
    p.life = 2;
    struct Case {
        float age, size, green, alpha;
    } cases[] = {{0, 10, 1, 1}, {1, 6, 0.5f, 0.5f}, {2, 2, 0, 0}, {5, 2, 0, 0}};
    for (const Case& c : cases) {
        p.age = c.age;
        EXPECT_FLOAT_EQ(system.size(p), c.size) << c.age;
        EXPECT_FLOAT_EQ(system.colour(p).g, c.green) << c.age;
        EXPECT_FLOAT_EQ(system.colour(p).a, c.alpha) << c.age;
    }
}

namespace {
// The effect hangs on a child node, so a test can hide or clone it without touching the canvas.
struct EffectFixture : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    Node& root = engine.createRoot("Canvas");
    Node& node = root.addChild("Sparks");
    ParticleEffect& effect = node.addComponent<ParticleEffect>();

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
};
}  // namespace

TEST_F(EffectFixture, TheEffectRunsOnTheEnginesFramesAndStandsStillWhileTheAppIsAway) {
    effect.setLook(steadyLook());
    effect.play();
    frames(15);
    const std::size_t live = effect.system().particles().size();
    EXPECT_NEAR(static_cast<double>(live), 15, 1);
    const float age = effect.system().particles().front().age;
    engine.setAppPaused(true);
    // 60 frames are a full second, twice a life, so a simulation still running would have replaced
    // these particles.
    frames(60);
    EXPECT_EQ(effect.system().particles().size(), live);
    EXPECT_EQ(effect.system().particles().front().age, age);
    engine.setAppPaused(false);
    // The oldest particle is about a quarter second old, so one more frame ages it without ending
    // its 0.5 s life.
    frames(1);
    EXPECT_GT(effect.system().particles().front().age, age);
}

TEST_F(EffectFixture, StopLetsTheSparksFinishHidingDropsThemAndACloneKeepsTheLook) {
    ParticleLook look = steadyLook();
    // Differs from the steady look's 60, so the clone check at the end shows that this look was
    // carried over.
    look.rate = 90;
    effect.setLook(look);
    effect.play();
    frames(10);
    effect.stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.system().particles().empty());
    // A life of 0.5 s is 30 frames, so one more is past the last death.
    frames(31);
    EXPECT_TRUE(effect.system().particles().empty());

    effect.play();
    frames(10);
    // Unlike stop, hiding drops the live particles at once and ends playing.
    node.setActive(false);
    EXPECT_TRUE(effect.system().particles().empty());
    EXPECT_FALSE(effect.isPlaying());

    Node& copy = node.clone(&root);
    auto* cloned = copy.getComponent<ParticleEffect>();
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->look().rate, 90);
    EXPECT_EQ(cloned->playOnEnable(), effect.playOnEnable());
}
