#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/sdl/DrawItem.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"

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
};

// Draws the engine's node tree into a window each frame, letterboxed to the design size.
class SceneRenderer {
  public:
    SceneRenderer(SdlWindow& window, RenderOptions options = {});

    // Draws one frame (does not present it).
    void render(const Engine& engine);
    void draw(const DrawList& list);
    // What the last render drew.
    const DrawList& lastFrame() const { return list_; }
    TextRenderer& text() { return text_; }

  private:
    void drawText(const DrawItem& item);

    SdlWindow& window_;
    RenderOptions options_;
    Painter painter_;
    TextRenderer text_;
    PictureCache pictures_;
    DrawList list_;
};

}  // namespace engine::sdl
