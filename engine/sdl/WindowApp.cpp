#include "engine/sdl/WindowApp.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/sdl/Screenshot.h"

namespace engine::sdl {

Result<std::unique_ptr<WindowApp>> WindowApp::open(Engine& engine, const WindowAppOptions& options) {
    auto window = SdlWindow::open(options.window);
    if (!window)
        return fail(window.error());
    return std::unique_ptr<WindowApp>(new WindowApp(engine, std::move(*window), options.render));
}

WindowApp::WindowApp(Engine& engine, std::unique_ptr<SdlWindow> window, const RenderOptions& render)
    : engine_(engine),
      window_(std::move(window)),
      renderer_(std::make_unique<SceneRenderer>(*window_, render)) {
    engine_.setRenderer([this](Engine& e) {
        renderer_->render(e);
        window_->present();
    });
}

WindowApp::~WindowApp() {
    engine_.setRenderer(nullptr);
}

void WindowApp::pollEvents() {
    if (!window_->window())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void WindowApp::setInput(Input* input) {
    input_ = input ? std::make_unique<SdlInput>(*input, *window_) : nullptr;
}

void WindowApp::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        engine_.quit();
        return;
    }
    if (input_)
        input_->handle(event, engine_.designSize());
}

void WindowApp::run(RunOptions options) {
    auto stop = std::move(options.stop);
    options.stop = [this, stop = std::move(stop)] {
        pollEvents();
        return engine_.quitRequested() || (stop && stop());
    };
    runRealtime(engine_, options);
}

Result<void> WindowApp::screenshot(const std::string& path) {
    renderer_->render(engine_);
    return saveScreenshot(*window_, path);
}

}  // namespace engine::sdl
