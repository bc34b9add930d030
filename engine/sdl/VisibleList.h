#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/sdl/DrawItem.h"

namespace engine::sdl {

// What a draw list shows, as opposed to what it holds: two items that land on the same whole
// pixels draw the same, and an item hidden under an opaque one draws none.
class VisibleList {
  public:
    // A pixel rectangle [x0, x1) x [y0, y1).
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    };
    // Where an item may put pixels; none when it cannot tell (such an item is never dropped).
    using Bounds = std::function<std::optional<Box>(const DrawItem&)>;
    // Whether the item covers its whole rectangle with opaque pixels.
    using Opaque = std::function<bool(const DrawItem&)>;

    // Only the largest opaque rectangles hide what lies under them: a popup's panel, not every chip.
    static constexpr std::size_t kMaxCovers = 8;

    // Whether the painter sets the same pixels for both, colours compared as the 8-bit channels it
    // draws: a frame drawn only where this fails shows what a whole drawing would.
    static bool sameOnScreen(const DrawItem& a, const DrawItem& b);
    // The first index at which the lists show something different, up to limit; limit when none.
    static std::size_t firstDifference(const DrawList& a, const DrawList& b, std::size_t limit);
    static bool sameOnScreen(const DrawList& a, const DrawList& b) {
        return a.size() == b.size() && firstDifference(a, b, a.size()) == a.size();
    }
    // Removes the items wholly under a later opaque axis-aligned rectangle.
    static void dropCovered(DrawList& list, const Bounds& bounds, const Opaque& opaque);
    // The item's rectangle in pixels (its bounding box when turned), cut by its clip.
    static Box pixelBox(const DrawItem& item);
};

}  // namespace engine::sdl
