#include "table/widgets/TurnTimer.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "shell/media/AudioPlayer.h"
#include "table/widgets/ShapeArt.h"

namespace table {
namespace {

// Shared by every ring: a stop goes to the channel, whichever ring started the sound on it.
constexpr int16_t kAlertChannel = 1;
// The ring's own green, unless the table tints it.
constexpr engine::Color kRingColour{0.35f, 0.85f, 0.45f, 1};

// Adds a child with an image, and with an animator only when the caller passes somewhere to store
// its pointer.
engine::Node& part(engine::Node& ring, const char* name, engine::Animator** animator) {
    engine::Node& n = ring.addChild(name);
    n.addComponent<engine::Image>();
    if (animator)
        *animator = &n.addComponent<engine::Animator>();
    return n;
}

bool live(const engine::Animator* animator) {
    return animator && animator->isActiveAndEnabled();
}

}  // namespace

TurnTimer& TurnTimer::create(engine::Node& parent, std::string name) {
    engine::Node& ring = parent.addChild(std::move(name));
    ring.setSize({117, 153});
    TurnTimer& t = ring.addComponent<TurnTimer>();
    t.maskImg_ = &part(ring, "MaskImg", nullptr);
    // The whole ring, faint, under the fill.
    t.track_ = &part(ring, "Track", nullptr);
    t.track_->setSize({ShapeArt::kTurnRingSize, ShapeArt::kTurnRingSize});
    t.track_->getComponent<engine::Image>()->setSprite(ShapeArt::turnRing());
    // The fill is a ring round the picture that closes clockwise from the top as the turn runs.
    t.colorFill_ = &part(ring, "ColorFill", &t.colorFillAnimator_);
    t.colorFill_->setSize({ShapeArt::kTurnRingSize, ShapeArt::kTurnRingSize});
    if (auto* image = t.colorFill_->getComponent<engine::Image>()) {
        image->setSprite(ShapeArt::turnRing());
        image->setType(engine::Image::Type::Filled);
        image->setFillMethod(engine::Image::FillMethod::Radial360);
        image->setFillOrigin(0);
        image->setFillClockwise(true);
        image->setColor(kRingColour);
    }
    t.topAnimLine_ = &part(ring, "TopAnimLine", nullptr);
    t.glowLine_ = &part(ring, "GlowLine", &t.glowLineAnimator_);
    t.glowStar_ = &part(ring, "GlowStar", &t.glowStarAnimator_);
    // The glows, the mask, the line and the bubbles only carry their animators here: nothing to
    // draw over the picture, which the ring leaves in view.
    for (engine::Node* drawn : {t.maskImg_, t.glowLine_, t.glowStar_, t.topAnimLine_})
        drawn->getComponent<engine::Image>()->setColor(engine::Color::clear());
    t.glowAnim_ = &part(ring, "GlowAnim", &t.playerProfileGlow_);
    t.glowWaveAnim_ = &part(ring, "GlowWaveAnim", &t.glowWaveAnimAnimator_);
    t.bubbles_ = &part(ring, "BubbleParticles", &t.bubbleParticlesAnimator_);
    for (engine::Node* drawn : {t.glowAnim_, t.glowWaveAnim_, t.bubbles_})
        drawn->getComponent<engine::Image>()->setColor(engine::Color::clear());
    t.topAnimLine_->setSize({117, 3});
    // The wave is a band along the fill's top, so it shows only while the fill does.
    t.perlin_ = &part(*t.colorFill_, "Perlin", &t.perlinWaveAnimator_);
    t.perlin_->setSize({117, 8});
    t.perlin_->setPivot({0.5f, 1});
    t.perlin_->setLocalPosition({0, 153, 0});
    t.perlin_->getComponent<engine::Image>()->setColor(engine::Color::clear());
    t.setUp();
    return t;
}

// A trigger for a missing or hidden animator is dropped, not kept for later. Callers therefore
// show a part before its start trigger and hide it after its stop trigger.
void TurnTimer::fire(engine::Animator* animator, const char* trigger) {
    if (live(animator))
        animator->setTrigger(trigger);
}

engine::Image* TurnTimer::fillImage() const {
    return colorFill_ ? colorFill_->getComponent<engine::Image>() : nullptr;
}

float TurnTimer::fillShare() const {
    const engine::Image* image = fillImage();
    return image ? image->fillAmount() : 0;
}

void TurnTimer::setUp() {
    if (engine::Image* image = fillImage())
        image->setFillAmount(0);
    bubbleParticlesHeight_ = 153;
    // The wave and the glow lines belong to a running turn too: idle, the seat shows none of the ring.
    for (engine::Node* n : {maskImg_, track_, colorFill_, topAnimLine_, glowAnim_, glowWaveAnim_, bubbles_,
                            perlin_, glowLine_, glowStar_})
        if (n)
            n->setActive(false);
    if (bubbles_) {
        engine::Vec3 p = bubbles_->localPosition();
        bubbles_->setLocalPosition({p.x, p.y - bubbleParticlesHeight_, p.z});
    }
}

void TurnTimer::animateTurn(float timeLeft, float totalTime, bool isMainPlayer) {
    isMainPlayer_ = isMainPlayer;
    alertSoundStarted_ = false;
    isAnimating_ = true;
    timeDone_ = 0;
    if (maskImg_)
        maskImg_->setActive(true);
    if (colorFill_) {
        if (totalTime < 1)
            totalTime = timeLeft;
        float share = (totalTime - timeLeft) / totalTime;
        if (!(share >= 0 && share <= 1))  // also catches a share that is not a number
            share = 0;
        engine::Ref<engine::Image> image(fillImage());
        if (image.get())
            image->setFillAmount(share);
        colorFill_->setActive(true);
        colorFillHeight_ = colorFill_->rectSize().y;
        // In the fill's colour, whatever the table tinted it.
        if (track_ && image.get()) {
            const engine::Color c = image->color();
            track_->getComponent<engine::Image>()->setColor({c.r, c.g, c.b, c.a * kTrackShare});
            track_->setSize(colorFill_->rectSize());
            track_->setActive(true);
        }
        fillTween_.kill();
        fillTween_ = engine().tweens().value([image] { return image.get() ? image->fillAmount() : 1.0f; },
                                             [image](float amount) {
                                                 if (image.get())
                                                     image->setFillAmount(amount);
                                             },
                                             1, timeLeft > 0 ? timeLeft : 0);
    }
    if (bubbleParticlesAnimator_ && bubbleParticlesAnimator_->isActiveAndEnabled())
        bubbleParticlesAnimator_->setTrigger("startAnim");
    if (topAnimLine_)
        topAnimLine_->setActive(true);
    for (engine::Node* n : {perlin_, glowLine_, glowStar_})
        if (n)
            n->setActive(true);
    if (glowAnim_)
        glowAnim_->setActive(true);
    fire(playerProfileGlow_, "startAnim");
    if (glowWaveAnim_)
        glowWaveAnim_->setActive(true);
    fire(glowWaveAnimAnimator_, "startAnim");
}

void TurnTimer::update(float dt) {
#ifndef NDEBUG
    // A desk check of the ring without a server: O runs a 20 s turn on every ring in view.
    if (const engine::Input* input = engine().input(); input && input->keyDownThisFrame(engine::Key::O))
        animateTurn(20, 0, false);
#endif
    if (!isAnimating_) {
        timeDone_ = 0;
        return;
    }
    timeDone_ += dt;
    // Taken once for the whole frame: killAnim below empties the fill, but the checks here still
    // use this value.
    const float share = fillShare();
    if (colorFill_ && topAnimLine_) {
        const int scene = engine().currentSceneIndex();
        float y = 0;
        // With a height of 100, no offset and a share of 0.5 the rise is 50; for a fill at y 0 the
        // line then sits at 62 in the teen patti scene and 58.8 in poker or rummy.
        const float rise = (colorFillHeight_ - heightOffset) * share;
        if (scene == kTeenpattiTableScene)
            y = colorFill_->localPosition().y + rise + 12;
        else if (scene == kPokerTableScene || scene == kRummyTableScene)
            y = colorFill_->localPosition().y + rise + 8.8f;
        // Never below the bottom edge; scenes not named above keep y at 0 and land here too.
        const float lineY = y <= 0 ? 0 : y;
        engine::Vec3 p = topAnimLine_->localPosition();
        topAnimLine_->setLocalPosition({p.x, lineY, p.z});
        if (bubbles_) {
            engine::Vec3 b = bubbles_->localPosition();
            // The bubbles trail the line by 153 - 60 = 93.
            bubbles_->setLocalPosition({b.x, lineY - bubbleParticlesHeight_ + 60, b.z});
        }
    }
    // These triggers go out on every frame past three quarters, while alertSoundStarted_ limits
    // the alert to one start per turn.
    if (share > 0.75f) {
        fire(colorFillAnimator_, "blueRed");
        fire(perlinWaveAnimator_, "blueRed");
        fire(playerProfileGlow_, "RedBlink");
        if (isMainPlayer_ && !alertSoundStarted_)
            playAlertSound(true);
    }
    if (share >= 1) {
        // killAnim leaves the sound alone, so the alert is stopped separately.
        killAnim();
        playAlertSound(false);
    }
}

void TurnTimer::killAnim() {
    if (!attachedNode() || !node().activeInHierarchy())
        return;
    timeDone_ = 0;
    isAnimating_ = false;
    isMainPlayer_ = false;
    fillTween_.kill();
    // The fill's animator sits on the fill itself, so it hears its stop before the fill hides.
    if (live(colorFillAnimator_)) {
        colorFillAnimator_->setTrigger("stopAnim");
        fire(perlinWaveAnimator_, "stopAnim");
    }
    if (engine::Image* image = fillImage())
        image->setFillAmount(0);
    if (colorFill_)
        colorFill_->setActive(false);
    if (track_)
        track_->setActive(false);
    // The wave's tint goes back to its green; its opacity stays the seat's to choose.
    if (perlin_)
        if (auto* image = perlin_->getComponent<engine::Image>())
            image->setColor({0.105f, 0.9f, 0, image->color().a});
    fire(bubbleParticlesAnimator_, "stopAnim");
    if (bubbles_) {
        engine::Vec3 b = bubbles_->localPosition();
        bubbles_->setLocalPosition({b.x, b.y - bubbleParticlesHeight_, b.z});
        bubbles_->setActive(false);
    }
    fire(glowLineAnimator_, "stopAnim");
    fire(glowStarAnimator_, "stopAnim");
    fire(playerProfileGlow_, "stopAnim");
    if (glowAnim_)
        glowAnim_->setActive(false);
    fire(glowWaveAnimAnimator_, "stopAnim");
    if (glowWaveAnim_)
        glowWaveAnim_->setActive(false);
    if (topAnimLine_) {
        engine::Vec3 p = topAnimLine_->localPosition();
        topAnimLine_->setLocalPosition({p.x, 0, p.z});
        topAnimLine_->setActive(false);
    }
    for (engine::Node* n : {perlin_, glowLine_, glowStar_})
        if (n)
            n->setActive(false);
}

void TurnTimer::onDisable() {
    // The seat hid mid-turn: the turn is over for this ring, and its loop must not outlive it.
    if (alertSoundStarted_)
        playAlertSound(false);
    // Only the state and the tween are reset here; the fill amount and the parts' own visibility
    // stay as they are, unlike in killAnim.
    isAnimating_ = false;
    isMainPlayer_ = false;
    timeDone_ = 0;
    fillTween_.kill();
}

void TurnTimer::playAlertSound(bool playSound) {
    if (auto* audio = shell::AudioPlayer::instance()) {
        if (playSound)
            audio->playSound(shell::AudioPlayer::TIMER_ALERT, kAlertChannel);
        else
            audio->stopSound(kAlertChannel);
    }
    // Follows the request even when there is no audio player, so update does not ask again each
    // frame.
    alertSoundStarted_ = playSound;
}

void TurnTimer::fitTo(const engine::Node& picture) {
    if (picture.parent() != node().parent() || !colorFill_)
        return;
    const engine::Vec3 at = picture.localPosition();
    node().setLocalPosition({at.x, at.y, node().localPosition().z});
    // The band reaches as far outside the picture as it lies over it.
    const float outside = ShapeArt::kTurnRingBand / 2.0f;
    const engine::Vec2 size = picture.rectSize();
    colorFill_->setSize({size.x + 2 * outside, size.y + 2 * outside});
    if (track_)
        track_->setSize(colorFill_->rectSize());
}

void TurnTimer::SetScaleAndPosForPoker(int seatID) {
    // Seat 2 keeps its glow as it is. The others get fixed values, not steps from the current
    // ones, so calling this twice changes nothing more.
    if (seatID == 2 || !glowAnim_)
        return;
    glowAnim_->setLocalScale({0.933432f, 0.9217637f, glowAnim_->localScale().z});
    engine::Vec3 p = glowAnim_->localPosition();
    glowAnim_->setLocalPosition({p.x, 79.3f, p.z});
}

}  // namespace table
