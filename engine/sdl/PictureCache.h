#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/sdl/Painter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct Texture;
}

namespace engine::sdl {

// Renderer copies of decoded pictures. Pictures never change once decoded, so each is copied once;
// copies unused for a while, or whose picture is gone, are dropped. A picture drawn scaled frame
// after frame at one size (the felt, a card back) is kept scaled to it as well: the software
// renderer then copies it plainly instead of scaling it again every frame.
class PictureCache {
  public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Null for an empty picture or when the renderer refuses it.
    SDL_Texture* get(const std::shared_ptr<const Texture>& picture);
    // Whether every pixel of the picture is opaque (it hides what lies under it).
    bool opaque(const std::shared_ptr<const Texture>& picture);
    // The widest rectangle about the picture's centre whose pixels are all fully clear (a ring's
    // hole), if any: drawing over it changes nothing.
    std::optional<Painter::Pixels> clearMiddle(const std::shared_ptr<const Texture>& picture);
    // The picture's `from` pixels scaled to width x height by the scaler the renderer's copy uses,
    // so copying it unscaled sets the pixels a scaled copy would. Null the first frame a size is
    // asked for (a size seen once, as a card squeezes in a flip, is not worth keeping), and when
    // the scaled copies kept would grow past kMaxScaledPixels.
    SDL_Texture* scaled(const std::shared_ptr<const Texture>& picture, const Painter::Pixels& from, int width,
                        int height);
    // Whether scaled() has that scaling ready, without asking for it.
    bool ready(const std::shared_ptr<const Texture>& picture, const Painter::Pixels& from, int width,
               int height) const;
    void endFrame();
    std::size_t size() const { return entries_.size(); }
    // Scaled copies kept, and their pixels.
    std::size_t scaledCount() const;
    long scaledPixels() const { return scaledPixels_; }

    static constexpr uint64_t kKeepFrames = 120;
    static constexpr long kMaxScaledPixels = 4L * 1024 * 1024;

  private:
    struct Scaled {
        Painter::Pixels from;
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // none yet: asked for in one frame only
        uint64_t asked = 0, frame = 0;   // the first and the last frame it was asked for
        bool is(const Painter::Pixels& f, int w, int h) const {
            return width == w && height == h && from.x == f.x && from.y == f.y && from.w == f.w &&
                   from.h == f.h;
        }
    };
    struct Entry {
        std::weak_ptr<const Texture> picture;  // while alive, no other picture can share the address
        SDL_Texture* texture = nullptr;
        uint64_t frame = 0;
        bool opaque = false;
        std::optional<Painter::Pixels> clearMiddle;
        std::vector<Scaled> scaled;
    };
    Entry* entry(const std::shared_ptr<const Texture>& picture);
    SDL_Texture* scale(const Texture& pixels, const Painter::Pixels& from, int width, int height);
    void release(Entry& e);
    void release(Scaled& s);
    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    uint64_t frame_ = 1;
    long scaledPixels_ = 0;
};

}  // namespace engine::sdl
