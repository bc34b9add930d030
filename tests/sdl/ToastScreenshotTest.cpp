#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/ToastMessageScript.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::at;
using shotpixels::Rgb;

// The toast's strip: its own opaque colour, with light text on it.
struct Strip {
    int strip = 0, light = 0;
    int left = -1, right = -1;  // the strip's columns, on its rows
};
Strip stripAt(const Texture& t, int y0, int y1) {
    const Color c = shell::ToastMessageScript::kColor;
    const Rgb want{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                   static_cast<int>(c.b * 255 + 0.5f)};
    Strip s;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < t.width; ++x) {
            const Rgb p = at(t, x, y);
            if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 8) {
                ++s.strip;
                s.left = s.left < 0 ? x : std::min(s.left, x);
                s.right = std::max(s.right, x);
            } else if (p[0] > 180 && p[1] > 180 && p[2] > 180) {
                ++s.light;
            }
        }
    return s;
}

}  // namespace

TEST(ToastScreenshot, ShowsTheMessageInTheTopBandBesideTheHeaderButtonsThenGoes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ManualClock clock;
    Engine engine(clock);
    // A bright scene under it, so the strip must be drawn above it.
    shell::PopupLayer& layer = shell::PopupLayer::create(engine);
    engine::Node& scene = engine.createRoot("Scene");
    scene.setSiblingIndex(0);
    scene.setSize(engine.designSize());
    scene.addComponent<Image>().setColor({0.9f, 0.9f, 0.9f, 1});
    shell::ToastMessageScript& toast = shell::ToastMessageScript::build(*layer.canvas());
    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    auto frame = [&] {
        engine.step(1.0f / 60);
        renderer.render(engine);
        auto px = (*window)->readPixels();
        EXPECT_TRUE(px.ok());
        return px.ok() ? std::move(*px) : Texture{};
    };

    // Without a header: 480 wide in the middle of the top band, pixel rows 9 to 81.
    EXPECT_EQ(stripAt(frame(), 0, 720).strip, 0);
    toast.show("Connecting to : 127.0.0.1");
    Texture shown = frame();
    Strip strip = stripAt(shown, 12, 78);
    EXPECT_GT(strip.strip, 20000) << "no toast strip";
    EXPECT_GT(strip.light, 200) << "no text on the strip";
    EXPECT_EQ(strip.left, 400);
    EXPECT_EQ(strip.right, 879);
    EXPECT_EQ(stripAt(shown, 84, 720).strip, 0) << "the toast reaches below the top band";

    // A header strip across the window with buttons at 0-300 and 560-1280 (a chip box at
    // 500-560 on it too): the toast takes the widest stretch left, 300-500, less its gaps.
    engine::Node& header = scene.addChild("Header");
    header.setSize({1280, 90});
    header.setLocalPosition({0, 315, 0});
    header.addComponent<Image>().setColor({0.1f, 0.1f, 0.1f, 1});
    for (const auto& [name, left, right] : {std::tuple{"Left", 0, 300}, std::tuple{"Right", 560, 1280}}) {
        engine::Node& button = header.addChild(name);
        button.setSize({static_cast<float>(right - left), 70});
        button.setLocalPosition({(left + right) / 2.0f - 640, 0, 0});
        button.addComponent<Image>().setColor({0.5f, 0.5f, 0.5f, 1});
    }
    engine::Node& box = scene.addChild("ChipBox");
    box.setSize({60, 60});
    box.setLocalPosition({530 - 640, 315, 0});
    box.addComponent<Image>().setColor({0.3f, 0.3f, 0.3f, 1});
    shell::ToastMessageScript::keepClearOf(scene);
    shown = frame();
    strip = stripAt(shown, 12, 78);
    EXPECT_EQ(strip.left, 300 + 12);
    EXPECT_EQ(strip.right, 500 - 12 - 1);
    EXPECT_GT(strip.light, 100) << "the message still shows in the narrower strip";
    // A button that goes frees its stretch.
    box.setActive(false);
    strip = stripAt(frame(), 12, 78);
    EXPECT_EQ(strip.left, 300 + 12);
    EXPECT_EQ(strip.right, 560 - 12 - 1);

    engine.step(shell::ToastMessageScript::kShowSeconds + 0.1f);
    frame();
    EXPECT_EQ(stripAt(frame(), 0, 720).strip, 0) << "the toast stays";
}
