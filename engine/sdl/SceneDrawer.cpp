/*
 * Walks the engine's node trees and appends draw items in painting order: a node's own components
 * first, then its children over them. build() starts each root from a frame of the design's size;
 * visit() hands transform, size, pivot, fade and clip box down by value, so one sibling cannot
 * disturb the next. The emit functions turn images, texts and particle effects into items in the
 * node's local space, each with the transform to pixels. visit() then stamps the clip box on the
 * items the node added, before it goes on to the children.
 */
#include "engine/sdl/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/NodePainters.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"

namespace engine::sdl {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// A component that is disabled or being destroyed counts as absent throughout the walk.
bool live(const Component& c) {
    return c.enabled() && !c.isDestroying();
}

// Takes the first live match in component order, derived types included; null when there is none.
template <class T>
const T* liveComponent(const Node& node) {
    for (const auto& c : node.components())
        if (const auto* t = dynamic_cast<const T*>(c.get()); t && live(*t))
            return t;
    return nullptr;
}

// A point on the rectangle's edge in the direction of the angle from its centre.
Vec2 edgePoint(Vec2 centre, Vec2 half, float degrees) {
    const float dx = std::cos(degrees * kRadians), dy = std::sin(degrees * kRadians);
    // The larger of |cos| and |sin| is at least about 0.707, so the division is sound. It brings
    // that component to 1 or -1, which puts the point on an edge.
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return {centre.x + half.x * dx / m, centre.y + half.y * dy / m};
}

// Cuts a filled image down to what its fill amount shows.
bool applyFill(const Image& image, DrawItem& it) {
    // False tells emitImage() to drop the item; a full image returns early and keeps its plain
    // rectangle.
    const float amount = image.fillAmount();
    if (amount <= 0)
        return false;
    if (amount >= 1)
        return true;
    const int origin = image.fillOrigin();
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            // Origin 1 keeps the right end, others the left. Rectangle and texture range are cut
            // by the same share, so the picture is not squeezed: x 0..100 at amount 0.25 becomes
            // 75..100, and u 0..1 becomes 0.75..1.
            if (origin == 1) {
                it.min.x = it.max.x - (it.max.x - it.min.x) * amount;
                it.uvMin.x = it.uvMax.x - (it.uvMax.x - it.uvMin.x) * amount;
            } else {
                it.max.x = it.min.x + (it.max.x - it.min.x) * amount;
                it.uvMax.x = it.uvMin.x + (it.uvMax.x - it.uvMin.x) * amount;
            }
            return true;
        case Image::FillMethod::Vertical:
            // Pictures run top to bottom in v, the node bottom to top in y.
            if (origin == 1) {
                // Origin 1 keeps the top, which is the high end in y but the low end in v: at
                // amount 0.25, y 0..100 becomes 75..100 while v 0..1 becomes 0..0.25.
                it.min.y = it.max.y - (it.max.y - it.min.y) * amount;
                it.uvMax.y = it.uvMin.y + (it.uvMax.y - it.uvMin.y) * amount;
            } else {
                it.max.y = it.min.y + (it.max.y - it.min.y) * amount;
                it.uvMin.y = it.uvMax.y - (it.uvMax.y - it.uvMin.y) * amount;
            }
            return true;
        case Image::FillMethod::Radial360: {
            // Origins clockwise from the top: top, right, bottom, left.
            static constexpr float kStart[4] = {90, 0, 270, 180};
            // The clamp keeps an origin outside 0..3 from reading past the table.
            const float start = kStart[std::clamp(origin, 0, 3)];
            // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negatively:
            // amount 0.25 gives -90.
            const float sweep = 360.0f * amount * (image.fillClockwise() ? -1.0f : 1.0f);
            const Vec2 centre{(it.min.x + it.max.x) * 0.5f, (it.min.y + it.max.y) * 0.5f};
            const Vec2 half{(it.max.x - it.min.x) * 0.5f, (it.max.y - it.min.y) * 0.5f};
            // The rectangle's part within the sweep: from the centre, the start and end on the edge
            // and the corners passed between. Spokes along one edge would add only thin triangles,
            // each one more pass of the software renderer over its bounding box.
            const float dir = sweep < 0 ? -1.0f : 1.0f;
            const float corner = std::atan2(half.y, half.x) / kRadians;
            const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
            std::array<std::pair<float, Vec2>, 4> passed{};
            std::size_t count = 0;
            for (float c : corners) {
                // Degrees from the start to this corner, measured the way the sweep turns. fmod
                // keeps the sign of its argument, so 360 is added and the remainder taken again to
                // land in 0..360: -45 becomes 315.
                const float along = std::fmod(std::fmod(dir * (c - start), 360.0f) + 360.0f, 360.0f);
                // Strict on both sides: a corner at the very start or end of the sweep is already
                // there as an end point. On a square filled to 0.5 clockwise from the top, the
                // corners at 45 and 315 degrees lie 45 and 135 along and are kept.
                if (along > 0 && along < std::fabs(sweep))
                    passed[count++] = {along, edgePoint(centre, half, c)};
            }
            // In the order the sweep passes them (at most four: a short insertion).
            for (std::size_t i = 1; i < count; ++i)
                for (std::size_t k = i; k > 0 && passed[k].first < passed[k - 1].first; --k)
                    std::swap(passed[k], passed[k - 1]);
            it.fan.reserve(count + 3);
            // The hub goes first, as Painter::fan expects. min, max and the texture range stay
            // whole, because the fan works out each point's texture coordinates from them.
            it.fan.push_back(centre);
            it.fan.push_back(edgePoint(centre, half, start));
            for (std::size_t i = 0; i < count; ++i)
                it.fan.push_back(passed[i].second);
            it.fan.push_back(edgePoint(centre, half, start + sweep));
            return true;
        }
    }
    return true;
}

HAlign horizontal(Text::Align a) {
    switch (a) {
        case Text::Align::UpperLeft:
        case Text::Align::MiddleLeft:
        case Text::Align::LowerLeft:
            return HAlign::Left;
        case Text::Align::UpperRight:
        case Text::Align::MiddleRight:
        case Text::Align::LowerRight:
            return HAlign::Right;
        // The centre column, and any value not listed, is centred.
        default:
            return HAlign::Center;
    }
}

VAlign vertical(Text::Align a) {
    switch (a) {
        case Text::Align::UpperLeft:
        case Text::Align::UpperCenter:
        case Text::Align::UpperRight:
            return VAlign::Top;
        case Text::Align::LowerLeft:
        case Text::Align::LowerCenter:
        case Text::Align::LowerRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
}

}  // namespace

void SceneDrawer::build(const Engine& engine, DrawList& out) const {
    // Stands in as the parent of every root. Its pivot is the middle because Letterbox::toPixels()
    // takes (0, 0) as the centre of the canvas.
    const Frame top{{}, engine.designSize(), {0.5f, 0.5f}, 1.0f, false, {}, {}};
    for (const Node* root : engine.drawOrder())
        if (root)
            visit(*root, top, out);
}

void SceneDrawer::visit(const Node& node, const Frame& parent, DrawList& out) const {
    // Returning before the loop over the children hides the whole subtree.
    if (!node.activeSelf() || node.isDestroying())
        return;
    // The same placement as Node::localToWorld, accumulated top-down so a frame costs one pass.
    const Vec2 amin = node.anchorMin(), amax = node.anchorMax(), pivot = node.pivot(),
               delta = node.sizeDelta();
    // The anchors take a share of the parent and sizeDelta is added: in a parent 1280 wide,
    // anchors 0 and 1 with a delta of -80 give 1200. With equal anchors the size is the delta
    // alone.
    const Vec2 size{parent.size.x * (amax.x - amin.x) + delta.x, parent.size.y * (amax.y - amin.y) + delta.y};
    // From the parent's pivot to the point between the anchors that the node's pivot picks. In a
    // parent 1280 wide with pivot 0.5, both anchors at 1 give (1 - 0.5) * 1280 = 640, the right
    // edge.
    const Vec2 offset{(lerp(amin.x, amax.x, pivot.x) - parent.pivot.x) * parent.size.x,
                      (lerp(amin.y, amax.y, pivot.y) - parent.pivot.y) * parent.size.y};
    const Vec3 p = node.localPosition(), s = node.localScale();
    Frame here = parent;
    here.world =
        parent.world * Affine2::trs({offset.x + p.x, offset.y + p.y}, node.localRotation(), {s.x, s.y});
    here.size = size;
    here.pivot = pivot;
    // Fades multiply down the tree: a group at 0.5 inside another at 0.5 shows at 0.25.
    if (const auto* group = liveComponent<CanvasGroup>(node))
        here.alpha *= group->alpha();
    // Nothing below a fully faded group shows.
    if (here.alpha <= 0)
        return;

    // The pivot is the origin of local space, so a width of 200 with pivot 0.25 runs from -50 to
    // 150.
    const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    const Placement at{letterbox_.toPixels() * here.world, min, {min.x + size.x, min.y + size.y}, here.alpha};
    if (liveComponent<ScrollList>(node)) {
        // The viewport's bounding box in pixels, inside any viewport around it.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // All four corners are needed: a turn can make any of them the outermost, and y changes
        // direction on the way to pixels.
        for (Vec2 corner : {at.min, Vec2{at.max.x, at.min.y}, at.max, Vec2{at.min.x, at.max.y}}) {
            const Vec2 px = at.toPixels.apply(corner);
            lo = {std::min(lo.x, px.x), std::min(lo.y, px.y)};
            hi = {std::max(hi.x, px.x), std::max(hi.y, px.y)};
        }
        // Nested viewports intersect. When they do not overlap, clipMin ends up beyond clipMax on
        // some axis.
        if (here.clipped) {
            lo = {std::max(lo.x, here.clipMin.x), std::max(lo.y, here.clipMin.y)};
            hi = {std::min(hi.x, here.clipMax.x), std::min(hi.y, here.clipMax.y)};
        }
        here.clipped = true;
        here.clipMin = lo;
        here.clipMax = hi;
    }

    // Items from this index on are the node's own, which is what the clip loop below relies on.
    const std::size_t first = out.size();
    const Button* button = liveComponent<Button>(node);
    // White leaves colours as they are. The disabled tint reaches images and the plain button
    // rectangle, but not texts or particles.
    Color tint = Color::white();
    if (button && !button->isInteractable())
        tint = button->disabledTint();
    bool drewGraphic = false;
    // Component order is painting order within the node.
    for (const auto& c : node.components()) {
        if (!live(*c))
            continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            emitImage(*image, at, tint, out);
            // Set even if emitImage() added nothing, so a button with a fully faded image does not
            // get the plain rectangle instead. Particles do not set it.
            drewGraphic = true;
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            emitText(*text, at, out);
            drewGraphic = true;
        } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c.get())) {
            emitParticles(*effect, at, out);
        }
    }
    // A button with no live graphic of any kind still gets a visible rectangle. The last test
    // catches graphics that are neither Image nor Text.
    if (button && !drewGraphic && !liveComponent<Graphic>(node)) {
        DrawItem it;
        it.toPixels = at.toPixels;
        it.min = at.min;
        it.max = at.max;
        it.color = {kPlainButton.r * tint.r, kPlainButton.g * tint.g, kPlainButton.b * tint.b, at.alpha};
        out.push_back(std::move(it));
    }
    // Has to come before the children are visited: they stamp their own items, perhaps with a
    // narrower box.
    if (here.clipped)
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].clipped = true;
            out[i].clipMin = here.clipMin;
            out[i].clipMax = here.clipMax;
        }
    for (std::size_t i = 0; i < node.childCount(); ++i)
        visit(*node.child(i), here, out);
}

// Picks one of three forms: a sprite with a texture becomes a picture, a sprite whose name
// NodePainters knows becomes a painted item, and anything else stays a plain rectangle.
void SceneDrawer::emitImage(const Image& image, const Placement& at, Color tint, DrawList& out) const {
    const Color c = image.color();
    DrawItem it;
    it.toPixels = at.toPixels;
    it.min = at.min;
    it.max = at.max;
    it.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * at.alpha};
    if (it.color.a <= 0)
        return;
    const Sprite* sprite = image.sprite();
    if (sprite && sprite->texture && !sprite->texture->empty()) {
        const Texture& t = *sprite->texture;
        Sprite::Region r = sprite->region;
        // A region without area stands for the whole texture.
        if (r.width <= 0 || r.height <= 0)
            r = {0, 0, t.width, t.height};
        const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
        it.kind = DrawItem::Kind::Picture;
        it.picture = sprite->texture;
        // Texture coordinates are shares of the whole texture: a region 64 wide at x = 64 of a 256
        // wide texture gives u 0.25..0.5.
        it.uvMin = {static_cast<float>(r.x) / tw, static_cast<float>(r.y) / th};
        it.uvMax = {static_cast<float>(r.x + r.width) / tw, static_cast<float>(r.y + r.height) / th};
        if (image.preserveAspect()) {
            // The largest rectangle of the sprite's shape that fits, centred.
            const float w = it.max.x - it.min.x, h = it.max.y - it.min.y;
            const float aspect = static_cast<float>(r.width) / static_cast<float>(r.height);
            // In a 200 x 100 rectangle a square sprite has aspect 1 and gets min(200, 100) by
            // min(100, 200), so 100 x 100.
            const float fw = std::min(w, h * aspect), fh = std::min(h, w / aspect);
            const Vec2 centre{(it.min.x + it.max.x) * 0.5f, (it.min.y + it.max.y) * 0.5f};
            it.min = {centre.x - fw * 0.5f, centre.y - fh * 0.5f};
            it.max = {centre.x + fw * 0.5f, centre.y + fh * 0.5f};
        }
    } else if (sprite && NodePainters::paints(sprite->name)) {
        // Leaves before the fill step, so a fill amount has no effect on painted items.
        it.kind = DrawItem::Kind::Painted;
        it.text = sprite->name;
        out.push_back(std::move(it));
        return;
    }
    // Runs after the aspect fit, so the amount is a share of the rectangle really covered and not
    // of the node's.
    if (image.type() == Image::Type::Filled && !applyFill(image, it))
        return;
    out.push_back(std::move(it));
}

void SceneDrawer::emitParticles(const ParticleEffect& effect, const Placement& at, DrawList& out) const {
    const ParticleSystem& system = effect.system();
    const Sprite* sprite = effect.sprite();
    const bool picture = sprite && sprite->texture && !sprite->texture->empty();
    // The whole texture, unless the sprite names a region with area. The range is worked out once,
    // as all particles share it.
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (picture && sprite->region.width > 0 && sprite->region.height > 0) {
        const float tw = static_cast<float>(sprite->texture->width),
                    th = static_cast<float>(sprite->texture->height);
        uvMin = {static_cast<float>(sprite->region.x) / tw, static_cast<float>(sprite->region.y) / th};
        uvMax = {static_cast<float>(sprite->region.x + sprite->region.width) / tw,
                 static_cast<float>(sprite->region.y + sprite->region.height) / th};
    }
    // Each particle its picture (or a small square) round its place in the node's space, oldest
    // first.
    for (const Particle& p : system.particles()) {
        const Color c = system.colour(p);
        const float half = system.size(p) * 0.5f;
        // Written as !(half > 0) so that a NaN size is skipped along with zero and negative ones.
        if (c.a * at.alpha <= 0 || !(half > 0))
            continue;
        DrawItem it;
        it.toPixels = at.toPixels;
        // The square is centred on the particle. The node's own rectangle plays no part, so
        // particles may lie outside it.
        it.min = {p.position.x - half, p.position.y - half};
        it.max = {p.position.x + half, p.position.y + half};
        it.color = {c.r, c.g, c.b, c.a * at.alpha};
        if (picture) {
            it.kind = DrawItem::Kind::Picture;
            it.picture = sprite->texture;
            it.uvMin = uvMin;
            it.uvMax = uvMax;
        }
        out.push_back(std::move(it));
    }
}

void SceneDrawer::emitText(const Text& text, const Placement& at, DrawList& out) const {
    if (text.text().empty())
        return;
    const Color c = text.color();
    DrawItem it;
    it.kind = DrawItem::Kind::Text;
    it.toPixels = at.toPixels;
    it.min = at.min;
    it.max = at.max;
    // Takes the fade but no button tint, unlike emitImage().
    it.color = {c.r, c.g, c.b, c.a * at.alpha};
    if (it.color.a <= 0)
        return;
    it.text = text.text();
    it.fontSize = static_cast<float>(text.fontSize());
    it.bold = text.bold();
    it.shrinkToWidth = text.shrinkToWidth();
    // Text either shrinks to the width or wraps, never both.
    it.wrap = !it.shrinkToWidth;
    it.richText = text.richText();
    it.hAlign = horizontal(text.alignment());
    it.vAlign = vertical(text.alignment());
    out.push_back(std::move(it));
}

}  // namespace engine::sdl
