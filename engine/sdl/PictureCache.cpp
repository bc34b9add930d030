#include "engine/sdl/PictureCache.h"

#include <SDL.h>

#include <vector>

#include "engine/Texture.h"
#include "engine/sdl/Painter.h"

namespace engine::sdl {

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

SDL_Texture* PictureCache::get(const std::shared_ptr<const Texture>& picture) {
    Entry* e = entry(picture);
    return e ? e->texture : nullptr;
}

bool PictureCache::opaque(const std::shared_ptr<const Texture>& picture) {
    Entry* e = entry(picture);
    return e && e->texture && e->opaque;
}

PictureCache::Entry* PictureCache::entry(const std::shared_ptr<const Texture>& picture) {
    if (!picture)
        return nullptr;
    const Texture& pixels = *picture;
    auto it = entries_.find(&pixels);
    if (it != entries_.end()) {
        if (!it->second.picture.expired()) {
            it->second.frame = frame_;
            return &it->second;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    const std::size_t expected =
        static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
    SDL_Texture* t = nullptr;
    bool opaque = false;
    if (!pixels.empty() && pixels.rgba.size() >= expected) {
        opaque = true;
        for (std::size_t i = 3; i < expected && opaque; i += 4)
            opaque = pixels.rgba[i] == 255;
        // Kept in the drawing surface's own layout: blits from any other layout convert every pixel,
        // every frame, which costs several times the copy on the software renderer.
        const int pitch = pixels.width * 4;
        std::vector<uint8_t> native(expected);
        t = SDL_CreateTexture(renderer_, Painter::kTextureFormat, SDL_TEXTUREACCESS_STATIC, pixels.width,
                              pixels.height);
        if (t && SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                                   pitch, Painter::kTextureFormat, native.data(), pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        if (t) {
            SDL_UpdateTexture(t, nullptr, native.data(), pitch);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    }
    // A refused picture is remembered too, so it is not retried every frame.
    Entry& made = entries_[&pixels];
    made = {picture, t, frame_, opaque};
    return &made;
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
