#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/sdl/DrawItem.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// The lower part of a frame that has stopped changing (felt, chrome, seats and hands at rest),
// drawn once into a texture of the window's size: a frame then copies it and draws only what
// moves on top, instead of blending every still piece again.
//
// The layer holds the items below the first one that changed since the frame before. It is
// drawn anew when one of them changes, and reaches higher once the frames have settled.
class StillLayer {
  public:
    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Draws the frame's background and its first `count` items, into whatever target is current.
    using DrawBelow = std::function<void(std::size_t count)>;
    // For a frame of `list` in a window of width x height whose first change since the frame
    // drawn before is at `changedAt`: copies the layer into the window and answers how many of
    // the list's items it holds, drawing the layer anew first when it must. 0: the frame draws
    // everything itself, background included.
    std::size_t paint(const DrawList& list, std::size_t changedAt, int width, int height,
                      const DrawBelow& drawBelow);
    // The layer's pixels are gone (render targets lost) or belong to another window size.
    void drop() { items_.clear(); }
    // Items the layer holds now.
    std::size_t size() const { return items_.size(); }
    // How many times it was drawn anew.
    uint64_t redraws() const { return redraws_; }

    // Fewer still items than this are cheaper to draw again than the copy of a whole window.
    static constexpr std::size_t kMinItems = 8;
    // Frames the layer must have served before it reaches higher.
    static constexpr int kSettleFrames = 30;

  private:
    std::size_t redraw(const DrawList& list, std::size_t count, int width, int height,
                       const DrawBelow& drawBelow);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    DrawList items_;
    int served_ = 0;
    std::size_t lowestChange_ = 0;
    uint64_t redraws_ = 0;
};

}  // namespace engine::sdl
