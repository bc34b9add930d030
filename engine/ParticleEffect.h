#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

// Stands in for a particle effect: it only knows whether it is playing, which the renderer
// and tests read.
class ParticleEffect : public Component {
  public:
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool on) { playOnEnable_ = on; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Playing and on an active node.
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<ParticleEffect>();
        c->playOnEnable_ = playOnEnable_;
        return c;
    }

  protected:
    void onEnable() override {
        if (playOnEnable_)
            playing_ = true;
    }
    void onDisable() override { playing_ = false; }

  private:
    bool playOnEnable_ = true;
    bool playing_ = false;
};

}  // namespace engine
