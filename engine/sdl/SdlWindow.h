#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Result.h"
#include "engine/Texture.h"
#include "engine/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "cardclient";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    // Draw with the CPU renderer even when a GPU one exists (benchmarks, screenshots).
    bool software = false;
    // No window at all: draw into a surface of the given size (tests, CI, benchmarks).
    bool headlessSurface = false;
};

// A window and its renderer, or an offscreen surface standing in for one. Without a display the
// window opens on SDL's offscreen video driver, so drawing and screenshots still work.
class SdlWindow {
  public:
    static Result<std::unique_ptr<SdlWindow>> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Size of the drawing area in pixels (may differ from the window's size on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;
    // Window coordinates (mouse events) to pixels of the drawing area.
    Vec2 windowToPixels(Vec2 windowPoint) const;
    Letterbox letterbox(Vec2 design) const { return Letterbox::fit(design, pixelWidth(), pixelHeight()); }
    bool onDisplay() const { return onDisplay_; }
    // The SDL renderer drawing the window ("software", "opengl", ...).
    std::string rendererName() const;

    // The pixels drawn so far (before present), rows top to bottom, RGBA.
    Result<Texture> readPixels() const;
    void present();

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool onDisplay_ = false;
    bool videoStarted_ = false;
};

}  // namespace engine::sdl
