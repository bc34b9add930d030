#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}  // namespace engine

namespace table {

// The light that turns behind a winner's picture: it glows up to a faint white, turns four times
// over four seconds, fades out from 0.4 s and hides when the turning is over.
class RayEffect : public engine::Component {
  public:
    static constexpr float kSeconds = 4.0f;
    static constexpr float kTurn = -1440;
    static constexpr float kAlpha = 0.3f;
    static constexpr float kGlowSeconds = 0.3f;
    static constexpr float kFadeFrom = 0.4f;
    static constexpr float kFadeSeconds = 2.0f;

    // An inactive image under parent, put behind the parent's other parts.
    static RayEffect& create(engine::Node& parent, std::string name, engine::Vec2 size, engine::Color colour);

    // Starts the turn after delay seconds; a running one starts again.
    void play(float delay, const std::string& tweenGroup);
    void hide();
    // How far the light has turned since it started, in degrees (counter-clockwise).
    float angle() const { return angle_; }

  private:
    engine::Image* image() const;
    // The picture turned by the angle; the node itself stays upright, so the window copies the
    // picture instead of turning it.
    void turn(float degrees);
    float angle_ = 0;
};

}  // namespace table
