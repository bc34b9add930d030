/*
 * Turns the linear progress of a tween into eased progress. ease() settles both ends itself and
 * passes only values strictly between 0 and 1 to curve(), which runs the matching tweeny curve.
 * Nothing is stored between calls.
 */
#include "engine/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
using E = tweeny::easing;

// Running each library curve from 0 to 1 makes its result a plain fraction: at t = 0.5, InQuad
// gives 0.25 and OutQuad 0.75.
float curve(Ease c, float t) {
    switch (c) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
    }
    // Only a value outside the enumerators gets here, and it eases linearly. Leaving out a default
    // case lets the compiler warn when a new curve is not handled.
    return t;
}
}  // namespace

// The first test is written as !(t > 0) rather than t <= 0 so that NaN also gives 0.
float ease(Ease c, float t) {
    // The library's exponential curves stop a thousandth short of the ends; a tween must land
    // exactly on its start and end values.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return curve(c, t);
}

}  // namespace engine
