#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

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

// What a player looks for: a dark strip under the header, over the scene, with light text in it.
struct Strip {
    int dark = 0, light = 0;
};
Strip stripAt(const Texture& t, int y0, int y1) {
    Strip s;
    for (int y = y0; y < y1; ++y)
        for (int x = 100; x < t.width - 100; ++x) {
            const Rgb c = at(t, x, y);
            if (c[0] < 60 && c[1] < 60 && c[2] < 60)
                ++s.dark;
            else if (c[0] > 180 && c[1] > 180 && c[2] > 180)
                ++s.light;
        }
    return s;
}

}  // namespace

TEST(ToastScreenshot, ShowsTheMessageUnderTheHeaderAboveTheSceneThenGoes) {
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

    // Design y 188 with 72 high: pixel rows 136 to 208 of 720, 480 wide in the middle.
    const Strip before = stripAt(frame(), 140, 204);
    EXPECT_EQ(before.dark, 0);
    toast.show("Connecting to : 127.0.0.1");
    const Texture shown = frame();
    const Strip strip = stripAt(shown, 140, 204);
    EXPECT_GT(strip.dark, 25000) << "no toast strip";
    EXPECT_GT(strip.light, 200) << "no text on the strip";
    EXPECT_EQ(stripAt(shown, 0, 132).dark, 0) << "the toast covers the header";
    EXPECT_EQ(stripAt(shown, 212, 720).dark, 0) << "the toast covers the scene below it";

    engine.step(shell::ToastMessageScript::kShowSeconds + 0.1f);
    frame();
    EXPECT_EQ(stripAt(frame(), 140, 204).dark, 0) << "the toast stays";
}
