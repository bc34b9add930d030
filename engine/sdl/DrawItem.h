#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
struct Texture;
}

namespace engine::sdl {

// Where text sits inside its rectangle.
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// One thing to draw: a rectangle of some node's local space, mapped to pixels by toPixels.
struct DrawItem {
    // Painted: pieces of the client's painter for the sprite named in text (engine::NodePainters).
    // One no larger than this (in pixels, either way) is painted once and copied; a larger one is
    // drawn in its pieces.
    static constexpr int kMaxPaintedPixels = 1024;
    enum class Kind : uint8_t { Fill, Picture, Text, Painted };
    Kind kind = Kind::Fill;
    Affine2 toPixels;
    Vec2 min, max;
    // Tint, with every enclosing group's alpha already multiplied in.
    Color color;

    // Picture: the pixels and the part of them to show (v runs downwards; min > max along an axis
    // mirrors).
    std::shared_ptr<const Texture> picture;
    Vec2 uvMin{0, 0}, uvMax{1, 1};

    // Text: font size in design units (scaled with the node), alignment, wrapping at the rect width.
    std::string text;
    float fontSize = 0;
    bool bold = false;
    bool wrap = false;
    bool richText = false;       // `<color=...>` runs drawn in their colours
    bool shrinkToWidth = false;  // one line, smaller where it would not fit the rect's width
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;

    // Fill and Picture: when not empty, only this fan of triangles (local points, the first one
    // the hub) is drawn, textured as the rectangle would be (a radial fill).
    std::vector<Vec2> fan;

    // Pixels outside [clipMin, clipMax) are left alone (a scroll list's viewport).
    bool clipped = false;
    Vec2 clipMin, clipMax;

    // Field by field (a picture by identity: pictures never change once decoded), so a frame can
    // tell whether it shows anything new.
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine::sdl
