/*
 * Ties an engine to an SDL window through a draw callback, so the engine's own stepping leads to
 * drawing. While the loop runs, window events are taken in by its stop check, and they pause or
 * quit the engine, mark the picture stale or go on to the input. The callback and the event
 * handling share one renderer, so an event that invalidates it affects the next draw. The engine
 * is held by reference and must outlive this object.
 */
#include "engine/sdl/WindowApp.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/sdl/Screenshot.h"

namespace engine::sdl {

Result<std::unique_ptr<WindowApp>> WindowApp::open(Engine& engine, const WindowAppOptions& options) {
    auto window = SdlWindow::open(options.window);
    if (!window)
        return fail(window.error());
    return std::unique_ptr<WindowApp>(new WindowApp(engine, std::move(*window), options));
}

WindowApp::WindowApp(Engine& engine, std::unique_ptr<SdlWindow> window, const WindowAppOptions& options)
    : engine_(engine),
      window_(std::move(window)),
      renderer_(std::make_unique<SceneRenderer>(*window_, options.render)),
      mixer_(std::make_unique<SdlMixer>(options.sound)) {
    // A frame that shows nothing new is neither drawn nor presented: an idle table then costs
    // the tree walk, not a software fill of the whole window.
    engine_.setRenderer([this](Engine& e) {
        if (!renderer_->renderIfChanged(e))
            return;
        window_->present();
        ++presented_;
    });
}

// The callback captures this, so it has to go before the window and renderer it uses are
// destroyed.
WindowApp::~WindowApp() {
    engine_.setRenderer(nullptr);
}

void WindowApp::setInput(Input* input) {
    input_ = input ? std::make_unique<SdlInput>(*input, *window_) : nullptr;
}

void WindowApp::setPlatform(Platform* platform) {
    platform_ = platform;
    reportScreen();
}

bool WindowApp::copyToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void WindowApp::reportScreen() {
    if (!platform_)
        return;
    // The platform's own density is kept when there is no window or SDL gives no positive diagonal
    // value.
    float dpi = platform_->dotsPerInch();
    if (SDL_Window* w = window_->window()) {
        const int display = SDL_GetWindowDisplayIndex(w);
        float diagonal = 0;
        if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0)
            dpi = diagonal;
    }
    platform_->setScreen(
        {static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight())}, dpi);
}

void WindowApp::pollEvents() {
    if (!window_->window())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void WindowApp::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        engine_.quit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer_->invalidate();
                reportScreen();
                return;
            // The system lost the window's pixels: draw the frame again even if nothing changed.
            case SDL_WINDOWEVENT_EXPOSED:
                renderer_->invalidate();
                return;
            // A minimised or hidden window is the phone's background; losing the focus is not,
            // the table stays in view.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Minimising and hiding can both be reported for one change, so the pause is set
                // only if not already in force.
                if (!engine_.appPaused())
                    engine_.setAppPaused(true);
                return;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                renderer_->invalidate();
                if (engine_.appPaused())
                    engine_.setAppPaused(false);
                return;
            default:
                break;
        }
    }
    // Textures drawn into (the painted card faces) lost their pixels.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        renderer_->invalidate();
        return;
    }
    if (input_)
        input_->handle(event, engine_.designSize());
}

void WindowApp::run(RunOptions options) {
    auto stop = std::move(options.stop);
    // The caller's condition is moved out first because this wrapper takes its place. Events are
    // polled before the quit flag is read, so a quit they ask for counts at this same check. An
    // empty condition counts as false.
    options.stop = [this, stop = std::move(stop)] {
        pollEvents();
        return engine_.quitRequested() || (stop && stop());
    };
    runRealtime(engine_, options);
}

Result<void> WindowApp::screenshot(const std::string& path) {
    renderer_->render(engine_);
    // Drawn but not presented: the window still shows the frame before.
    renderer_->invalidate();
    return saveScreenshot(*window_, path);
}

Result<uint64_t> WindowApp::remnants() {
    auto shown = window_->readPixels();
    if (!shown)
        return fail(shown.error());
    // The shown pixels must be read before this, as the redraw replaces them.
    renderer_->redrawLast();
    renderer_->invalidate();
    auto whole = window_->readPixels();
    if (!whole)
        return fail(whole.error());
    // The loop below indexes both buffers by the size of the first.
    if (whole->rgba.size() != shown->rgba.size())
        return fail("the window changed size");
    uint64_t differing = 0;
    // Steps four bytes a pixel and leaves alpha out. A pixel of 10, 20, 30 against 12, 20, 31 adds
    // one, not two, since the comparisons join into a single true or false.
    for (std::size_t i = 0; i + 2 < shown->rgba.size(); i += 4)
        differing += shown->rgba[i] != whole->rgba[i] || shown->rgba[i + 1] != whole->rgba[i + 1] ||
                     shown->rgba[i + 2] != whole->rgba[i + 2];
    return differing;
}

}  // namespace engine::sdl
