#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The ease of a tween that sets none: a gentle slow-down at the end. Sequences and shakes
// use Linear instead, so that times placed on their timeline are kept.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of t; exactly 0 at t <= 0 and exactly 1 at t >= 1.
float ease(Ease curve, float t);

}  // namespace engine
