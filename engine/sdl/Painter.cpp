#include "engine/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool axisAligned(const Affine2& m) {
    return m.b == 0 && m.c == 0;
}

// Pixel rectangle of an axis-aligned local rectangle, and whether the mapping mirrors each axis.
struct Placed {
    SDL_FRect rect;
    bool flipX, flipY;
};

Placed place(const Affine2& m, Vec2 min, Vec2 max) {
    const Vec2 p0 = m.apply(min), p1 = m.apply(max);
    return {{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)},
            p1.x<p0.x,
                 // Local y grows upwards and pixel y downwards: an unmirrored node maps max.y above min.y.
                 p1.y>
                p0.y};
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
    SDL_RenderGeometry(r, t, v, 4, indices, 6);
}

}  // namespace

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
    const Placed p = place(m, min, max);
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &p.rect);
}

void Painter::image(SDL_Texture* t, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c) {
    const SDL_Color s = toSdl(c);
    if (!t || s.a == 0 || max.x <= min.x || max.y <= min.y)
        return;
    if (!axisAligned(m)) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        geometry(renderer_, t, m, min, max, uvMin, uvMax, s);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    Placed p = place(m, min, max);
    if (uvMax.x < uvMin.x) {
        std::swap(uvMin.x, uvMax.x);
        p.flipX = !p.flipX;
    }
    if (uvMax.y < uvMin.y) {
        std::swap(uvMin.y, uvMax.y);
        p.flipY = !p.flipY;
    }
    const SDL_Rect src{static_cast<int>(std::lround(uvMin.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uvMin.y * static_cast<float>(th))),
                       static_cast<int>(std::lround((uvMax.x - uvMin.x) * static_cast<float>(tw))),
                       static_cast<int>(std::lround((uvMax.y - uvMin.y) * static_cast<float>(th)))};
    if (src.w <= 0 || src.h <= 0)
        return;
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopyF(renderer_, t, &src, &p.rect);
    else
        SDL_RenderCopyExF(renderer_, t, &src, &p.rect, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace engine::sdl
