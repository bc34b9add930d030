#pragma once

#include "engine/Sprite.h"

namespace table {

// The table widgets' own shapes, drawn once in white with soft edges for the widget to tint: the
// turn ring round a seat's picture, the winner's stars, sparks and the rays behind them, and the
// signal bars. No bundle holds them, so they show in every scene, loaded or not.
class ShapeArt {
  public:
    // A rounded square outline whose band lies over the rim of a 117-unit picture, half of it
    // outside.
    static const engine::Sprite& turnRing();
    static constexpr int kTurnRingSize = 125;
    static constexpr int kTurnRingBand = 8;
    // Three five-pointed stars in a shallow arc along the top of a 150-unit square, the middle one
    // larger.
    static const engine::Sprite& winnerStars();
    // One four-pointed sparkle.
    static const engine::Sprite& sparkle();
    // A jester's cap, solid: a band under three horns, the outer two drooping, a bell on each
    // tip; a joker's mark.
    static const engine::Sprite& jesterCap();
    // A soft round spark, bright in the middle and fading to nothing at the edge: one particle.
    static const engine::Sprite& spark();
    // A soft round glow: solid over most of its radius, its rim fading to nothing.
    static const engine::Sprite& glow();
    // A thick ring with a quarter left open: a busy mark that shows it turns.
    static const engine::Sprite& busyRing();
    // A sixteen-pointed burst of light, its points long and short in turn.
    static const engine::Sprite& burst();
    // A soft glow along the edge of a rounded frame, clear in the middle so that what it frames
    // stays in view.
    static const engine::Sprite& edgeGlow();
    // Soft rays fanning out from the middle.
    static const engine::Sprite& rays();
    // The rays turned counter-clockwise by `degrees`, to the nearest of kRaySteps steps over the
    // 30 degrees after which they look the same again: a turning light drawn from these is copied
    // plainly instead of turned anew every frame.
    static const engine::Sprite& turnedRays(float degrees);
    static constexpr int kRaySteps = 30;
    // The burst turned likewise, over the 45 degrees after which it looks the same again.
    static const engine::Sprite& turnedBurst(float degrees);
    // Four bars rising left to right, the first `lit` of them solid and the rest faint (1 to 4).
    static const engine::Sprite& signalBars(int lit);
    // An arrow pointing straight down, a short shaft over a broad head, on a 40-unit square.
    static const engine::Sprite& downArrow();
    // A way out: an arrow pointing left out of a door's frame, on a 40-unit square.
    static const engine::Sprite& exitArrow();
};

}  // namespace table
