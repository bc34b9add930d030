#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"

namespace engine {
class Animator;
class Image;
class Node;
}  // namespace engine

namespace table {

// The ring around a seat's picture that fills while a turn runs: it turns red past three
// quarters and, on the player's own seat, loops the alert sound until the turn ends. The alert
// also stops when the ring's seat view hides, so a seat that leaves mid-turn never leaves the
// loop playing. Debug builds start a 20 s ring on the O key.
class TurnTimer : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "TurnTimer";
    // Scenes whose rings ride their line on the fill; any other keeps it at the bottom.
    static constexpr int kTeenpattiTableScene = 5;
    static constexpr int kRummyTableScene = 7;
    static constexpr int kPokerTableScene = 9;

    // The ring's node under parent with its parts: "MaskImg", "Track", "ColorFill", "TopAnimLine",
    // "GlowLine", "GlowStar", "GlowAnim", "GlowWaveAnim", "BubbleParticles", "Perlin".
    static TurnTimer& create(engine::Node& parent, std::string name);
    // Of the fill's colour, the share of its alpha the whole ring shows under it while a turn
    // runs: the part still to go reads round the picture too.
    static constexpr float kTrackShare = 0.45f;

    // Centres the ring on a picture beside it (a child of the same node) and sizes it so that its
    // band lies over the picture's rim, whatever the table did to either.
    void fitTo(const engine::Node& picture);

    void animateTurn(float timeLeft, float totalTime, bool isMainPlayer);
    void killAnim();
    void playAlertSound(bool playSound);
    void SetScaleAndPosForPoker(int seatID);
    float getTimeDone() const { return timeDone_; }

    bool isAnimating() const { return isAnimating_; }
    bool alertSoundStarted() const { return alertSoundStarted_; }
    bool isMainPlayer() const { return isMainPlayer_; }
    // The share of the turn gone: how far the ring has closed.
    float fillShare() const;
    float heightOffset = 0;

    engine::Node* colorFill() const { return colorFill_; }
    engine::Node* topAnimLine() const { return topAnimLine_; }
    engine::Node* bubbleParticles() const { return bubbles_; }
    engine::Node* glowAnim() const { return glowAnim_; }
    engine::Animator* colorFillAnimator() const { return colorFillAnimator_; }
    engine::Animator* playerProfileGlow() const { return playerProfileGlow_; }

  protected:
    void update(float dt) override;
    void onDisable() override;

  private:
    engine::Image* fillImage() const;
    // Empty fill, parts hidden, bubbles parked below the ring.
    void setUp();
    static void fire(engine::Animator* animator, const char* trigger);

    engine::Node* maskImg_ = nullptr;
    engine::Node* track_ = nullptr;
    engine::Node* colorFill_ = nullptr;
    engine::Node* topAnimLine_ = nullptr;
    engine::Node* glowLine_ = nullptr;
    engine::Node* glowStar_ = nullptr;
    engine::Node* glowAnim_ = nullptr;
    engine::Node* glowWaveAnim_ = nullptr;
    engine::Node* bubbles_ = nullptr;
    engine::Node* perlin_ = nullptr;
    engine::Animator* colorFillAnimator_ = nullptr;
    engine::Animator* glowLineAnimator_ = nullptr;
    engine::Animator* glowStarAnimator_ = nullptr;
    engine::Animator* playerProfileGlow_ = nullptr;
    engine::Animator* glowWaveAnimAnimator_ = nullptr;
    engine::Animator* bubbleParticlesAnimator_ = nullptr;
    engine::Animator* perlinWaveAnimator_ = nullptr;
    engine::TweenHandle fillTween_;

    float bubbleParticlesHeight_ = 153;
    float colorFillHeight_ = 0;
    float timeDone_ = 0;
    bool alertSoundStarted_ = false;
    bool isAnimating_ = false;
    bool isMainPlayer_ = false;
};

}  // namespace table
