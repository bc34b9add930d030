#pragma once

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

namespace engine {

// Particles born at its node while playing, moved on the engine's frames; the window backend
// draws them in the node's space, so they follow the node. stop() ends the births and lets the
// live particles finish; hiding the node drops them.
class ParticleEffect : public Component {
  public:
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool on) { playOnEnable_ = on; }
    void play();
    void stop();
    // Playing and on an active node.
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }

    const ParticleLook& look() const { return system_.look(); }
    void setLook(const ParticleLook& look) { system_.setLook(look); }
    const ParticleSystem& system() const { return system_; }
    // The picture each particle shows, tinted by its colour; without one a particle is a square.
    const Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
    void setSprite(Sprite s) { sprite_ = std::move(s); }

    std::unique_ptr<Component> clone() const override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

  private:
    bool playOnEnable_ = true;
    bool playing_ = false;
    ParticleSystem system_;
    std::optional<Sprite> sprite_;
};

}  // namespace engine
