#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct Texture;
}

namespace engine::sdl {

// Renderer copies of decoded pictures. Pictures never change once decoded, so each is copied once;
// copies unused for a while, or whose picture is gone, are dropped.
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
    void endFrame();
    std::size_t size() const { return entries_.size(); }

    static constexpr uint64_t kKeepFrames = 120;

  private:
    struct Entry {
        std::weak_ptr<const Texture> picture;  // while alive, no other picture can share the address
        SDL_Texture* texture = nullptr;
        uint64_t frame = 0;
        bool opaque = false;
    };
    Entry* entry(const std::shared_ptr<const Texture>& picture);
    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace engine::sdl
