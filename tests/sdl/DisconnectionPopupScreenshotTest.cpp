/*
 * Renders the disconnection popup over a nearly white scene and checks by pixel colours what a
 * player would see. The flow object drives the popup from reconnecting to try again and then to
 * dismissed, with a frame captured after each change. Each frame is judged by counting coloured
 * pixels in fixed rectangles of the 1280 by 720 window: a corner for the scene, the header line
 * and the button.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/DisconnectionPopup.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using S = shell::DisconnectionPopup::DisconnectionStates;

// Does nothing except report a working connection, so the popup changes state only through the
// calls the test makes on the flow.
struct NoHost : CommonLibrary::DisconnectionFlow::Host {
    bool hasInternetReachability() override { return true; }
    void startAutoReconnect() override {}
    void setAutoReconnect(bool) override {}
    void setNetConnected(bool) override {}
    void hideSwitchGameLoading() override {}
    void playClickSound() override {}
    void openSettings() override {}
    void debugLog(const std::string&) override {}
};

// Pixel totals per class; one pixel may add to none of them.
struct Count {
    int bright = 0, dim = 0, light = 0, grey = 0, green = 0;
};

// Pixels of a region by what a player tells apart: the bright scene, the scene dimmed behind a
// popup, light text, the grey Cancel button and the green Try Again button.
Count count(const engine::Texture& t, int x0, int y0, int x1, int y1) {
    Count c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Rows are stored one after another with four bytes per pixel. x1 and y1 are
            // exclusive, and the rectangle must lie within the texture, as there is no bounds
            // check.
            const std::size_t i = (std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4;
            const int r = t.rgba[i], g = t.rgba[i + 1], b = t.rgba[i + 2];
            // Bright and light exclude each other, so their sum counts a pixel once: 242 in all
            // channels is bright, 200 is light.
            if (r > 220 && g > 220 && b > 220)
                ++c.bright;
            else if (r > 180 && g > 180 && b > 180)
                ++c.light;
            if (r < 60 && g < 60 && b < 60)
                ++c.dim;
            // A narrow band around a bluish grey; {115, 120, 135} falls in its middle.
            if (r > 95 && r < 135 && g > 100 && g < 140 && b > 115 && b < 155)
                ++c.grey;
            if (g > 120 && r < 70 && b < 110)
                ++c.green;
        }
    return c;
}

// Kept as a PNG for a look by eye when CARDCLIENT_KEEP_SCREENSHOTS names a folder.
void keep(const engine::Texture& t, const std::string& name) {
    const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS");
    if (!folder)
        return;
    // A failed encode just skips the file, since the picture is an aid and not part of the check.
    if (auto png = engine::ImageCodec::encodePng(t))
        std::ofstream(std::filesystem::path(folder) / ("disconnection-" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
}

class DisconnectionPopupScreenshot : public shell::ShellFixture {};

}  // namespace

TEST_F(DisconnectionPopupScreenshot, DimsTheSceneAndShowsTheStateWithItsButton) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    // A backdrop whose dimming can be measured: 0.95 of 255 is about 242, above the bright limit
    // of 220. Sibling index 0 places it first among the roots, behind the popup.
    engine::Node& scene = engine.createRoot("Scene");
    scene.setSiblingIndex(0);
    scene.setSize(engine.designSize());
    scene.addComponent<engine::Image>().setColor({0.95f, 0.95f, 0.95f, 1});
    // Relies on loadStartupBundles() above having loaded the prefab.
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPrefab<shell::DisconnectionPopup>(
        layer->layer3(), false);
    ASSERT_NE(popup, nullptr);
    // Handed to the flow as its host, so it has to live as long as the flow is used.
    NoHost host;
    CommonLibrary::DisconnectionFlow& flow = popup->flow(host);
    auto window = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    engine::sdl::SceneRenderer renderer(**window);
    // Captures the current state: 60 steps let a running animation settle before rendering and
    // reading back.
    auto shoot = [&] {
        step(60);  // past the opening animation
        renderer.render(engine);
        auto px = (*window)->readPixels();
        EXPECT_TRUE(px.ok());
        return px.ok() ? std::move(*px) : engine::Texture{};
    };
    // The popup's body spans pixels 190 to 1090 across and 130 to 590 down; its header line is
    // rows 165 to 235 and its button 520 to 760 across, rows 470 to 550.
    const engine::Texture before = shoot();
    // Baseline for the later checks. The corner holds 150 x 100 = 15000 pixels, nearly all of
    // which must be bright; otherwise a missing scene could pass for a dimmed one.
    EXPECT_GT(count(before, 0, 0, 150, 100).bright, 14000) << "the scene is not drawn";

    flow.setState(S::RECONNECTING);
    const engine::Texture reconnecting = shoot();
    keep(reconnecting, "reconnecting");
    EXPECT_EQ(count(reconnecting, 0, 0, 150, 100).bright, 0) << "the scene is not dimmed";
    EXPECT_GT(count(reconnecting, 0, 0, 150, 100).dim, 14000);
    // Letters have softer edges, so light and bright pixels are added together.
    EXPECT_GT(count(reconnecting, 300, 165, 980, 235).light + count(reconnecting, 300, 165, 980, 235).bright,
              300)
        << "no header text";
    // The button area is 240 x 80 = 19200 pixels, so 8000 asks for well under half and leaves room
    // for the label and margins.
    EXPECT_GT(count(reconnecting, 520, 470, 760, 550).grey, 8000) << "no Cancel button";

    // Cancelling does not close the popup; it moves on to the state that offers Try Again.
    flow.cancelClicked();
    const engine::Texture tryAgain = shoot();
    keep(tryAgain, "try-again");
    EXPECT_GT(count(tryAgain, 520, 470, 760, 550).green, 8000) << "no Try Again button";
    // Both buttons use the same rectangle, so the grey must have gone, apart from a small
    // allowance for stray pixels.
    EXPECT_LT(count(tryAgain, 520, 470, 760, 550).grey, 1000);

    flow.dismiss();
    // After dismissal the corner has to be as bright as in the baseline, which shows that the
    // dimming went away with the popup.
    EXPECT_GT(count(shoot(), 0, 0, 150, 100).bright, 14000) << "the popup stays";
}
