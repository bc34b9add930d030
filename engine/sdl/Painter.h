#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// Draws rectangles of a node's local space, mapped to pixels by an affine transform, with or
// without a texture. Pictures that are only moved, scaled, turned or mirrored take SDL's copy
// path, several times cheaper on the software renderer than triangles; sheared ones and turned
// plain fills become two triangles.
class Painter {
  public:
    // The layout of the pixels of every texture and offscreen surface (SDL_PIXELFORMAT_ARGB8888):
    // software blits between equal layouts are plain copies.
    static constexpr uint32_t kTextureFormat = 0x16362004u;

    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Whole pixels [x, x + w) x [y, y + h).
    struct Pixels {
        int x = 0, y = 0, w = 0, h = 0;
        bool contains(const Pixels& o) const {
            return x <= o.x && y <= o.y && x + w >= o.x + o.w && y + h >= o.y + o.h;
        }
    };
    // The pixels fill() sets for the rectangle, or image() when it copies the picture unturned and
    // unmirrored (the software renderer cuts a rectangle to whole pixels towards zero); none when
    // it draws triangles or turns the picture.
    static std::optional<Pixels> fillPixels(const Affine2& toPixels, Vec2 min, Vec2 max);
    static std::optional<Pixels> imagePixels(const Affine2& toPixels, Vec2 min, Vec2 max, Vec2 uvMin,
                                             Vec2 uvMax);

    // What image() copies when it copies a texture of tw x th unturned, unmirrored and unsheared:
    // the texture's pixels it reads and the target's pixels it sets (as SDL cuts them).
    struct Copy {
        Pixels from, to;
    };
    static std::optional<Copy> plainCopy(const Affine2& toPixels, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                                         int tw, int th);

    SDL_Renderer* renderer() const { return renderer_; }
    void clear(Color c);
    // Fills the local rectangle [min, max].
    void fill(const Affine2& toPixels, Vec2 min, Vec2 max, Color c);
    // Draws the texture's [uvMin, uvMax] (0..1, v down) into the local rectangle [min, max],
    // tinted by c. uvMin > uvMax along an axis mirrors the picture. An opaque picture drawn
    // without fading is copied rather than blended.
    void image(SDL_Texture* texture, const Affine2& toPixels, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
               Color c, bool opaque = false);
    // Copies the whole texture, which has the size of `to`, unscaled onto those pixels, tinted and
    // blended as image() would.
    void copy(SDL_Texture* texture, const Pixels& to, Color c, bool opaque = false);

    // Draws a fan of triangles (points in local space, the first the hub), textured or filled as
    // the rectangle [min, max] would be.
    void fan(SDL_Texture* texture, const Affine2& toPixels, const std::vector<Vec2>& points, Vec2 min,
             Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c);

    // Colours kept as pictures for the translucent rectangles filled with them.
    static constexpr std::size_t kMaxSwatches = 16;

  private:
    // A picture of one opaque colour, at least w x h, for translucent plain rectangles: the software
    // renderer blends a copy faster than a fill. Null when the renderer refuses the picture.
    SDL_Texture* swatch(uint32_t rgb, int w, int h);
    struct Swatch {
        uint32_t rgb = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::vector<Swatch> swatches_;
};

}  // namespace engine::sdl
