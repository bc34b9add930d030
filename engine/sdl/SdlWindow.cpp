#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/sdl/Painter.h"

namespace engine::sdl {

namespace {

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A GPU the system could hand to OpenGL: a DRM render node, or NVIDIA's own device. Without
// one, Mesa's OpenGL is its CPU rasteriser, and loading it only to find that out costs its
// threads and some 60 MiB.
bool gpuDevicePresent() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

bool explicitRenderDriver() {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver && *driver;
}

// Whether the renderer draws through an OpenGL whose rasteriser runs on the CPU (Mesa's
// llvmpipe, softpipe or swrast), as on a machine without a GPU.
bool onSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return false;
    const std::string_view name = info.name;
    if (name.substr(0, 6) != "opengl" || !SDL_GL_GetCurrentContext())
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text)
        return false;
    const std::string_view gl = reinterpret_cast<const char*>(text);
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(cpu) != std::string_view::npos)
            return true;
    return false;
}

Error sdlError(const char* what) {
    return fail(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0)
        return fail("window size must be positive");
    std::unique_ptr<SdlWindow> w(new SdlWindow);

    if (options.headlessSurface) {
        w->surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, Painter::kTextureFormat);
        if (!w->surface_)
            return sdlError("surface");
        w->renderer_ = SDL_CreateSoftwareRenderer(w->surface_);
        if (!w->renderer_)
            return sdlError("software renderer");
        return w;
    }

    // An explicit driver choice (SDL_VIDEODRIVER) wins; with no display, fall back to offscreen.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!(chosen && *chosen) && !displayAvailable())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return sdlError("video");
    w->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->onDisplay_ = driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
    // Off a display the window's pixels stay in memory: a GPU framebuffer there would load the
    // whole GL stack for nothing.
    if (!w->onDisplay_)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    auto createWindow = [&] {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    };
    w->window_ = createWindow();
    if (!w->window_)
        return sdlError("window");
    const bool software =
        options.software || !w->onDisplay_ || (!explicitRenderDriver() && !gpuDevicePresent());
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = SDL_CreateRenderer(
        w->window_, -1,
        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // An OpenGL that is the CPU's own rasteriser (a machine without a GPU) costs several times
    // the software renderer into the window's own pixels, for the same picture. The player's own
    // choice (SDL_RENDER_DRIVER) stands.
    if (w->renderer_ && !software && !explicitRenderDriver() && onSoftwareGl(w->renderer_)) {
        SDL_DestroyRenderer(w->renderer_);
        w->renderer_ = nullptr;
        // The GL renderer made the window a GL one: a fresh window takes the plain framebuffer.
        SDL_DestroyWindow(w->window_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->window_ = createWindow();
        if (!w->window_)
            return sdlError("window");
    }
    if (!w->renderer_)
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_)
        return sdlError("renderer");
    return w;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name)
        return {};
    return info.name;
}

SdlWindow::~SdlWindow() {
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

Vec2 SdlWindow::windowToPixels(Vec2 p) const {
    if (!window_)
        return p;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return p;
    return {p.x * static_cast<float>(pixelWidth()) / static_cast<float>(ww),
            p.y * static_cast<float>(pixelHeight()) / static_cast<float>(wh)};
}

Result<Texture> SdlWindow::readPixels() const {
    Texture t;
    t.width = pixelWidth();
    t.height = pixelHeight();
    if (t.empty())
        return fail("nothing drawn");
    t.rgba.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, t.rgba.data(), t.width * 4) != 0)
        return sdlError("read pixels");
    // Nothing on screen is see-through.
    for (std::size_t i = 3; i < t.rgba.size(); i += 4)
        t.rgba[i] = 255;
    return t;
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl
