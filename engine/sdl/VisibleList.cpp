#include "engine/sdl/VisibleList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Texture.h"
#include "engine/sdl/Painter.h"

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

bool same(const Painter::Pixels& a, const Painter::Pixels& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The whole pixels a plain draw sets, and for a picture those it reads, as the software renderer
// cuts both towards zero: two draws alike there set the same pixels, wherever their corners fall
// within them. None for what is drawn otherwise (turned, mirrored, triangles, text).
std::optional<Painter::Copy> wholePixels(const DrawItem& it) {
    if (!it.fan.empty())
        return std::nullopt;
    switch (it.kind) {
        case DrawItem::Kind::Fill:
            if (const auto p = Painter::fillPixels(it.toPixels, it.min, it.max))
                return Painter::Copy{{}, *p};
            return std::nullopt;
        case DrawItem::Kind::Picture:
            if (!it.picture)
                return std::nullopt;
            return Painter::plainCopy(it.toPixels, it.min, it.max, it.uvMin, it.uvMax, it.picture->width,
                                      it.picture->height);
        case DrawItem::Kind::Painted: {
            // Painted at its unsqueezed size in whole pixels, then copied; too large, in pieces.
            const Affine2& m = it.toPixels;
            const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
            const long w = std::lround((it.max.x - it.min.x) * s), h = std::lround((it.max.y - it.min.y) * s);
            if (w < 1 || h < 1 || w > DrawItem::kMaxPaintedPixels || h > DrawItem::kMaxPaintedPixels)
                return std::nullopt;
            return Painter::plainCopy(m, it.min, it.max, {0, 0}, {1, 1}, static_cast<int>(w),
                                      static_cast<int>(h));
        }
        case DrawItem::Kind::Text:
            return std::nullopt;
    }
    return std::nullopt;
}

// A clip as the renderer sets it: whole pixels, outwards.
Painter::Pixels clipPixels(const DrawItem& it) {
    const int x0 = static_cast<int>(std::floor(it.clipMin.x)),
              y0 = static_cast<int>(std::floor(it.clipMin.y));
    const int x1 = static_cast<int>(std::ceil(it.clipMax.x)), y1 = static_cast<int>(std::ceil(it.clipMax.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Both set the same pixels: a plain draw on the same whole pixels, anything else (whose pixels
// follow every fraction of a corner) only in the very same place.
bool samePlace(const DrawItem& a, const DrawItem& b) {
    if (a.toPixels == b.toPixels && a.min == b.min && a.max == b.max && a.uvMin == b.uvMin &&
        a.uvMax == b.uvMax && a.fan == b.fan)
        return true;
    const auto pa = wholePixels(a);
    if (!pa)
        return false;
    const auto pb = wholePixels(b);
    return pb && same(pa->from, pb->from) && same(pa->to, pb->to);
}

float area(const VisibleList::Box& b) {
    return (b.x1 - b.x0) * (b.y1 - b.y0);
}

}  // namespace

bool VisibleList::sameOnScreen(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind || a.picture != b.picture || a.text != b.text || a.fontSize != b.fontSize ||
        a.bold != b.bold || a.wrap != b.wrap || a.shrinkToWidth != b.shrinkToWidth || a.hAlign != b.hAlign ||
        a.vAlign != b.vAlign || a.richText != b.richText || a.clipped != b.clipped ||
        !sameColour(a.color, b.color))
        return false;
    if (a.clipped && !same(clipPixels(a), clipPixels(b)))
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
