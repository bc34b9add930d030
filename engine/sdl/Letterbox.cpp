/*
 * Works out one uniform scale and the bar offsets for an output size, then uses them to turn
 * pixels back into design units and to tell canvas from bar.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox Letterbox::fit(Vec2 design, int width, int height) {
    Letterbox lb;
    lb.design = design;
    if (design.x <= 0 || design.y <= 0 || width <= 0 || height <= 0) {
        lb.scale = 0;
        return lb;
    }
    // A 1280 x 720 design in 1920 x 1200 takes min(1.5, 1.67) = 1.5, which puts origin at (0, 60).
    lb.scale = std::min(static_cast<float>(width) / design.x, static_cast<float>(height) / design.y);
    lb.origin = {(static_cast<float>(width) - design.x * lb.scale) * 0.5f,
                 (static_cast<float>(height) - design.y * lb.scale) * 0.5f};
    return lb;
}

Vec2 Letterbox::pixelsToWorld(Vec2 px) const {
    // fit() gives scale 0 for an empty design or output; it must not reach the division.
    if (scale <= 0)
        return {};
    return {(px.x - origin.x) / scale - design.x * 0.5f, design.y * 0.5f - (px.y - origin.y) / scale};
}

bool Letterbox::onCanvas(Vec2 px) const {
    return px.x >= origin.x && px.y >= origin.y && px.x < origin.x + design.x * scale &&
           px.y < origin.y + design.y * scale;
}

}  // namespace engine::sdl
