#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace poker {

// The banner that names the winning hand while its cards are raised: it grows in, a ring turns
// behind it, and after a few seconds it shrinks and fades. It stays (faded) until stopped.
class PokerWinBanner : public engine::Component {
  public:
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kFadeAt = 3.0f;
    static constexpr float kRingDelay = 0.4f;
    static constexpr float kRingSeconds = 6.0f;
    static constexpr float kRingTurn = -1080;
    static constexpr int32_t kHandTypes = 11;

    // "WinBanner" under parent with "Ring", "Plate" and "Type", hidden.
    static PokerWinBanner& create(engine::Node& parent, engine::Vec2 position);
    // The name a winning hand type shows; "" for a type the banner has no name for.
    static std::string handName(int32_t winType);

    void startBannerAnim(int32_t winType);
    // Hidden at once, with its tweens and the ring.
    void stopBannerAnim();

    bool shown() const;
    float alpha() const;
    engine::Node* ring() const { return ring_; }
    // How far the ring has turned, in degrees (counter-clockwise).
    float ringAngle() const { return ringAngle_; }
    engine::Text* typeText() const { return type_; }

  private:
    // The ring's pictures turned by the angle; its nodes stay upright, so the window copies the
    // kept turned pictures instead of turning them every frame.
    void turnRing(float degrees);

    engine::CanvasGroup* group_ = nullptr;
    engine::Node* ring_ = nullptr;
    engine::Image* burst_ = nullptr;
    engine::Image* rays_ = nullptr;
    float ringAngle_ = 0;
    engine::Text* type_ = nullptr;
};

}  // namespace poker
