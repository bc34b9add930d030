#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct Texture;
}

namespace engine::sdl {

// GPU (or software) copies of decoded pictures, keyed by a number that changes whenever the
// pixels do. Copies unused for a while are dropped.
class PictureCache {
  public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Null for an empty picture or when the renderer refuses it.
    SDL_Texture* get(uint64_t key, const Texture& pixels);
    void endFrame();
    std::size_t size() const { return entries_.size(); }

    static constexpr uint64_t kKeepFrames = 120;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t frame = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace engine::sdl
