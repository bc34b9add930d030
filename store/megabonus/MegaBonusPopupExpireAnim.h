#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Image;
class Node;
}  // namespace engine

namespace store {

// The mega-bonus popup's expiry animation, run by its animator: "ExpiryAnim" once the challenge
// is inside its alert time, a red glow behind the countdown pulsing once a second with a tick
// each time; "Start" when it has expired, the expired caption landing as the glow goes out.
class MegaBonusPopupExpireAnim : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "MegaBonusPopupExpireAnim";
    static constexpr const char* kTickEvent = "TimeTickStart";
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kStartSeconds = 0.5f;
    // The glow's strongest opacity, and the caption's size as it lands.
    static constexpr float kGlowPeak = 0.85f;
    static constexpr float kLandingScale = 1.5f;

    struct Parts {
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::Image> redGlow;
        engine::Ref<engine::Node> expiredCaption;
    };

    explicit MegaBonusPopupExpireAnim(Parts parts) : parts_(std::move(parts)) {}
    // Describes both states on the animator and ticks on its event.
    static MegaBonusPopupExpireAnim& attach(engine::Node& node, Parts parts);

    // The tick of each pulse.
    void TimeTickStart();

  protected:
    // After the animator has stepped, its state and time give the pictures.
    void lateUpdate(float dt) override;

  private:
    Parts parts_;
};

}  // namespace store
