/*
 * Draws a fixed scene in an offscreen window, saves it as a picture and checks chosen pixels for
 * place, colour and letterboxing. buildScene fills an engine, then shoot opens a window on it,
 * steps one frame, saves the picture and decodes the file back into a Png. The tests read pixels
 * at positions worked out by hand from the scene, so moving or resizing a node in buildScene can
 * mean working out their coordinates again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Text.h"
#include "engine/sdl/WindowApp.h"
#include "table/views/CardFacePainter.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// A small sign-in-like scene: a panel with a title, a progress bar, a button and three cards.
void buildScene(Engine& engine) {
    Node& root = engine.createRoot("Scene");
    // Anchors on opposite corners with a zero size stretch the root over the whole canvas, so its
    // children are placed from the canvas centre, with y going up.
    root.setAnchors({0, 0}, {1, 1});
    root.setSize({0, 0});
    auto rect = [](Node& parent, const char* name, Vec2 pos, Vec2 size, Color c) -> Node& {
        Node& n = parent.addChild(name);
        n.setLocalPosition({pos.x, pos.y, 0});
        n.setSize(size);
        n.addComponent<Image>().setColor(c);
        return n;
    };
    Node& panel = rect(root, "Panel", {0, 40}, {700, 420}, {0.12f, 0.12f, 0.18f, 1});
    Node& title = panel.addChild("Title");
    title.setLocalPosition({0, 160, 0});
    title.setSize({600, 60});
    auto& text = title.addComponent<Text>("Welcome back");
    text.setFontSize(40);
    text.setBold(true);
    Node& track = rect(panel, "Track", {0, 90}, {500, 16}, {0.3f, 0.3f, 0.35f, 1});
    // rect has just added the Image, so this lookup finds it. The fill covers 0.6 of 500 units,
    // that is 300: x 390 to 690 in a 1280 wide picture.
    auto* bar = rect(track, "Fill", {0, 0}, {500, 16}, {0.2f, 0.8f, 0.3f, 1}).getComponent<Image>();
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    bar->setFillAmount(0.6f);
    Node& button = panel.addChild("Play");
    button.setLocalPosition({0, -150, 0});
    button.setSize({220, 60});
    button.addComponent<Button>();
    Node& label = button.addChild("Label");
    label.setSize({220, 60});
    label.addComponent<Text>("PLAY").setColor(Color::black());
    const char* codes[] = {"1s", "12h", "j"};
    for (int i = 0; i < 3; ++i) {
        Node& card = panel.addChild(codes[i]);
        // Centres fall at x -140, 0 and 140. The panel itself is at y 40, so the cards are at
        // canvas y 20, which is pixel row 340 of 720.
        card.setLocalPosition({-140.0f + 140.0f * static_cast<float>(i), -20, 0});
        card.setLocalRotation(i == 2 ? -12.0f : 0.0f);
        card.setSize({90, 126});
        card.addComponent<Image>().setSprite(
            Sprite{std::string("RummyHandCards/") + codes[i], nullptr, {}, {}});
    }
    // Something faded, so group alpha is on the picture too.
    Node& hint = root.addChild("Hint");
    hint.setLocalPosition({0, -300, 0});
    hint.setSize({900, 40});
    hint.addComponent<CanvasGroup>().setAlpha(0.6f);
    hint.addComponent<Text>("Sign in to play").setFontSize(26);
}

// Holds four bytes per pixel, top row first. at() checks no bounds, so the tests assert the width
// and height before they read a pixel.
struct Png {
    Texture t;
    std::array<int, 3> at(int x, int y) const {
        // Widened before multiplying, so the product is not computed in int. At width 1280, pixel
        // (5, 1) starts at byte (1280 + 5) * 4 = 5140.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) *
            4;
        return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
    }
    std::size_t colours() const {
        std::set<uint32_t> seen;
        // Red, green and blue are packed into one number, (1, 2, 3) becoming 0x010203. Alpha is
        // left out, so pixels that differ only there count once.
        for (std::size_t i = 0; i + 3 < t.rgba.size(); i += 4)
            seen.insert(uint32_t(t.rgba[i]) << 16 | uint32_t(t.rgba[i + 1]) << 8 | t.rgba[i + 2]);
        return seen.size();
    }
};

// Failures are reported with EXPECT because gtest's ASSERT macros need a function returning void.
// On failure the caller gets an empty Png.
Png shoot(int width, int height) {
    // Never a real window in tests, display or not.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ManualClock clock;
    Engine engine(clock);
    buildScene(engine);
    WindowAppOptions options;
    options.window.width = width;
    options.window.height = height;
    options.sound = false;
    auto app = WindowApp::open(engine, options);
    EXPECT_TRUE(app.ok()) << app.error();
    if (!app)
        return {};
    engine.step(0.016f);
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    const auto file = std::filesystem::temp_directory_path() /
                      ("cardclient-scene-" + std::to_string(getpid()) + "-" + std::to_string(width) + ".png");
    const auto saved = (*app)->screenshot(file.string());
    EXPECT_TRUE(saved.ok()) << saved.error();
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Must come before the remove below. The directory named by the variable has to exist, or
    // copy_file throws.
    if (const char* keep = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(file);
    auto decoded = ImageCodec::decode(bytes);
    EXPECT_TRUE(decoded.ok()) << decoded.error();
    return decoded ? Png{std::move(*decoded)} : Png{};
}

}  // namespace

TEST(Screenshot, ShowsTheSceneAtTheWindowsSize) {
    table::CardFacePainter::install();
    // At this size one canvas unit is one pixel: canvas (x, y) is pixel (640 + x, 360 - y).
    const Png png = shoot(1280, 720);
    ASSERT_EQ(png.t.width, 1280);
    ASSERT_EQ(png.t.height, 720);
    EXPECT_GT(png.colours(), 20u);  // text edges alone bring many shades
    // Card faces (centres at x 500 and 640, y 340) are near white beside the pip, and the queen
    // of hearts has a red heart in the middle.
    for (int x : {500, 640}) {
        const auto face = png.at(x - 30, 340 + 32);
        for (int v : face)
            EXPECT_GT(v, 200) << "card face at x " << x;
    }
    // Counts clearly red pixels in a 40 x 40 square around the middle card's centre, so the
    // heart's exact outline does not matter.
    int red = 0;
    for (int y = 320; y < 360; ++y)
        for (int x = 620; x < 660; ++x) {
            const auto p = png.at(x, y);
            red += p[0] > 150 && p[1] < 80 && p[2] < 80;
        }
    EXPECT_GT(red, 50);
    // The progress bar: filled on the left, the track on the right.
    const auto filled = png.at(640 - 200, 360 - 130), empty = png.at(640 + 200, 360 - 130);
    EXPECT_GT(filled[1], 150);
    EXPECT_LT(empty[1], 120);
    // The plain button and the canvas colour around the panel.
    const auto button = png.at(640 - 90, 360 + 110 - 20);
    EXPECT_GT(button[0], 150);
    EXPECT_EQ(png.at(5, 5), png.at(1275, 715));
}

TEST(Screenshot, ALargerWindowIsLetterboxed) {
    const Png png = shoot(1600, 1200);  // 4:3 holds 1600 x 900 of canvas: 150 px bars above and below
    ASSERT_EQ(png.t.width, 1600);
    ASSERT_EQ(png.t.height, 1200);
    // The second point is 10 pixels above the canvas, whose top edge is at row 150; the check
    // after the loop reads 10 pixels below that edge.
    for (auto [x, y] : {std::pair{10, 10}, std::pair{800, 140}, std::pair{1590, 1190}})
        EXPECT_EQ(png.at(x, y), (std::array<int, 3>{0, 0, 0}));
    EXPECT_NE(png.at(10, 160), (std::array<int, 3>{0, 0, 0}));
    // The middle card (centre 800, 150 + 340 * 1.25) is scaled up 1.25 times with the canvas.
    for (int v : png.at(800 - 38, 575 + 40))
        EXPECT_GT(v, 200);
}
