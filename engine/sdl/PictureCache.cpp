/*
 * Keeps renderer textures for decoded pictures, keyed by the picture's address, together with
 * copies stretched to sizes that are asked for again. The lookups go through entry(), which
 * uploads on first use and stamps the entry with the current frame number; only ready() looks
 * without leaving a stamp. endFrame() compares the stamps with the frame counter, drops what has
 * aged and then advances the counter, so it has to run once a frame. scaledPixels_ is the running
 * total that scaled() raises and release() lowers.
 */
#include "engine/sdl/PictureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Texture.h"

namespace engine::sdl {

namespace {

// Both factors are widened before the product, so a large picture does not overflow int.
std::size_t byteCount(const Texture& pixels) {
    return static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
}

// The picture in the drawing surface's own layout; empty when it cannot be converted. Blits from
// any other layout convert every pixel, every frame, which costs several times the copy on the
// software renderer.
std::vector<uint8_t> native(const Texture& pixels) {
    const int pitch = pixels.width * 4;
    std::vector<uint8_t> out(byteCount(pixels));
    // Reads height rows of pitch bytes, so rgba must hold byteCount() bytes. entry() checks that
    // first, and scaled() calls scale() only for an entry that passed.
    if (SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pitch,
                          Painter::kTextureFormat, out.data(), pitch) != 0)
        out.clear();
    return out;
}

// Grows a rectangle from the picture's centre a row or column at a time while what it takes in
// is fully clear.
std::optional<Painter::Pixels> clearCentre(const Texture& pixels) {
    const int w = pixels.width, h = pixels.height;
    auto clear = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x)) *
                                    4 +
                                3] != 0)
                    return false;
        return true;
    };
    // The ranges are half-open: x0 and x1 start equal, as an empty range. A width of 8 starts at 4
    // and takes columns 3 and 4 first.
    int x0 = w / 2, x1 = x0, y0 = h / 2, y1 = y0;
    if (w < 2 || h < 2 || !clear(x0 - 1, y0 - 1, x0 + 1, y0 + 1))
        return std::nullopt;
    x0 -= 1, x1 += 1, y0 -= 1, y1 += 1;
    for (bool grew = true; grew;) {
        grew = false;
        // Both new columns must be clear, which keeps the rectangle centred. Only they are tested,
        // since what lies between is already known to be clear.
        if (x0 > 0 && x1 < w && clear(x0 - 1, y0, x0, y1) && clear(x1, y0, x1 + 1, y1)) {
            --x0, ++x1;
            grew = true;
        }
        // Uses x0 and x1 as just widened, so the new rows include the corners.
        if (y0 > 0 && y1 < h && clear(x0, y0 - 1, x1, y0) && clear(x0, y1, x1, y1 + 1)) {
            --y0, ++y1;
            grew = true;
        }
    }
    return Painter::Pixels{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The textures belong to the renderer, so the cache has to be destroyed before it.
PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_)
        release(e);
}

SDL_Texture* PictureCache::get(const std::shared_ptr<const Texture>& picture) {
    Entry* e = entry(picture);
    return e ? e->texture : nullptr;
}

bool PictureCache::opaque(const std::shared_ptr<const Texture>& picture) {
    Entry* e = entry(picture);
    // The alpha scan runs before the upload, so a refused picture can still have its opaque flag
    // set; hence the test of the texture.
    return e && e->texture && e->opaque;
}

std::optional<Painter::Pixels> PictureCache::clearMiddle(const std::shared_ptr<const Texture>& picture) {
    Entry* e = entry(picture);
    return e && e->texture ? e->clearMiddle : std::nullopt;
}

// Finds or makes the picture's entry and marks it used this frame. The pointer stays good while
// other entries are added, as unordered_map does not move its elements, but not past the erasing
// of this entry.
PictureCache::Entry* PictureCache::entry(const std::shared_ptr<const Texture>& picture) {
    if (!picture)
        return nullptr;
    const Texture& pixels = *picture;
    auto it = entries_.find(&pixels);
    if (it != entries_.end()) {
        // An expired entry under this address belonged to an earlier picture whose memory has been
        // reused. Its textures show the wrong pixels, so it is dropped and made anew.
        if (!it->second.picture.expired()) {
            it->second.frame = frame_;
            return &it->second;
        }
        release(it->second);
        entries_.erase(it);
    }
    const std::size_t expected = byteCount(pixels);
    SDL_Texture* t = nullptr;
    bool opaque = false;
    if (!pixels.empty() && pixels.rgba.size() >= expected) {
        opaque = true;
        // Alpha is the fourth byte of each pixel; the scan stops at the first one below 255.
        for (std::size_t i = 3; i < expected && opaque; i += 4)
            opaque = pixels.rgba[i] == 255;
        const std::vector<uint8_t> converted = native(pixels);
        if (!converted.empty())
            t = SDL_CreateTexture(renderer_, Painter::kTextureFormat, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                  pixels.height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, converted.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    }
    // A refused picture is remembered too, so it is not retried every frame.
    Entry& made = entries_[&pixels];
    made = {picture, t, frame_, opaque, t ? clearCentre(pixels) : std::nullopt, {}};
    return &made;
}

// The first request only records the size and a request in a later frame makes the copy: first
// asked for in frame 10, a size can have its texture in frame 11.
SDL_Texture* PictureCache::scaled(const std::shared_ptr<const Texture>& picture, const Painter::Pixels& from,
                                  int width, int height) {
    Entry* e = entry(picture);
    if (!e || !e->texture || width < 1 || height < 1)
        return nullptr;
    auto it = std::find_if(e->scaled.begin(), e->scaled.end(),
                           [&](const Scaled& s) { return s.is(from, width, height); });
    if (it == e->scaled.end()) {
        e->scaled.push_back({from, width, height, nullptr, frame_, frame_});
        return nullptr;
    }
    // Stamped even while there is no texture, or endFrame() would forget the request.
    it->frame = frame_;
    const long pixels = static_cast<long>(width) * height;
    // A second request within the first frame does not count as a repeat. The limit is 4194304
    // pixels: two copies of 1920 x 1080 make 4147200 and fit, a third does not. A size turned away
    // is tried again at its next request.
    if (!it->texture && it->asked < frame_ && scaledPixels_ + pixels <= kMaxScaledPixels) {
        it->texture = scale(*picture, from, width, height);
        if (it->texture)
            scaledPixels_ += pixels;
    }
    return it->texture;
}

// Leaves the frame stamps alone, so asking here does not keep a copy alive.
bool PictureCache::ready(const std::shared_ptr<const Texture>& picture, const Painter::Pixels& from,
                         int width, int height) const {
    const auto it = picture ? entries_.find(picture.get()) : entries_.end();
    if (it == entries_.end() || it->second.picture.expired())
        return false;
    return std::any_of(it->second.scaled.begin(), it->second.scaled.end(),
                       [&](const Scaled& s) { return s.texture && s.is(from, width, height); });
}

SDL_Texture* PictureCache::scale(const Texture& pixels, const Painter::Pixels& from, int width, int height) {
    // The copy scales the picture's surface with SDL's linear stretch into a surface of the
    // destination's size, then blits that (or stretches straight into the window, to the same
    // pixels): the same stretch here gives the same pixels.
    std::vector<uint8_t> converted = native(pixels);
    if (converted.empty())
        return nullptr;
    // This surface borrows the bytes of converted, which must stay in place until the surface is
    // freed.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(converted.data(), pixels.width, pixels.height,
                                                             32, pixels.width * 4, Painter::kTextureFormat);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, Painter::kTextureFormat);
    const SDL_Rect rect{from.x, from.y, from.w, from.h};
    SDL_Texture* t = nullptr;
    if (source && target && SDL_SoftStretchLinear(source, &rect, target, nullptr) == 0)
        t = SDL_CreateTexture(renderer_, Painter::kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) {
        SDL_UpdateTexture(t, nullptr, target->pixels, target->pitch);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    // SDL_FreeSurface ignores null, so a failed creation needs no branch of its own.
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    return t;
}

std::size_t PictureCache::scaledCount() const {
    std::size_t n = 0;
    for (const auto& [key, e] : entries_)
        n += static_cast<std::size_t>(
            std::count_if(e.scaled.begin(), e.scaled.end(), [](const Scaled& s) { return s.texture; }));
    return n;
}

// Takes off the total just what scaled() added, and only when there is a texture; clearing the
// pointer makes a second call harmless.
void PictureCache::release(Scaled& s) {
    if (s.texture) {
        SDL_DestroyTexture(s.texture);
        scaledPixels_ -= static_cast<long>(s.width) * s.height;
        s.texture = nullptr;
    }
}

// Leaves the emptied entry in the map; the caller erases it.
void PictureCache::release(Entry& e) {
    for (Scaled& s : e.scaled)
        release(s);
    e.scaled.clear();
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

void PictureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // An entry last used in frame 10 survives the end of frame 130 and goes at the end of 131.
        // The sum is on the left because frame_ - kKeepFrames would wrap around in the first
        // frames.
        if (e.frame + kKeepFrames < frame_ || e.picture.expired()) {
            release(e);
            it = entries_.erase(it);
            continue;
        }
        // A size left unused goes; one asked for a single frame goes the frame after.
        std::erase_if(e.scaled, [&](Scaled& s) {
            const bool unused = s.texture ? s.frame + kKeepFrames < frame_ : s.frame < frame_;
            // Scaled does not free its texture itself, so this has to happen before the element is
            // removed.
            if (unused)
                release(s);
            return unused;
        });
        ++it;
    }
    ++frame_;
}

}  // namespace engine::sdl
