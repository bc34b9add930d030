#pragma once

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// Draws rectangles of a node's local space, mapped to pixels by an affine transform, with or
// without a texture. Rectangles that stay axis-aligned take SDL's blit path, which is much cheaper
// on the software renderer than triangles; rotated or skewed ones become two triangles.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer() const { return renderer_; }
    void clear(Color c);
    // Fills the local rectangle [min, max].
    void fill(const Affine2& toPixels, Vec2 min, Vec2 max, Color c);
    // Draws the texture's [uvMin, uvMax] (0..1, v down) into the local rectangle [min, max],
    // tinted by c. uvMin > uvMax along an axis mirrors the picture.
    void image(SDL_Texture* texture, const Affine2& toPixels, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
               Color c);

  private:
    SDL_Renderer* renderer_;
};

}  // namespace engine::sdl
