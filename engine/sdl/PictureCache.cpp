#include "engine/sdl/PictureCache.h"

#include <SDL.h>

#include "engine/Texture.h"

namespace engine::sdl {

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

SDL_Texture* PictureCache::get(const std::shared_ptr<const Texture>& picture) {
    if (!picture)
        return nullptr;
    const Texture& pixels = *picture;
    auto it = entries_.find(&pixels);
    if (it != entries_.end()) {
        if (!it->second.picture.expired()) {
            it->second.frame = frame_;
            return it->second.texture;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    const std::size_t expected =
        static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
    SDL_Texture* t = nullptr;
    if (!pixels.empty() && pixels.rgba.size() >= expected) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                              pixels.height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    }
    // A refused picture is remembered too, so it is not retried every frame.
    entries_[&pixels] = {picture, t, frame_};
    return t;
}

void PictureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.frame + kKeepFrames < frame_ || it->second.picture.expired()) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::sdl
