#pragma once

#include "engine/Math.h"

namespace engine::sdl {

// Fits the design canvas (origin at its centre, y up) into an output of pixels (origin top-left,
// y down): uniform scale, centred, bars on the sides that are left over.
struct Letterbox {
    Vec2 design{1280, 720};
    float scale = 1;
    // Pixel position of the design canvas's top-left corner.
    Vec2 origin{};

    static Letterbox fit(Vec2 design, int width, int height);

    // World (design units) to pixels, as an affine transform.
    Affine2 toPixels() const {
        return {scale, 0, 0, -scale, origin.x + design.x * 0.5f * scale, origin.y + design.y * 0.5f * scale};
    }
    Vec2 pixelsToWorld(Vec2 px) const;
    // True when the pixel lies on the canvas, not on a bar.
    bool onCanvas(Vec2 px) const;
};

}  // namespace engine::sdl
