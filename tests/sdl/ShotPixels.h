#pragma once

// Reading a screenshot the way a player looks at it: a pixel's colour, and the runs of columns
// on a row that stand out from what is around them.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Result.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace shotpixels {

using Rgb = std::array<int, 3>;

inline Rgb at(const engine::Texture& t, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
}

// Runs wider than minWidth of the columns on row y whose pixel passes the test.
inline std::vector<std::pair<int, int>> runs(const engine::Texture& t, int y,
                                             const std::function<bool(Rgb)>& on, int minWidth = 20) {
    std::vector<std::pair<int, int>> found;
    int start = -1;
    for (int x = 0; x <= t.width; ++x) {
        const bool hit = x < t.width && on(at(t, x, y));
        if (hit && start < 0)
            start = x;
        if (!hit && start >= 0) {
            if (x - start > minWidth)
                found.emplace_back(start, x);
            start = -1;
        }
    }
    return found;
}

// Runs of columns on row y that stand out from a lobby scene's dark background: its play buttons.
inline std::vector<std::pair<int, int>> lobbyButtonRuns(const engine::Texture& t, int y) {
    return runs(t, y,
                [](Rgb c) { return std::abs(c[0] - 18) + std::abs(c[1] - 41) + std::abs(c[2] - 56) > 60; });
}

// How many pixels of the rectangle [x0, x1) x [y0, y1) pass the test.
inline int count(const engine::Texture& t, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(at(t, x, y));
    return n;
}

// The colour is within tolerance of the one wanted (the sum of the channels' differences).
inline bool near(Rgb c, Rgb want, int tolerance) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < tolerance;
}

// How many pixels of the whole shot are near the colour.
inline int countNear(const engine::Texture& t, Rgb colour, int tolerance) {
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            n += near(at(t, x, y), colour, tolerance);
    return n;
}

// The engine's scene drawn once at 1280 x 720 offscreen and read back. With a name, the shot is
// also kept as <name>.png in the folder CARDCLIENT_KEEP_SCREENSHOTS names, for a look by eye.
inline engine::Result<engine::Texture> shoot(engine::Engine& engine, const std::string& keepAs = "") {
    auto window = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    if (!window.ok())
        return engine::fail(window.error());
    engine::sdl::SceneRenderer renderer(**window);
    renderer.render(engine);
    auto shot = (*window)->readPixels();
    if (!shot.ok() || keepAs.empty())
        return shot;
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = engine::ImageCodec::encodePng(*shot))
            std::ofstream(std::filesystem::path(folder) / (keepAs + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return shot;
}

}  // namespace shotpixels
