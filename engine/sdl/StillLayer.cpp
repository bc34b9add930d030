/*
 * Keeps the still bottom of a frame in one texture and copies it to the window while it matches
 * the new list. paint compares the held items with that list; a mismatch, or enough calm frames,
 * leads to redraw, which refills the texture through the caller's callback. Both return the number
 * of items already drawn, the index from which the caller goes on.
 */
#include "engine/sdl/StillLayer.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/sdl/Painter.h"
#include "engine/sdl/VisibleList.h"

namespace engine::sdl {

StillLayer::~StillLayer() {
    if (texture_)
        SDL_DestroyTexture(texture_);
}

std::size_t StillLayer::paint(const DrawList& list, std::size_t changedAt, int width, int height,
                              const DrawBelow& drawBelow) {
    const std::size_t held = items_.size();
    const bool valid = texture_ && held > 0 && width == width_ && height == height_ && list.size() >= held &&
                       VisibleList::firstDifference(list, items_, held) == held;
    if (!valid)
        return redraw(list, std::min(changedAt, list.size()), width, height, drawBelow);
    lowestChange_ = std::min(lowestChange_, changedAt);
    const std::size_t reach = std::min(lowestChange_, list.size());
    // With 10 items held, the layer grows only on the 30th frame served or later, and only if the
    // first 18 items or more stayed unchanged throughout.
    if (++served_ >= kSettleFrames && reach >= held + kMinItems)
        return redraw(list, reach, width, height, drawBelow);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    return held;
}

std::size_t StillLayer::redraw(const DrawList& list, std::size_t count, int width, int height,
                               const DrawBelow& drawBelow) {
    // Emptied first, so that each early return below leaves a layer that paint takes as invalid.
    items_.clear();
    if (count < kMinItems)
        return 0;
    if (!texture_ || width != width_ || height != height_) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, Painter::kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture_)
            return 0;
        width_ = width;
        height_ = height;
        // Every pixel of the layer is opaque: a plain copy replaces the window's.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_) != 0)
        return 0;
    drawBelow(count);
    // Put back before the copy below, which would otherwise go into the layer itself.
    SDL_SetRenderTarget(renderer_, previous);
    items_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    served_ = 0;
    lowestChange_ = std::numeric_limits<std::size_t>::max();
    ++redraws_;
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    return count;
}

}  // namespace engine::sdl
