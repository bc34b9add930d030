#pragma once

#include "engine/Component.h"

namespace shell {

// Spins its node about z at a steady rate, whatever the frame rate.
class LoadingCircleAnimScript : public engine::Component {
  public:
    float rotateSpeed = -500;  // degrees per second

  protected:
    void update(float dt) override;
};

}  // namespace shell
