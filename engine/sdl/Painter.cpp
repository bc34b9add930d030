#include "engine/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

static_assert(Painter::kTextureFormat == SDL_PIXELFORMAT_ARGB8888);

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool axisAligned(const Affine2& m) {
    return m.b == 0 && m.c == 0;
}

// A rectangle turned about its centre (possibly mirrored) rather than sheared: its local axes stay
// perpendicular in pixels.
bool rigid(const Affine2& m) {
    const float dot = m.a * m.c + m.b * m.d;
    const float lengths = std::hypot(m.a, m.b) * std::hypot(m.c, m.d);
    return lengths > 0 && std::fabs(dot) <= 1e-4f * lengths;
}

// Where a local rectangle lands as SDL draws it: a pixel rectangle turned clockwise by angle about
// its centre, mirrored vertically when the local y axis points down the screen.
struct Placed {
    SDL_FRect rect;
    double angle;
    bool flipY;
};

Placed place(const Affine2& m, Vec2 min, Vec2 max) {
    const float w = (max.x - min.x) * std::hypot(m.a, m.b), h = (max.y - min.y) * std::hypot(m.c, m.d);
    const Vec2 centre = m.apply({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f});
    const float angle = axisAligned(m) ? (m.a < 0 ? 180.0f : 0.0f) : std::atan2(m.b, m.a) * kDegrees;
    // Local y up is pixel y down. Unmirrored, the local y axis is the x axis turned a quarter
    // counter-clockwise on screen: (b, -a) in pixels.
    const bool flipY = m.c * m.b - m.d * m.a < 0;
    return {{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, angle, flipY};
}

// The texture's pixels a copy of [uvMin, uvMax] reads.
SDL_Rect sourceRect(Vec2 uvMin, Vec2 uvMax, int tw, int th) {
    return {static_cast<int>(std::lround(uvMin.x * static_cast<float>(tw))),
            static_cast<int>(std::lround(uvMin.y * static_cast<float>(th))),
            static_cast<int>(std::lround((uvMax.x - uvMin.x) * static_cast<float>(tw))),
            static_cast<int>(std::lround((uvMax.y - uvMin.y) * static_cast<float>(th)))};
}

// SDL's software renderer keeps a rectangle's whole pixels, cut towards zero, and at least one.
Painter::Pixels truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}

SDL_FRect fillRect(const Affine2& m, Vec2 min, Vec2 max) {
    const Vec2 p0 = m.apply(min), p1 = m.apply(max);
    return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

void geometry(SDL_Renderer* r, SDL_Texture* t, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
              SDL_Color c) {
    // Local corners bottom-left, bottom-right, top-right, top-left; texture v runs downwards.
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const SDL_FPoint uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(corners[i]);
        v[i] = {{p.x, p.y}, c, uv[i]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Blended, the software renderer fills a scratch surface of the bounding box and blends all of
    // it; an opaque colour lands the same written straight.
    if (!t)
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, t, v, 4, indices, 6);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

Painter::~Painter() {
    for (Swatch& w : swatches_)
        SDL_DestroyTexture(w.texture);
}

SDL_Texture* Painter::swatch(uint32_t rgb, int w, int h) {
    auto it =
        std::find_if(swatches_.begin(), swatches_.end(), [rgb](const Swatch& s) { return s.rgb == rgb; });
    if (it != swatches_.end() && it->w >= w && it->h >= h)
        return it->texture;
    if (it == swatches_.end()) {
        if (swatches_.size() == kMaxSwatches) {
            SDL_DestroyTexture(swatches_.front().texture);
            swatches_.erase(swatches_.begin());
        }
        swatches_.push_back({rgb, 0, 0, nullptr});
        it = swatches_.end() - 1;
    }
    // Grown to the largest rectangle asked for.
    const int tw = std::max(it->w, w), th = std::max(it->h, h);
    // Without an alpha channel the copy takes SDL's blend for one alpha over the whole picture.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!t) {
        SDL_DestroyTexture(it->texture);
        swatches_.erase(it);
        return nullptr;
    }
    const std::vector<uint32_t> pixels(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th),
                                       0xFF000000u | rgb);
    SDL_UpdateTexture(t, nullptr, pixels.data(), tw * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(it->texture);
    *it = {rgb, tw, th, t};
    return t;
}

void Painter::clear(Color c) {
    const SDL_Color s = toSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

void Painter::fill(const Affine2& m, Vec2 min, Vec2 max, Color c) {
    const SDL_Color s = toSdl(c);
    if (s.a == 0 || max.x <= min.x || max.y <= min.y)
        return;
    if (!axisAligned(m)) {
        geometry(renderer_, nullptr, m, min, max, {0, 0}, {1, 1}, s);
        return;
    }
    const SDL_FRect rect = fillRect(m, min, max);
    if (s.a < 255) {
        const Pixels p = truncated(rect);
        const uint32_t rgb = (uint32_t{s.r} << 16) | (uint32_t{s.g} << 8) | s.b;
        if (SDL_Texture* t = swatch(rgb, p.w, p.h)) {
            SDL_SetTextureAlphaMod(t, s.a);
            const SDL_Rect from{0, 0, p.w, p.h}, to{p.x, p.y, p.w, p.h};
            SDL_RenderCopy(renderer_, t, &from, &to);
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

std::optional<Painter::Pixels> Painter::fillPixels(const Affine2& m, Vec2 min, Vec2 max) {
    if (!axisAligned(m) || max.x <= min.x || max.y <= min.y)
        return std::nullopt;
    return truncated(fillRect(m, min, max));
}

std::optional<Painter::Pixels> Painter::imagePixels(const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin,
                                                    Vec2 uvMax) {
    if (!axisAligned(m) || max.x <= min.x || max.y <= min.y || uvMax.x < uvMin.x || uvMax.y < uvMin.y)
        return std::nullopt;
    const Placed p = place(m, min, max);
    if (p.angle != 0 || p.flipY)
        return std::nullopt;
    return truncated(p.rect);
}

std::optional<Painter::Copy> Painter::plainCopy(const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                                                int tw, int th) {
    if (!rigid(m) || max.x <= min.x || max.y <= min.y || uvMax.x < uvMin.x || uvMax.y < uvMin.y)
        return std::nullopt;
    const Placed p = place(m, min, max);
    if (p.angle != 0 || p.flipY)
        return std::nullopt;
    const SDL_Rect src = sourceRect(uvMin, uvMax, tw, th);
    if (src.w <= 0 || src.h <= 0)
        return std::nullopt;
    // SDL keeps a copy's destination as whole pixels cut towards zero.
    return Copy{{src.x, src.y, src.w, src.h},
                {static_cast<int>(p.rect.x), static_cast<int>(p.rect.y), static_cast<int>(p.rect.w),
                 static_cast<int>(p.rect.h)}};
}

void Painter::copy(SDL_Texture* t, const Pixels& to, Color c, bool opaque) {
    const SDL_Color s = toSdl(c);
    if (!t || s.a == 0 || to.w <= 0 || to.h <= 0)
        return;
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    SDL_SetTextureBlendMode(t, opaque && s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{to.x, to.y, to.w, to.h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void Painter::image(SDL_Texture* t, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c,
                    bool opaque) {
    const SDL_Color s = toSdl(c);
    if (!t || s.a == 0 || max.x <= min.x || max.y <= min.y)
        return;
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    if (!rigid(m)) {
        // Sheared (a turned parent scaled unevenly): only triangles can draw it.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        geometry(renderer_, t, m, min, max, uvMin, uvMax, s);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    Placed p = place(m, min, max);
    bool flipX = false;
    if (uvMax.x < uvMin.x) {
        std::swap(uvMin.x, uvMax.x);
        flipX = true;
    }
    if (uvMax.y < uvMin.y) {
        std::swap(uvMin.y, uvMax.y);
        p.flipY = !p.flipY;
    }
    const SDL_Rect src = sourceRect(uvMin, uvMax, tw, th);
    if (src.w <= 0 || src.h <= 0)
        return;
    const bool turned = p.angle != 0;
    // A turned picture has see-through corners, so it always blends.
    SDL_SetTextureBlendMode(t, opaque && s.a == 255 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && !turned) {
        SDL_RenderCopyF(renderer_, t, &src, &p.rect);
        return;
    }
    SDL_RenderCopyExF(renderer_, t, &src, &p.rect, p.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Painter::fan(SDL_Texture* t, const Affine2& m, const std::vector<Vec2>& points, Vec2 min, Vec2 max,
                  Vec2 uvMin, Vec2 uvMax, Color c) {
    const SDL_Color s = toSdl(c);
    if (s.a == 0 || points.size() < 3 || max.x <= min.x || max.y <= min.y)
        return;
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (Vec2 p : points) {
        // Texture coordinates as the rectangle has them: u left to right, v top to bottom.
        const float u = uvMin.x + (uvMax.x - uvMin.x) * (p.x - min.x) / (max.x - min.x);
        const float w = uvMax.y + (uvMin.y - uvMax.y) * (p.y - min.y) / (max.y - min.y);
        const Vec2 px = m.apply(p);
        v.push_back({{px.x, px.y}, s, {u, w}});
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine::sdl
