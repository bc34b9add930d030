/*
 * Turns the animator's state and time into the popup's red glow and the landing of its expired
 * caption. attach describes the states and connects the tick sound; the popup then only plays a
 * state by name, and lateUpdate works out both pictures from it each frame.
 */
#include "store/megabonus/MegaBonusPopupExpireAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "shell/media/AudioPlayer.h"

namespace store {

MegaBonusPopupExpireAnim& MegaBonusPopupExpireAnim::attach(engine::Node& node, Parts parts) {
    engine::Animator& animator = *parts.animator;
    animator.addState({"Start", kStartSeconds, false, "", {}});
    // The event sits at time 0, so the tick sounds as each pulse begins, while the glow is still
    // dark.
    animator.addState({"ExpiryAnim", kPulseSeconds, true, "", {{0, kTickEvent}}});
    auto& anim = node.addComponent<MegaBonusPopupExpireAnim>(std::move(parts));
    engine::Ref<MegaBonusPopupExpireAnim> self(&anim);
    animator.eventRaised.connect([self](const std::string& name) {
        if (MegaBonusPopupExpireAnim* a = self.get(); a && name == kTickEvent)
            a->TimeTickStart();
    });
    return anim;
}

void MegaBonusPopupExpireAnim::TimeTickStart() {
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(shell::AudioPlayer::MEGA_BONUS_RED_GLOW_TIMER, 0);
}

void MegaBonusPopupExpireAnim::lateUpdate(float /*dt*/) {
    const engine::Animator* animator = parts_.animator.get();
    if (!animator)
        return;
    const std::string& state = animator->currentState();
    const float t = animator->stateTime();
    // These values hold in any other state, so leaving a state resets both pictures. In
    // "ExpiryAnim" the glow is 0 at 0 s, 0.85 at 0.5 s and back to about 0 at 1 s.
    float glow = 0;
    float landing = 1;
    if (state == "ExpiryAnim") {
        // Up and down once a pulse.
        glow = kGlowPeak * std::sin(3.14159265f * std::clamp(t / kPulseSeconds, 0.0f, 1.0f));
    } else if (state == "Start") {
        // The scale falls evenly: 1.5 at 0 s, 1.25 at 0.25 s and 1 from 0.5 s on, where the clamp
        // holds it.
        const float done = std::clamp(t / kStartSeconds, 0.0f, 1.0f);
        landing = kLandingScale + (1 - kLandingScale) * done;
    }
    if (engine::Image* image = parts_.redGlow.get()) {
        engine::Color c = image->color();
        c.a = glow;
        image->setColor(c);
    }
    if (engine::Node* caption = parts_.expiredCaption.get())
        caption->setLocalScale(landing);
}

}  // namespace store
