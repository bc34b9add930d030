#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/DrawItem.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/StillLayer.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/VisibleList.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlWindow;

struct RenderOptions {
    std::string font = CARDCLIENT_DEFAULT_FONT_PATH;
    std::string boldFont = CARDCLIENT_DEFAULT_BOLD_FONT_PATH;
    // Behind everything on the canvas, and on the bars outside it.
    Color canvas{0.06f, 0.22f, 0.14f, 1};
    Color bars = Color::black();
    // Where the renderer keeps the window's pixels from frame to frame (the software one), a
    // frame that changes little is drawn only inside the rectangles that changed; else the
    // still layer serves it.
    bool drawOnlyChanges = true;
};

// Draws the engine's node tree into a window each frame, letterboxed to the design size.
class SceneRenderer {
  public:
    SceneRenderer(SdlWindow& window, RenderOptions options = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one whole frame (does not present it).
    void render(const Engine& engine);
    // Draws the frame only when it would show something else than the last one drawn: other
    // pixels (a shift that keeps every piece on its whole pixels, or a change under an opaque
    // rectangle, is none), another window size, or invalidate() since. True when it drew (and the frame wants
    // presenting). The still lower part of the frame comes from the still layer.
    bool renderIfChanged(const Engine& engine);
    // The window's pixels no longer show the last frame drawn (exposed, resized, read back after
    // an unpresented draw): the next renderIfChanged draws whatever it finds.
    void invalidate() { stale_ = true; }
    // Draws the last frame drawn again, whole: what a frame drawn only where it changed must have
    // left in the window.
    void redrawLast();
    void draw(const DrawList& list);
    // Leaves out of the list what an opaque item later in it hides.
    void dropHidden(DrawList& list);
    // Lets caches drop what the last frames did not use; render() calls it.
    void endFrame();
    // What the last render drew.
    const DrawList& lastFrame() const { return list_; }
    TextRenderer& text() { return text_; }
    std::size_t cachedPaintings() const { return painted_.size(); }
    const StillLayer& stillLayer() const { return still_; }
    // Frames drawn only inside the rectangles that changed.
    uint64_t damageFrames() const { return damageFrames_; }
    // Scaled pictures copied from one kept at the size drawn.
    uint64_t keptScaledCopies() const { return keptScaledCopies_; }
    // Ring fills drawn only round their picture's clear middle.
    uint64_t bandedFans() const { return bandedFans_; }
    // Ring pictures drawn only round their clear middle.
    uint64_t bandedPictures() const { return bandedPictures_; }
    const PictureCache& pictures() const { return pictures_; }

    static constexpr int kMaxPaintedPixels = DrawItem::kMaxPaintedPixels;
    static constexpr uint64_t kKeepFrames = 120;
    // A frame whose changes cover more of the window than this (in per cent) is drawn whole.
    static constexpr long kMaxDamageShare = 40;
    static constexpr std::size_t kMaxDamageRects = 8;
    // How far apart two frames' lists may fall where pieces came or went, and still be matched.
    static constexpr std::size_t kLookAhead = 8;

  private:
    // Draws list_; with changedAt (its first item that changed since the frame before), the still
    // layer draws what lies below.
    void paint(const Letterbox& lb, std::optional<std::size_t> changedAt);
    // The bars and the canvas colour, where the first `end` items of the list leave them showing.
    void paintBackground(const Letterbox& lb, const DrawList& list, std::size_t end);
    // The whole pixels an item sets with opaque colour, when it is a plain rectangle.
    std::optional<Painter::Pixels> opaquePixels(const DrawItem& item);
    // The whole pixels a plain rectangle or unturned picture sets.
    static std::optional<Painter::Pixels> pixelsOf(const DrawItem& item);
    void drawRange(const DrawList& list, std::size_t begin, std::size_t end);
    void drawItem(const DrawItem& item);
    struct PlacedText {
        TextRenderer::Rendered rendered;
        Vec2 min, max;  // local rectangle of the rendered block
    };
    std::optional<PlacedText> placeText(const DrawItem& item);
    std::optional<VisibleList::Box> visibleBox(const DrawItem& item);
    bool hides(const DrawItem& item);
    void drawPicture(const DrawItem& item);
    void drawText(const DrawItem& item);
    void drawPainted(const DrawItem& item);
    // The clip an item's own viewport and the canvas set; none when nothing clips it.
    std::optional<Painter::Pixels> ownClip(const DrawItem& item) const;
    void clipTo(const DrawItem& item);
    // What clipTo clips the item to: its own viewport and the rectangle being drawn anew.
    std::optional<Painter::Pixels> clipFor(const DrawItem& item) const;
    void setClip(const std::optional<Painter::Pixels>& clip);
    // A ring fill: the four bands round its picture's clear middle, when its fan can be drawn
    // within them alone.
    std::optional<std::array<Painter::Pixels, 4>> fanBands(const DrawItem& item);
    void drawFan(const DrawItem& item);
    // Draws the item once inside each band, cut by its own clip.
    void inBands(const DrawItem& item, const std::array<Painter::Pixels, 4>& bands,
                 const std::function<void()>& draw);
    // A picture's plain scaled copy that its own clip leaves whole, which a kept scaling can draw.
    std::optional<Painter::Copy> wholeScaledCopy(const DrawItem& item) const;
    // Whether such a copy's kept scaling is there already.
    bool keptWhole(const DrawItem& item) const;
    // Where the frame in next_ differs from the one on screen (list_), as a few rectangles of the
    // window, when that is small enough to draw alone: then only those are drawn anew, and the
    // window keeps the rest of its pixels.
    bool findDamage(std::size_t changedAt);
    void paintDamage(const Letterbox& lb);
    std::optional<Painter::Pixels> drawnPixels(const DrawItem& item);
    // Whether the item is copied scaled into the window (pictures, text, paintings).
    bool scaledCopy(const DrawItem& item);

    SdlWindow& window_;
    RenderOptions options_;
    Painter painter_;
    TextRenderer text_;
    PictureCache pictures_;
    StillLayer still_;
    DrawList list_;
    // The frame being built by renderIfChanged; kept to reuse its storage.
    DrawList next_;
    // What the last drawn frame was drawn into.
    Vec2 drawnDesign_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool stale_ = true;
    // Client paintings (card faces) painted once per sprite name and pixel size, then copied: a
    // card face is six pieces, a copy one.
    struct PaintedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t frame = 0;
    };
    std::map<std::tuple<std::string, int, int>, PaintedTexture> painted_;
    uint64_t frame_ = 1;
    // Clipping: the canvas while a frame renders, narrowed by scroll viewports.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    static PixelRect canvasPixels(const Letterbox& lb);
    PixelRect canvas_;
    bool hasCanvas_ = false;
    PixelRect clip_;
    bool clipOn_ = false;
    bool clipValid_ = false;  // clip_ and clipOn_ are what SDL has
    bool software_ = false;
    bool retainsPixels_ = false;
    std::vector<Painter::Pixels> damage_;
    std::vector<std::optional<Painter::Pixels>> drawn_;  // where each item of next_ draws
    std::optional<Painter::Pixels> damaged_;             // the rectangle being drawn anew
    uint64_t damageFrames_ = 0;
    uint64_t keptScaledCopies_ = 0;
    uint64_t bandedFans_ = 0;
    uint64_t bandedPictures_ = 0;
};

}  // namespace engine::sdl
