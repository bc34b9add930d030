#include "engine/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/NodePainters.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

SceneRenderer::SceneRenderer(SdlWindow& window, RenderOptions options)
    : window_(window),
      options_(std::move(options)),
      painter_(window.renderer()),
      text_(window.renderer(), options_.font, options_.boldFont),
      pictures_(window.renderer()),
      still_(window.renderer()) {
    // Only the software renderer keeps the window's pixels from one frame to the next, and scales
    // pictures on the CPU (a graphics card scales them for next to nothing, by its own filter).
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(window.renderer(), &info) == 0 && info.name &&
                std::string_view(info.name) == "software";
    retainsPixels_ = software_;
}

void SceneRenderer::render(const Engine& engine) {
    const Letterbox lb = window_.letterbox(engine.designSize());
    list_.clear();
    SceneDrawer(lb).build(engine, list_);
    dropHidden(list_);
    paint(lb, std::nullopt);
}

bool SceneRenderer::renderIfChanged(const Engine& engine) {
    const int width = window_.pixelWidth(), height = window_.pixelHeight();
    const Letterbox lb = Letterbox::fit(engine.designSize(), width, height);
    next_.clear();
    SceneDrawer(lb).build(engine, next_);
    dropHidden(next_);
    const bool sameTarget =
        !stale_ && width == drawnWidth_ && height == drawnHeight_ && lb.design == drawnDesign_;
    const std::size_t changedAt = sameTarget ? VisibleList::firstDifference(next_, list_, next_.size()) : 0;
    if (sameTarget && next_.size() == list_.size() && changedAt == list_.size())
        return false;
    // The window's pixels were lost or resized: so were the still layer's, or they no longer fit.
    if (!sameTarget)
        still_.drop();
    if (sameTarget && findDamage(changedAt)) {
        list_.swap(next_);
        paintDamage(lb);
        return true;
    }
    list_.swap(next_);
    paint(lb, changedAt);
    return true;
}

void SceneRenderer::redrawLast() {
    if (drawnWidth_ <= 0 || drawnHeight_ <= 0)
        return;
    paint(Letterbox::fit(drawnDesign_, drawnWidth_, drawnHeight_), std::nullopt);
}

namespace {

Painter::Pixels outward(const VisibleList::Box& b, int grow) {
    const int x0 = static_cast<int>(std::floor(b.x0)) - grow, y0 = static_cast<int>(std::floor(b.y0)) - grow;
    const int x1 = static_cast<int>(std::ceil(b.x1)) + grow, y1 = static_cast<int>(std::ceil(b.y1)) + grow;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Painter::Pixels unite(const Painter::Pixels& a, const Painter::Pixels& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool meets(const Painter::Pixels& a, const Painter::Pixels& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

long area(const Painter::Pixels& p) {
    return static_cast<long>(p.w) * p.h;
}

}  // namespace

std::optional<Painter::Pixels> SceneRenderer::drawnPixels(const DrawItem& item) {
    const auto box = visibleBox(item);
    if (!box || box->x1 <= box->x0 || box->y1 <= box->y0)
        return std::nullopt;
    // Copies land on whole pixels and turned ones spread a pixel past their corners.
    return outward(*box, 2);
}

bool SceneRenderer::findDamage(std::size_t changedAt) {
    damage_.clear();
    if (!retainsPixels_ || !options_.drawOnlyChanges || std::lround(options_.bars.a * 255) < 255)
        return false;
    const Painter::Pixels window{0, 0, drawnWidth_, drawnHeight_};
    const long most = area(window) * kMaxDamageShare / 100;
    auto add = [&](Painter::Pixels p) {
        // Overlapping rectangles become one: a piece under both would be drawn twice, and a turned
        // one costs its whole turning each time.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < damage_.size(); ++i) {
                if (meets(p, damage_[i])) {
                    p = unite(p, damage_[i]);
                    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
            }
        }
        if (damage_.size() == kMaxDamageRects) {
            // Into the rectangle it grows least.
            std::size_t best = 0;
            long growth = -1;
            for (std::size_t i = 0; i < damage_.size(); ++i) {
                const long g = area(unite(damage_[i], p)) - area(damage_[i]);
                if (growth < 0 || g < growth) {
                    growth = g;
                    best = i;
                }
            }
            p = unite(p, damage_[best]);
            damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(best));
        }
        damage_.push_back(p);
    };
    drawn_.assign(next_.size(), std::nullopt);
    for (std::size_t i = 0; i < next_.size(); ++i)
        drawn_[i] = drawnPixels(next_[i]);
    // Walks both lists from their first difference: an item on screen in both places draws
    // nothing new; pieces that came or went (sparks, a chip landing) are skipped over by looking a
    // few items ahead; whatever else differs is damaged where it was and where it is.
    auto old = [&](std::size_t k) {
        if (const auto p = drawnPixels(list_[k]))
            add(*p);
    };
    auto now = [&](std::size_t k) {
        if (drawn_[k])
            add(*drawn_[k]);
    };
    std::size_t i = changedAt, j = changedAt;
    while (i < list_.size() && j < next_.size()) {
        if (VisibleList::sameOnScreen(next_[j], list_[i])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skip = 0;
        bool came = false;
        for (std::size_t k = 1; k <= kLookAhead && !skip; ++k) {
            if (j + k < next_.size() && VisibleList::sameOnScreen(next_[j + k], list_[i])) {
                skip = k;
                came = true;
            } else if (i + k < list_.size() && VisibleList::sameOnScreen(next_[j], list_[i + k])) {
                skip = k;
            }
        }
        if (!skip) {
            old(i++);
            now(j++);
        } else if (came) {
            for (std::size_t k = 0; k < skip; ++k)
                now(j++);
        } else {
            for (std::size_t k = 0; k < skip; ++k)
                old(i++);
        }
    }
    for (; i < list_.size(); ++i)
        old(i);
    for (; j < next_.size(); ++j)
        now(j);
    // A scaled copy crossing a damaged rectangle is drawn whole inside it: the software renderer
    // scales a copy cut by the clip differently from a whole one. A picture kept scaled is copied
    // plainly instead.
    std::vector<char> scaled(next_.size(), 0);
    hasCanvas_ = true;
    for (std::size_t i = 0; i < next_.size(); ++i)
        scaled[i] = drawn_[i] && scaledCopy(next_[i]) && !keptWhole(next_[i]);
    hasCanvas_ = false;
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = 0; i < next_.size(); ++i) {
            if (!scaled[i])
                continue;
            for (Painter::Pixels& d : damage_)
                if (meets(d, *drawn_[i]) && !d.contains(*drawn_[i])) {
                    d = unite(d, *drawn_[i]);
                    grown = true;
                }
        }
        long total = 0;
        for (const Painter::Pixels& d : damage_)
            total += area(d);
        if (total > most)
            return false;
    }
    return !damage_.empty();
}

bool SceneRenderer::scaledCopy(const DrawItem& item) {
    // A turned or mirrored copy is scaled and turned whole before the clip cuts it.
    auto differs = [](const std::optional<Painter::Pixels>& to, int w, int h) {
        return to && (to->w != w || to->h != h);
    };
    switch (item.kind) {
        case DrawItem::Kind::Fill:
            return false;
        case DrawItem::Kind::Picture: {
            if (!item.picture || !item.fan.empty())
                return false;
            const float w = static_cast<float>(item.picture->width),
                        h = static_cast<float>(item.picture->height);
            return differs(Painter::imagePixels(item.toPixels, item.min, item.max, item.uvMin, item.uvMax),
                           static_cast<int>(std::lround((item.uvMax.x - item.uvMin.x) * w)),
                           static_cast<int>(std::lround((item.uvMax.y - item.uvMin.y) * h)));
        }
        case DrawItem::Kind::Text: {
            const auto placed = placeText(item);
            return placed &&
                   differs(Painter::imagePixels(item.toPixels, placed->min, placed->max, {0, 0}, {1, 1}),
                           placed->rendered.width, placed->rendered.height);
        }
        case DrawItem::Kind::Painted: {
            // Painted at the unsqueezed size, as drawPainted does; too large, it is drawn in pieces.
            const Affine2& m = item.toPixels;
            const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
            const int w = static_cast<int>(std::lround((item.max.x - item.min.x) * s));
            const int h = static_cast<int>(std::lround((item.max.y - item.min.y) * s));
            return w > kMaxPaintedPixels || h > kMaxPaintedPixels ||
                   differs(Painter::imagePixels(m, item.min, item.max, {0, 0}, {1, 1}), w, h);
        }
    }
    return true;
}

void SceneRenderer::paintDamage(const Letterbox& lb) {
    drawnDesign_ = lb.design;
    stale_ = false;
    canvas_ = canvasPixels(lb);
    for (const Painter::Pixels& d : damage_) {
        damaged_ = d;
        clipValid_ = false;
        const SDL_Rect r{d.x, d.y, d.w, d.h};
        SDL_RenderSetClipRect(window_.renderer(), &r);
        paintBackground(lb, list_, list_.size());
        hasCanvas_ = true;
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (drawn_[i] && meets(d, *drawn_[i]))
                drawItem(list_[i]);
        hasCanvas_ = false;
    }
    damaged_.reset();
    clipValid_ = false;
    SDL_RenderSetClipRect(window_.renderer(), nullptr);
    ++damageFrames_;
    endFrame();
}

void SceneRenderer::dropHidden(DrawList& list) {
    VisibleList::dropCovered(
        list, [this](const DrawItem& item) { return visibleBox(item); },
        [this](const DrawItem& item) { return hides(item); });
    // A piece drawn again right over by the next one, opaque on at least the same pixels: a card's
    // plain front under its painted face.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool covered = i + 1 < list.size() && list[i].fan.empty() && !list[i].clipped &&
                             list[i].kind != DrawItem::Kind::Text && [&] {
                                 const auto under = pixelsOf(list[i]);
                                 const auto over = opaquePixels(list[i + 1]);
                                 return under && over && over->contains(*under);
                             }();
        if (covered)
            continue;
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

std::optional<Painter::Pixels> SceneRenderer::pixelsOf(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Fill)
        return Painter::fillPixels(item.toPixels, item.min, item.max);
    return Painter::imagePixels(item.toPixels, item.min, item.max, item.uvMin, item.uvMax);
}

std::optional<VisibleList::Box> SceneRenderer::visibleBox(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Text)
        return VisibleList::pixelBox(item);
    // Text may run past its rectangle: the block as rendered.
    const auto placed = placeText(item);
    if (!placed)
        return std::nullopt;
    DrawItem block = item;
    block.min = placed->min;
    block.max = placed->max;
    return VisibleList::pixelBox(block);
}

bool SceneRenderer::hides(const DrawItem& item) {
    const Affine2& m = item.toPixels;
    if (m.b != 0 || m.c != 0 || !item.fan.empty() || std::lround(item.color.a * 255) < 255)
        return false;
    if (item.kind == DrawItem::Kind::Fill)
        return true;
    // Paintings are copied as opaque pictures, up to the size they are painted at.
    if (item.kind == DrawItem::Kind::Painted) {
        const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        return (item.max.x - item.min.x) * s <= kMaxPaintedPixels &&
               (item.max.y - item.min.y) * s <= kMaxPaintedPixels;
    }
    return item.kind == DrawItem::Kind::Picture && pictures_.opaque(item.picture);
}

std::optional<Painter::Pixels> SceneRenderer::opaquePixels(const DrawItem& item) {
    if (item.clipped || !hides(item))
        return std::nullopt;
    return pixelsOf(item);
}

void SceneRenderer::paintBackground(const Letterbox& lb, const DrawList& list, std::size_t end) {
    const Vec2 min{-lb.design.x * 0.5f, -lb.design.y * 0.5f}, max{lb.design.x * 0.5f, lb.design.y * 0.5f};
    const auto canvas = Painter::fillPixels(lb.toPixels(), min, max);
    // A full-screen felt in the list hides the canvas colour, and a canvas filling the window
    // leaves no bars: each whole-window fill skipped is one less pass over every pixel.
    bool covered = false;
    if (canvas) {
        const Painter::Pixels clip{canvas_.x, canvas_.y, canvas_.w, canvas_.h};
        covered = clip.contains(*canvas) &&
                  std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(end),
                              [&](const DrawItem& item) {
                                  const auto px = opaquePixels(item);
                                  return px && px->contains(*canvas);
                              });
    }
    if (!canvas || !canvas->contains({0, 0, drawnWidth_, drawnHeight_})) {
        // A clear would ignore the clip of a damaged rectangle.
        if (damaged_)
            painter_.fill({}, {0, 0}, {static_cast<float>(drawnWidth_), static_cast<float>(drawnHeight_)},
                          options_.bars);
        else
            painter_.clear(options_.bars);
    }
    if (!covered)
        painter_.fill(lb.toPixels(), min, max, options_.canvas);
}

void SceneRenderer::paint(const Letterbox& lb, std::optional<std::size_t> changedAt) {
    drawnDesign_ = lb.design;
    drawnWidth_ = window_.pixelWidth();
    drawnHeight_ = window_.pixelHeight();
    stale_ = false;
    canvas_ = canvasPixels(lb);
    std::size_t from = 0;
    if (changedAt)
        from = still_.paint(list_, *changedAt, drawnWidth_, drawnHeight_, [&](std::size_t count) {
            paintBackground(lb, list_, count);
            hasCanvas_ = true;
            drawRange(list_, 0, count);
            hasCanvas_ = false;
            SDL_RenderSetClipRect(window_.renderer(), nullptr);
        });
    if (from == 0)
        paintBackground(lb, list_, list_.size());
    hasCanvas_ = true;
    drawRange(list_, from, list_.size());
    hasCanvas_ = false;
    SDL_RenderSetClipRect(window_.renderer(), nullptr);
    endFrame();
}

SceneRenderer::PixelRect SceneRenderer::canvasPixels(const Letterbox& lb) {
    // Nothing is drawn on the bars.
    return {static_cast<int>(std::lround(lb.origin.x)), static_cast<int>(std::lround(lb.origin.y)),
            static_cast<int>(std::lround(lb.design.x * lb.scale)),
            static_cast<int>(std::lround(lb.design.y * lb.scale))};
}

std::optional<Painter::Pixels> SceneRenderer::ownClip(const DrawItem& item) const {
    if (item.clipped) {
        const int x0 = static_cast<int>(std::floor(item.clipMin.x)),
                  y0 = static_cast<int>(std::floor(item.clipMin.y));
        const int x1 = static_cast<int>(std::ceil(item.clipMax.x)),
                  y1 = static_cast<int>(std::ceil(item.clipMax.y));
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (hasCanvas_) {
            const SDL_Rect canvas{canvas_.x, canvas_.y, canvas_.w, canvas_.h};
            if (!SDL_IntersectRect(&r, &canvas, &r))
                r = {0, 0, 0, 0};
        }
        return Painter::Pixels{r.x, r.y, r.w, r.h};
    }
    if (hasCanvas_)
        return Painter::Pixels{canvas_.x, canvas_.y, canvas_.w, canvas_.h};
    return std::nullopt;
}

std::optional<Painter::Pixels> SceneRenderer::clipFor(const DrawItem& item) const {
    auto r = ownClip(item);
    if (damaged_) {
        const SDL_Rect d{damaged_->x, damaged_->y, damaged_->w, damaged_->h};
        SDL_Rect own{};
        if (!r)
            own = d;
        else if (own = {r->x, r->y, r->w, r->h}; !SDL_IntersectRect(&own, &d, &own))
            own = {0, 0, 0, 0};
        r = Painter::Pixels{own.x, own.y, own.w, own.h};
    }
    return r;
}

void SceneRenderer::setClip(const std::optional<Painter::Pixels>& clip) {
    const bool on = clip.has_value();
    SDL_Rect r = on ? SDL_Rect{clip->x, clip->y, clip->w, clip->h} : SDL_Rect{};
    if (clipValid_ && on == clipOn_ &&
        (!on || (r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h)))
        return;
    clipValid_ = true;
    clipOn_ = on;
    clip_ = {r.x, r.y, r.w, r.h};
    // An empty clip rectangle would mean "no clipping" to SDL: keep one pixel off-screen instead.
    if (on && (r.w <= 0 || r.h <= 0))
        r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(window_.renderer(), on ? &r : nullptr);
}

void SceneRenderer::clipTo(const DrawItem& item) {
    setClip(clipFor(item));
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, c] : painted_)
        if (c.texture)
            SDL_DestroyTexture(c.texture);
}

void SceneRenderer::endFrame() {
    text_.endFrame();
    pictures_.endFrame();
    for (auto it = painted_.begin(); it != painted_.end();) {
        if (it->second.frame + kKeepFrames < frame_) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = painted_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void SceneRenderer::draw(const DrawList& list) {
    drawRange(list, 0, list.size());
}

void SceneRenderer::drawRange(const DrawList& list, std::size_t begin, std::size_t end) {
    clipValid_ = false;
    for (std::size_t i = begin; i < end; ++i)
        drawItem(list[i]);
}

void SceneRenderer::drawItem(const DrawItem& item) {
    clipTo(item);
    switch (item.kind) {
        case DrawItem::Kind::Fill:
            if (item.fan.empty())
                painter_.fill(item.toPixels, item.min, item.max, item.color);
            else
                painter_.fan(nullptr, item.toPixels, item.fan, item.min, item.max, {0, 0}, {1, 1},
                             item.color);
            break;
        case DrawItem::Kind::Picture:
            if (!item.picture)
                break;
            if (item.fan.empty())
                drawPicture(item);
            else
                drawFan(item);
            break;
        case DrawItem::Kind::Text:
            drawText(item);
            break;
        case DrawItem::Kind::Painted:
            drawPainted(item);
            break;
    }
}

std::optional<std::array<Painter::Pixels, 4>> SceneRenderer::fanBands(const DrawItem& item) {
    const Affine2& m = item.toPixels;
    const auto hole = pictures_.clearMiddle(item.picture);
    if (!hole || m.b != 0 || m.c != 0 || item.max.x <= item.min.x || item.max.y <= item.min.y ||
        item.uvMax.x == item.uvMin.x || item.uvMax.y == item.uvMin.y)
        return std::nullopt;
    // Two pixels of the picture short of the hole's edge: SDL's triangles read the picture up to a
    // pixel off where a copy would.
    const float tw = static_cast<float>(item.picture->width), th = static_cast<float>(item.picture->height);
    const float u0 = static_cast<float>(hole->x + 2) / tw,
                u1 = static_cast<float>(hole->x + hole->w - 2) / tw;
    const float v0 = static_cast<float>(hole->y + 2) / th,
                v1 = static_cast<float>(hole->y + hole->h - 2) / th;
    if (u1 <= u0 || v1 <= v0)
        return std::nullopt;
    // Back from the picture to the rectangle (v runs down the picture, y up the rectangle), then to
    // pixels.
    auto localX = [&](float u) {
        return item.min.x + (u - item.uvMin.x) / (item.uvMax.x - item.uvMin.x) * (item.max.x - item.min.x);
    };
    auto localY = [&](float v) {
        return item.min.y + (v - item.uvMax.y) / (item.uvMin.y - item.uvMax.y) * (item.max.y - item.min.y);
    };
    const Vec2 h0 = m.apply({localX(u0), localY(v0)}), h1 = m.apply({localX(u1), localY(v1)});
    const Vec2 o0 = m.apply(item.min), o1 = m.apply(item.max);
    // The pixels wholly inside the hole, and all the pixels the rectangle touches around them.
    const int hx0 = static_cast<int>(std::ceil(std::min(h0.x, h1.x))),
              hx1 = static_cast<int>(std::floor(std::max(h0.x, h1.x)));
    const int hy0 = static_cast<int>(std::ceil(std::min(h0.y, h1.y))),
              hy1 = static_cast<int>(std::floor(std::max(h0.y, h1.y)));
    const int x0 = static_cast<int>(std::floor(std::min(o0.x, o1.x))) - 1,
              x1 = static_cast<int>(std::ceil(std::max(o0.x, o1.x))) + 1;
    const int y0 = static_cast<int>(std::floor(std::min(o0.y, o1.y))) - 1,
              y1 = static_cast<int>(std::ceil(std::max(o0.y, o1.y))) + 1;
    if (hx1 <= hx0 || hy1 <= hy0 || hx0 < x0 || hx1 > x1 || hy0 < y0 || hy1 > y1)
        return std::nullopt;
    return std::array<Painter::Pixels, 4>{
        Painter::Pixels{x0, y0, x1 - x0, hy0 - y0}, Painter::Pixels{x0, hy1, x1 - x0, y1 - hy1},
        Painter::Pixels{x0, hy0, hx0 - x0, hy1 - hy0}, Painter::Pixels{hx1, hy0, x1 - hx1, hy1 - hy0}};
}

void SceneRenderer::drawFan(const DrawItem& item) {
    SDL_Texture* t = pictures_.get(item.picture);
    const auto bands = software_ ? fanBands(item) : std::nullopt;
    if (!bands) {
        painter_.fan(t, item.toPixels, item.fan, item.min, item.max, item.uvMin, item.uvMax, item.color);
        return;
    }
    // The software renderer walks every pixel of a triangle's bounding box that the clip leaves;
    // the band round a ring's clear hole holds all it draws.
    inBands(item, *bands, [&] {
        painter_.fan(t, item.toPixels, item.fan, item.min, item.max, item.uvMin, item.uvMax, item.color);
    });
    ++bandedFans_;
}

void SceneRenderer::inBands(const DrawItem& item, const std::array<Painter::Pixels, 4>& bands,
                            const std::function<void()>& draw) {
    const auto outer = clipFor(item);
    for (const Painter::Pixels& band : bands) {
        SDL_Rect b{band.x, band.y, band.w, band.h};
        if (outer) {
            const SDL_Rect o{outer->x, outer->y, outer->w, outer->h};
            if (!SDL_IntersectRect(&b, &o, &b))
                continue;
        }
        if (b.w <= 0 || b.h <= 0)
            continue;
        setClip(Painter::Pixels{b.x, b.y, b.w, b.h});
        draw();
    }
}

std::optional<Painter::Copy> SceneRenderer::wholeScaledCopy(const DrawItem& item) const {
    if (!software_ || item.kind != DrawItem::Kind::Picture || !item.picture || !item.fan.empty())
        return std::nullopt;
    const auto copy = Painter::plainCopy(item.toPixels, item.min, item.max, item.uvMin, item.uvMax,
                                         item.picture->width, item.picture->height);
    if (!copy || (copy->from.w == copy->to.w && copy->from.h == copy->to.h))
        return std::nullopt;
    // SDL scales a copy its viewport or the canvas cuts from the part left alone, to other pixels;
    // a damaged rectangle cuts the kept scaling's plain copy as it would the whole scaled copy.
    if (const auto own = ownClip(item); own && !own->contains(copy->to))
        return std::nullopt;
    return copy;
}

bool SceneRenderer::keptWhole(const DrawItem& item) const {
    const auto copy = wholeScaledCopy(item);
    return copy && pictures_.ready(item.picture, copy->from, copy->to.w, copy->to.h);
}

void SceneRenderer::drawPicture(const DrawItem& item) {
    SDL_Texture* t = pictures_.get(item.picture);
    if (!t)
        return;
    // Blending a wholly opaque picture sets what copying it sets.
    const bool opaque = pictures_.opaque(item.picture);
    SDL_Texture* kept = nullptr;
    std::optional<Painter::Copy> copy = wholeScaledCopy(item);
    const bool scaled = copy.has_value();
    if (scaled)
        kept = pictures_.scaled(item.picture, copy->from, copy->to.w, copy->to.h);
    else if (software_)
        // Unscaled, a copy cut by a clip sets what the whole copy sets there.
        if (const auto plain = Painter::plainCopy(item.toPixels, item.min, item.max, item.uvMin, item.uvMax,
                                                  item.picture->width, item.picture->height);
            plain && plain->from.w == plain->to.w && plain->from.h == plain->to.h)
            copy = plain;
    auto draw = [&] {
        if (kept)
            painter_.copy(kept, copy->to, item.color, opaque);
        else
            painter_.image(t, item.toPixels, item.min, item.max, item.uvMin, item.uvMax, item.color, opaque);
    };
    if (kept)
        ++keptScaledCopies_;
    // The software renderer blends every pixel of a copy, clear or not: a ring drawn whole costs
    // its clear middle too, so only the bands round it are drawn.
    const auto bands = copy && (kept || !scaled) && !opaque ? fanBands(item) : std::nullopt;
    if (!bands) {
        draw();
        return;
    }
    inBands(item, *bands, draw);
    ++bandedPictures_;
}

std::optional<SceneRenderer::PlacedText> SceneRenderer::placeText(const DrawItem& item) {
    const Affine2& m = item.toPixels;
    // Pixels per local unit: text is rendered at its on-screen size so it stays sharp.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (scale <= 0 || item.fontSize <= 0 || item.color.a <= 0)
        return std::nullopt;
    int px = static_cast<int>(std::lround(item.fontSize * scale));
    if (px < 1)
        return std::nullopt;
    const int width = static_cast<int>((item.max.x - item.min.x) * scale);
    const int wrap = item.wrap ? width : 0;
    const auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const uint32_t rgb = channel(item.color.r) << 16 | channel(item.color.g) << 8 | channel(item.color.b);
    TextRenderer::Rendered r =
        text_.render(item.text, px, item.bold, wrap, static_cast<int>(item.hAlign), item.richText, rgb);
    // A line too wide for its rect is drawn again at the size that fits.
    if (item.shrinkToWidth && r.texture && width > 0 && r.width > width) {
        px = std::max(1, static_cast<int>(static_cast<long long>(px) * width / r.width));
        r = text_.render(item.text, px, item.bold, 0, static_cast<int>(item.hAlign), item.richText, rgb);
    }
    if (!r.texture)
        return std::nullopt;
    const float w = static_cast<float>(r.width) / scale, h = static_cast<float>(r.height) / scale;
    float x = item.min.x, y = item.max.y;  // top-left of the text block; local y grows upwards
    switch (item.hAlign) {
        case HAlign::Left:
            break;
        case HAlign::Center:
            x = (item.min.x + item.max.x - w) * 0.5f;
            break;
        case HAlign::Right:
            x = item.max.x - w;
            break;
    }
    switch (item.vAlign) {
        case VAlign::Top:
            break;
        case VAlign::Middle:
            y = (item.min.y + item.max.y + h) * 0.5f;
            break;
        case VAlign::Bottom:
            y = item.min.y + h;
            break;
    }
    return PlacedText{r, {x, y - h}, {x + w, y}};
}

void SceneRenderer::drawText(const DrawItem& item) {
    const auto placed = placeText(item);
    if (!placed)
        return;
    const Color tint = placed->rendered.inColour ? Color{1, 1, 1, item.color.a} : item.color;
    painter_.image(placed->rendered.texture, item.toPixels, placed->min, placed->max, {0, 0}, {1, 1}, tint);
}

namespace {
// The painter's pieces as draw items of one rectangle mapping, multiplied by tint.
bool paintedPieces(const std::string& name, const Affine2& m, Vec2 min, Vec2 max, Color tint, DrawList& out) {
    std::vector<PaintPiece> pieces;
    if (!NodePainters::paint(name, min, max, pieces))
        return false;
    auto align = [](PaintPiece::Align a, auto start, auto centre, auto end) {
        return a == PaintPiece::Align::Start ? start : a == PaintPiece::Align::End ? end : centre;
    };
    for (PaintPiece& p : pieces) {
        DrawItem it;
        it.kind = p.kind == PaintPiece::Kind::Text ? DrawItem::Kind::Text : DrawItem::Kind::Fill;
        it.toPixels = m;
        it.min = p.min;
        it.max = p.max;
        it.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        it.text = std::move(p.text);
        it.fontSize = p.fontSize;
        it.bold = p.bold;
        it.hAlign = align(p.hAlign, HAlign::Left, HAlign::Center, HAlign::Right);
        it.vAlign = align(p.vAlign, VAlign::Top, VAlign::Middle, VAlign::Bottom);
        out.push_back(std::move(it));
    }
    return true;
}
}  // namespace

void SceneRenderer::drawPainted(const DrawItem& item) {
    const Affine2& m = item.toPixels;
    // Painted at the card's unsqueezed size: a flip or tilt squeezes one axis, and a face painted
    // at every squeezed width would be painted anew every frame of the flip. The copy squeezes it.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0)
        return;
    const float s = std::max(sx, sy);
    const int w = static_cast<int>(std::lround((item.max.x - item.min.x) * s));
    const int h = static_cast<int>(std::lround((item.max.y - item.min.y) * s));
    if (w < 1 || h < 1)
        return;
    if (w > kMaxPaintedPixels || h > kMaxPaintedPixels) {
        DrawList pieces;
        if (paintedPieces(item.text, m, item.min, item.max, item.color, pieces))
            draw(pieces);
        return;
    }
    PaintedTexture& c = painted_[{item.text, w, h}];
    c.frame = frame_;
    if (!c.texture) {
        SDL_Renderer* r = window_.renderer();
        c.texture = SDL_CreateTexture(r, Painter::kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!c.texture)
            return;
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, c.texture);
        // The canvas and a damaged rectangle are the window's: the painting is cut by neither.
        const bool canvas = hasCanvas_;
        const auto damaged = damaged_;
        hasCanvas_ = false;
        damaged_.reset();
        painter_.clear(Color::clear());
        DrawList pieces;
        paintedPieces(item.text, {1, 0, 0, -1, 0, static_cast<float>(h)}, {0, 0},
                      {static_cast<float>(w), static_cast<float>(h)}, Color::white(), pieces);
        draw(pieces);
        SDL_SetRenderTarget(r, previous);
        hasCanvas_ = canvas;
        damaged_ = damaged;
        clipValid_ = false;
    }
    painter_.image(c.texture, m, item.min, item.max, {0, 0}, {1, 1}, item.color, true);
}

}  // namespace engine::sdl
