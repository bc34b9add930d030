/*
 * Finds out which differences and which items of a draw list matter to the picture. sameOnScreen
 * compares two items by where they land in pixels, and firstDifference uses it to tell how far two
 * lists agree from the start. dropCovered goes through one list from the top item down, gathers
 * opaque rectangles and removes the items beneath them. Nothing is kept between calls.
 */
#include "engine/sdl/VisibleList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {

// The 8-bit channel the painter draws for a colour component.
long channel(float v) {
    return std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

// Components of 0.5 and 0.501 both become 128, so such a change does not count as one.
bool sameColour(Color a, Color b) {
    return channel(a.r) == channel(b.r) && channel(a.g) == channel(b.g) && channel(a.b) == channel(b.b) &&
           channel(a.a) == channel(b.a);
}

bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < VisibleList::kPixelTolerance &&
           std::fabs(a.y - b.y) < VisibleList::kPixelTolerance;
}

// The square root of the area scale, which a rotation leaves alone: a scale of 2 across and 8 down
// gives 4.
float pixelsPerUnit(const Affine2& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// The corners land on the same pixels, and a font or a wrap width in whole pixels stays the same.
bool samePlace(const DrawItem& a, const DrawItem& b) {
    const Vec2 corners[2][4] = {{a.min, a.max, {a.min.x, a.max.y}, {a.max.x, a.min.y}},
                                {b.min, b.max, {b.min.x, b.max.y}, {b.max.x, b.min.y}}};
    for (int i = 0; i < 4; ++i)
        if (!near(a.toPixels.apply(corners[0][i]), b.toPixels.apply(corners[1][i])))
            return false;
    if (a.kind == DrawItem::Kind::Text) {
        const float sa = pixelsPerUnit(a.toPixels), sb = pixelsPerUnit(b.toPixels);
        // At font size 20, scales of 1.02 and 1.03 give 20 and 21 pixels, so the items differ even
        // when their corners are near.
        if (std::lround(a.fontSize * sa) != std::lround(b.fontSize * sb) ||
            static_cast<int>((a.max.x - a.min.x) * sa) != static_cast<int>((b.max.x - b.min.x) * sb))
            return false;
    }
    if (a.fan.size() != b.fan.size())
        return false;
    for (std::size_t i = 0; i < a.fan.size(); ++i)
        if (!near(a.toPixels.apply(a.fan[i]), b.toPixels.apply(b.fan[i])))
            return false;
    // A texture coordinate moves the picture by its share of the item's size in pixels.
    const float w = std::hypot(a.toPixels.a, a.toPixels.b) * std::fabs(a.max.x - a.min.x);
    const float h = std::hypot(a.toPixels.c, a.toPixels.d) * std::fabs(a.max.y - a.min.y);
    // On an item 200 pixels wide, a shift of 0.001 moves the picture by 0.2 pixels and passes,
    // while 0.002 moves it by 0.4 and does not. The size of a serves for both, as their corners
    // have already been found near.
    return std::fabs(a.uvMin.x - b.uvMin.x) * w < VisibleList::kPixelTolerance &&
           std::fabs(a.uvMax.x - b.uvMax.x) * w < VisibleList::kPixelTolerance &&
           std::fabs(a.uvMin.y - b.uvMin.y) * h < VisibleList::kPixelTolerance &&
           std::fabs(a.uvMax.y - b.uvMax.y) * h < VisibleList::kPixelTolerance;
}

float area(const VisibleList::Box& b) {
    return (b.x1 - b.x0) * (b.y1 - b.y0);
}

}  // namespace

bool VisibleList::sameOnScreen(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind || a.picture != b.picture || a.text != b.text || a.fontSize != b.fontSize ||
        a.bold != b.bold || a.wrap != b.wrap || a.shrinkToWidth != b.shrinkToWidth || a.hAlign != b.hAlign ||
        a.vAlign != b.vAlign || a.clipped != b.clipped || !sameColour(a.color, b.color))
        return false;
    // The clip corners are in pixels already, so they are compared without the item's transform.
    if (a.clipped && (!near(a.clipMin, b.clipMin) || !near(a.clipMax, b.clipMax)))
        return false;
    return samePlace(a, b);
}

std::size_t VisibleList::firstDifference(const DrawList& a, const DrawList& b, std::size_t limit) {
    // Cut to the shorter list, so the result can be below the limit asked for although all
    // compared items match; a caller that needs a full match has to look at the sizes too.
    limit = std::min({limit, a.size(), b.size()});
    for (std::size_t i = 0; i < limit; ++i)
        if (!sameOnScreen(a[i], b[i]))
            return i;
    return limit;
}

VisibleList::Box VisibleList::pixelBox(const DrawItem& item) {
    // Starts inside out, so that the first corner sets all four edges.
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 corner : {item.min, item.max, Vec2{item.min.x, item.max.y}, Vec2{item.max.x, item.min.y}}) {
        const Vec2 p = item.toPixels.apply(corner);
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    // A clip that misses the item leaves x1 below x0 or y1 below y0, which dropCovered takes as an
    // empty box.
    if (item.clipped)
        box = {std::max(box.x0, item.clipMin.x), std::max(box.y0, item.clipMin.y),
               std::min(box.x1, item.clipMax.x), std::min(box.y1, item.clipMax.y)};
    return box;
}

void VisibleList::dropCovered(DrawList& list, const Bounds& bounds, const Opaque& opaque) {
    std::vector<Box> covers;
    std::vector<char> hidden(list.size(), 0);
    bool any = false;
    // Going from the last item to the first means that covers holds only rectangles drawn after
    // the item at hand.
    for (std::size_t i = list.size(); i-- > 0;) {
        const DrawItem& item = list[i];
        if (!covers.empty()) {
            if (const auto b = bounds(item)) {
                // A pixel of margin: edges that round the same way on both could still differ by one.
                const Box grown{b->x0 - 1, b->y0 - 1, b->x1 + 1, b->y1 + 1};
                // One cover must hold the whole grown box: an item from 10 to 20 needs a cover
                // from 9 to 21. Two covers that only hide it together do not count.
                if (std::any_of(covers.begin(), covers.end(),
                                [&](const Box& c) { return grown.inside(c); })) {
                    hidden[i] = 1;
                    any = true;
                    continue;
                }
            }
        }
        if (!opaque(item))
            continue;
        const Box box = pixelBox(item);
        if (box.x1 <= box.x0 || box.y1 <= box.y0)
            continue;
        if (covers.size() < kMaxCovers) {
            covers.push_back(box);
        } else {
            // With all places taken, a box of 5000 square pixels replaces a smallest cover of
            // 4000, but not one of 6000.
            auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [](const Box& x, const Box& y) { return area(x) < area(y); });
            if (area(*smallest) < area(box))
                *smallest = box;
        }
    }
    if (!any)
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!hidden[i]) {
            // Items move down in their order, so the drawing order holds: with 1 and 3 hidden out
            // of five, items 0, 2 and 4 end at 0, 1 and 2. An item already in place is not moved
            // onto itself, which could empty its text.
            if (kept != i)
                list[kept] = std::move(list[i]);
            ++kept;
        }
    list.resize(kept);
}

}  // namespace engine::sdl
