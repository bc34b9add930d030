#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class CanvasGroup;
class Node;
class ParticleEffect;
}  // namespace engine

namespace table {

// A winner's burst of sparks round a seat: a hidden node with the particles, their animator and
// a group that fades them. Shown and started together, faded out, then stopped and hidden.
class WinSparkles : public engine::Component {
  public:
    // Triggers the animator gets when the sparks start and stop.
    static constexpr const char* kStart = "startAnim";
    static constexpr const char* kStop = "stopAnim";

    // The seed varies the pattern from seat to seat.
    static WinSparkles& create(engine::Node& parent, const std::string& name, engine::Color colour,
                               uint32_t seed);

    // Shown at full strength, the sparks start again and the animator gets the trigger.
    void play(const char* trigger = kStart);
    // The sparks fade out over the seconds given, then stop(). Its tween is named by this
    // component's node and put in the group given.
    void fadeOut(float seconds, const std::string& tweenGroup);
    // Any fade ends; hidden at full strength again.
    void stop();

    engine::ParticleEffect* effect() const { return effect_; }
    engine::CanvasGroup* group() const { return group_; }

  private:
    engine::ParticleEffect* effect_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

}  // namespace table
