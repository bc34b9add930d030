#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Platform;
}

namespace shell {

// Keeps the top layer's button in the screen's upper-left corner, whatever the screen's size:
// when it first runs it moves to the world point under screen pixel (195, height - 55).
class TopLayerButtonController : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "TopLayerButtonController";
    static constexpr engine::Vec2 kFromLeft{195, 55};  // pixels from the left and from the top
    static constexpr float kDepth = 10;

    explicit TopLayerButtonController(const engine::Platform& platform) : platform_(platform) {}

    // The world point for a screen of that size, at the button's depth.
    static engine::Vec3 placeFor(engine::Vec2 screenPixels);

  protected:
    void start() override;

  private:
    const engine::Platform& platform_;
};

}  // namespace shell
