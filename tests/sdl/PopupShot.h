#pragma once

// A screenshot of the popups a shell fixture shows: a 1280 x 720 offscreen window, the frames
// stepped past the opening animation, kept as a PNG when CARDCLIENT_KEEP_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace popupshot {

inline engine::Texture shoot(engine::Engine& engine, const std::function<void()>& settle, const char* name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    EXPECT_TRUE(window.ok()) << window.error();
    if (!window.ok())
        return {};
    engine::sdl::SceneRenderer renderer(**window);
    settle();
    renderer.render(engine);
    auto px = (*window)->readPixels();
    EXPECT_TRUE(px.ok());
    if (!px.ok())
        return {};
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = engine::ImageCodec::encodePng(*px))
            std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return *px;
}

}  // namespace popupshot
