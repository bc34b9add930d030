#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/Runner.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/sdl/SdlWindow.h"

union SDL_Event;

namespace engine {
class Engine;
class Input;
class Platform;
}  // namespace engine

namespace engine::sdl {

struct WindowAppOptions {
    WindowOptions window;
    RenderOptions render;
    // Off: no audio device is opened and the mixer stays silent.
    bool sound = true;
};

// Runs an engine in a window: each frame handles the window's events, steps the engine and, when
// the node tree shows something new or the window lost its pixels, draws and presents it. Closing the window
// asks the engine to quit, so the program shuts down the same way as on any other quit.
class WindowApp {
  public:
    static Result<std::unique_ptr<WindowApp>> open(Engine& engine, const WindowAppOptions& options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Where mouse, touch and key events go; none by default.
    void setInput(Input* input);
    // Told the window's size in pixels now and whenever it changes; none by default.
    void setPlatform(Platform* platform);
    // Puts a text on the desktop's clipboard while a window is open; false when SDL refuses it.
    static bool copyToClipboard(const std::string& text);
    // The audio backend of this window (silent without a device or with sound off).
    SdlMixer& mixer() { return *mixer_; }

    // Handles every pending window event.
    void pollEvents();
    void handle(const SDL_Event& event);
    // Steps in real time until the engine quits, the window closes or options.stop says so.
    void run(RunOptions options);
    // Draws the engine's current state again and saves it; the last frame shown, on exit.
    Result<void> screenshot(const std::string& path);
    // How many pixels of the window, as last presented, differ from the same frame drawn whole.
    // The window is drawn anew on the next frame.
    Result<uint64_t> remnants();

    // Frames drawn and presented so far.
    uint64_t framesPresented() const { return presented_; }

    SdlWindow& window() { return *window_; }
    SceneRenderer& renderer() { return *renderer_; }

  private:
    WindowApp(Engine& engine, std::unique_ptr<SdlWindow> window, const WindowAppOptions& options);
    void reportScreen();

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SdlMixer> mixer_;
    std::unique_ptr<SdlInput> input_;
    Platform* platform_ = nullptr;
    uint64_t presented_ = 0;
};

}  // namespace engine::sdl
