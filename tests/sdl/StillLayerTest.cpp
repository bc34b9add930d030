#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/NodePainters.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/TweenManager.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "table/widgets/ShapeArt.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// An opaque picture whose neighbouring pixels all differ: any other scaling of it shows.
std::shared_ptr<Texture> noisePicture(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    for (int i = 0; i < width * height; ++i)
        for (uint8_t v : {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91),
                          static_cast<uint8_t>(i * 13), static_cast<uint8_t>(255)})
            t->rgba.push_back(v);
    return t;
}

// A node of the given size at a place in its parent, showing a plain colour.
Node& imageNode(Node& parent, const char* name, Vec2 at, Vec2 size, Color c) {
    Node& n = parent.addChild(name);
    n.setLocalPosition({at.x, at.y, 0});
    n.setSize(size);
    n.addComponent<Image>().setColor(c);
    return n;
}

// A scene drawn into two windows of the same size: one renderer draws only what changed, the
// other every frame whole.
struct DrawnTwice {
    std::unique_ptr<SdlWindow> changed, whole;
    std::unique_ptr<SceneRenderer> renderer, wholly;
    ManualClock clock;
    Engine engine{clock};
    DrawnTwice() {
        auto a = SdlWindow::open({.width = 640, .height = 360, .headlessSurface = true});
        auto b = SdlWindow::open({.width = 640, .height = 360, .headlessSurface = true});
        EXPECT_TRUE(a.ok() && b.ok());
        if (!a.ok() || !b.ok())
            return;
        changed = std::move(*a);
        whole = std::move(*b);
        renderer = std::make_unique<SceneRenderer>(*changed);
        wholly = std::make_unique<SceneRenderer>(*whole);
    }
};

// A table of still pieces (felt, twelve seats with names) and a chip moving over it.
struct StillLayerTest : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<Image*> seats;
    Node* chip = nullptr;

    void SetUp() override {
        auto w = SdlWindow::open({.width = 640, .height = 360, .headlessSurface = true});
        ASSERT_TRUE(w.ok()) << w.error();
        window = std::move(*w);
        // As a renderer that does not keep the window's pixels draws (a GPU one).
        renderer = std::make_unique<SceneRenderer>(*window, RenderOptions{.drawOnlyChanges = false});
        Node& root = engine.createRoot("Table");
        root.addComponent<Image>().setColor({0.1f, 0.35f, 0.2f, 1});
        for (int i = 0; i < 12; ++i) {
            Node& seat = root.addChild("Seat" + std::to_string(i));
            seat.setLocalPosition({-550.0f + 100.0f * static_cast<float>(i), 200, 0});
            seat.setSize({90, 60});
            seats.push_back(&seat.addComponent<Image>());
            seats.back()->setColor({0.2f, 0.2f, 0.3f, 0.8f});
            Node& name = seat.addChild("Name");
            name.setSize({90, 30});
            name.addComponent<Text>("P" + std::to_string(i)).setFontSize(18);
        }
        chip = &root.addChild("Chip");
        chip->setSize({30, 30});
        chip->addComponent<Image>().setColor({0.9f, 0.7f, 0.1f, 1});
    }
    Texture shown() {
        auto px = window->readPixels();
        EXPECT_TRUE(px.ok()) << px.error();
        return px.ok() ? std::move(*px) : Texture{};
    }
};

}  // namespace

// Whatever the layer holds, the window shows what a whole fresh drawing of the frame shows.
TEST_F(StillLayerTest, FramesDrawnOverTheStillLayerMatchAWholeDrawing) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::size_t held;  // items the still layer holds for the frame
    };
    // The felt, then a seat and its name per seat: 25 items under the chip.
    const std::size_t below = 1 + 2 * seats.size();
    const Case cases[] = {
        {"the chip moves: the pieces under it are still",
         [&] {
             chip->setLocalPosition({40, 0, 0});
         },
         below},
        {"it moves on",
         [&] {
             chip->setLocalPosition({80, -10, 0});
         },
         below},
        {"and on",
         [&] {
             chip->setLocalPosition({120, -20, 0});
         },
         below},
        {"a seat near the felt changes: too few still pieces under it",
         [&] {
             seats[1]->setColor({0.6f, 0.2f, 0.2f, 0.8f});
             chip->setLocalPosition({160, -30, 0});
         },
         0},
        {"the chip moves again",
         [&] {
             chip->setLocalPosition({200, -40, 0});
         },
         below},
        {"a seat higher up changes",
         [&] {
             seats[4]->setColor({0.2f, 0.6f, 0.2f, 0.8f});
         },
         1 + 2 * 4},
        {"the chip alone moves: the layer waits before it reaches higher",
         [&] {
             chip->setLocalPosition({240, -50, 0});
         },
         1 + 2 * 4},
    };
    renderer->renderIfChanged(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        engine.step(1.0f / 60);
        ASSERT_TRUE(renderer->renderIfChanged(engine));
        EXPECT_EQ(renderer->stillLayer().size(), c.held);
        const Texture layered = shown();
        renderer->render(engine);
        const Texture whole = shown();
        ASSERT_EQ(layered.rgba.size(), whole.rgba.size());
        EXPECT_TRUE(layered.rgba == whole.rgba);
    }
    // Once settled, the layer reaches up to the chip again, and is then drawn only when a piece
    // under the chip changes.
    for (int i = 0; i < StillLayer::kSettleFrames; ++i) {
        // A pixel a frame (two design units at this size): each frame shows something new.
        chip->setLocalPosition({240.0f - 2.0f * static_cast<float>(i + 1), -50, 0});
        engine.step(1.0f / 60);
        renderer->renderIfChanged(engine);
    }
    EXPECT_EQ(renderer->stillLayer().size(), below);
    const uint64_t redraws = renderer->stillLayer().redraws();
    for (int i = 0; i < 10; ++i) {
        chip->setLocalPosition({0, static_cast<float>(i), 0});
        engine.step(1.0f / 60);
        renderer->renderIfChanged(engine);
    }
    EXPECT_EQ(renderer->stillLayer().redraws(), redraws);
    // Lost pixels (a resize, targets reset) take the layer with them.
    renderer->invalidate();
    engine.step(1.0f / 60);
    ASSERT_TRUE(renderer->renderIfChanged(engine));
    EXPECT_EQ(renderer->stillLayer().size(), 0u);
}

// The bars and the canvas colour are drawn only where no opaque felt covers them; wherever the
// felt leaves a pixel, they still show.
TEST(SceneBackgroundTest, BarsAndCanvasShowWhereTheFeltLeavesThem) {
    const RenderOptions options{.canvas = {0, 0, 1, 1}, .bars = {1, 0, 0, 1}};
    struct Case {
        const char* what;
        Vec2 felt;   // size, centred on the canvas
        int window;  // width; the canvas is 320 x 180 and the window 180 high
    };
    const Case cases[] = {
        {"the felt covers the canvas, the window has bars", {320, 180}, 400},
        {"the felt covers the canvas, no bars", {320, 180}, 320},
        {"the felt is a pixel short on each side, no bars", {318, 178}, 320},
        {"the felt is a pixel short on each side, bars", {318, 178}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = SdlWindow::open({.width = c.window, .height = 180, .headlessSurface = true});
        ASSERT_TRUE(w.ok()) << w.error();
        SceneRenderer renderer(**w, options);
        ManualClock clock;
        Engine engine{clock};
        engine.setDesignSize({320, 180});
        Node& felt = engine.createRoot("Felt");
        felt.setSize(c.felt);
        felt.addComponent<Image>().setColor({0, 1, 0, 1});
        // Whatever the window showed before must not show through.
        Painter((*w)->renderer()).clear(Color::white());
        renderer.render(engine);
        auto px = (*w)->readPixels();
        ASSERT_TRUE(px.ok()) << px.error();
        auto at = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(px->width) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            return std::array<int, 3>{px->rgba[i], px->rgba[i + 1], px->rgba[i + 2]};
        };
        const int left = (c.window - 320) / 2;
        const bool shortFelt = c.felt.x < 320;
        using Rgb = std::array<int, 3>;
        EXPECT_EQ(at(left + 160, 90), (Rgb{0, 255, 0})) << "the felt";
        EXPECT_EQ(at(left, 0), shortFelt ? (Rgb{0, 0, 255}) : (Rgb{0, 255, 0})) << "the canvas's corner";
        EXPECT_EQ(at(left + 319, 179), shortFelt ? (Rgb{0, 0, 255}) : (Rgb{0, 255, 0}));
        if (left > 0) {
            EXPECT_EQ(at(0, 90), (Rgb{255, 0, 0})) << "a bar";
            EXPECT_EQ(at(c.window - 1, 90), (Rgb{255, 0, 0})) << "a bar";
        }
    }
}

// On the software renderer a frame that changes little is drawn only inside the rectangles that
// changed; the window must then show what a whole drawing of the frame shows, pixel for pixel.
TEST(ChangedRectanglesTest, FramesDrawnInsideWhatChangedMatchAWholeDrawing) {
    NodePainters::add("stripes",
                      {[](std::string_view name) { return name == "stripes"; },
                       [](std::string_view, Vec2 min, Vec2 max, std::vector<PaintPiece>& out) {
                           for (int i = 0; i < 4; ++i) {
                               PaintPiece p;
                               const float w = (max.x - min.x) / 4;
                               p.min = {min.x + w * static_cast<float>(i), min.y};
                               p.max = {min.x + w * static_cast<float>(i + 1), max.y};
                               p.color = i % 2 ? Color{0.9f, 0.9f, 0.85f, 1} : Color{0.7f, 0.1f, 0.1f, 1};
                               out.push_back(p);
                           }
                       }});
    auto w = SdlWindow::open({.width = 640, .height = 360, .headlessSurface = true});
    ASSERT_TRUE(w.ok()) << w.error();
    SceneRenderer renderer(**w);
    ManualClock clock;
    Engine engine{clock};  // designed at 1280 x 720: everything is drawn at half size
    Node& root = engine.createRoot("Table");
    root.setAnchors({0, 0}, {1, 1});
    root.setSize({0, 0});
    Image& felt = root.addComponent<Image>();
    felt.setColor({0.1f, 0.35f, 0.2f, 1});
    const auto piece = imageNode;
    for (int i = 0; i < 6; ++i) {
        Node& seat = piece(root, "Seat", {-500.0f + 200.0f * static_cast<float>(i), 250}, {150, 90},
                           {0.2f, 0.2f, 0.3f, 0.8f});
        Node& name = seat.addChild("Name");
        name.setSize({150, 40});
        name.addComponent<Text>("Player " + std::to_string(i)).setFontSize(22);
    }
    // A rug: a small picture stretched under where the chip goes.
    const auto rug = noisePicture(31, 17);
    piece(root, "Rug", {-300, -120}, {260, 150}, Color::white())
        .getComponent<Image>()
        ->setSprite(Sprite{"rug", rug, {}, {}});
    Node& chip = piece(root, "Chip", {-300, 0}, {40, 40}, {0.9f, 0.7f, 0.1f, 1});
    Node& card = root.addChild("Card");
    card.setSize({90, 120});
    card.setLocalPosition({100, -100, 0});
    card.addComponent<Image>().setSprite(Sprite{"stripes", nullptr, {}, {}});
    Image& ring = *piece(root, "Ring", {-450, -200}, {100, 100}, {0.2f, 0.7f, 0.9f, 1}).getComponent<Image>();
    ring.setType(Image::Type::Filled);
    ring.setFillMethod(Image::FillMethod::Radial360);
    Node& labelNode = root.addChild("Label");
    labelNode.setSize({300, 50});
    labelNode.setLocalPosition({300, 150, 0});
    Text& label = labelNode.addComponent<Text>("1,000");
    label.setFontSize(30);
    piece(root, "Shade", {150, -50}, {300, 200}, {0, 0, 0, 0.4f});

    struct Case {
        const char* what;
        std::function<void()> change;
        bool onlyChanges;  // drawn inside what changed
    };
    const Case cases[] = {
        {"the chip moves",
         [&] {
             chip.setLocalPosition({-250, 20, 0});
         },
         true},
        {"it crosses the rug's edge",
         [&] {
             chip.setLocalPosition({-330, -60, 0});
         },
         true},
        {"the card squeezes and turns under the shade, the ring runs down",
         [&] {
             card.setLocalScale({0.45f, 1, 1});
             card.setLocalRotation(-12);
             ring.setFillAmount(0.6f);
         },
         true},
        {"it squeezes further, stands up and crosses the chip's old place",
         [&] {
             card.setLocalScale({0.2f, 1, 1});
             card.setLocalRotation(0);
             card.setLocalPosition({-200, 0, 0});
         },
         true},
        {"the label counts", [&] { label.setText("1,250"); }, true},
        {"the chip passes over a corner of the still squeezed card and a seat's name",
         [&] {
             chip.setLocalPosition({-215, 45, 0});
         },
         true},
        {"and over its other side",
         [&] {
             chip.setLocalPosition({-180, -40, 0});
         },
         true},
        {"and the name",
         [&] {
             chip.setLocalPosition({-100, 240, 0});
         },
         true},
        {"the card grows a little: its face is painted anew inside a damaged rectangle",
         [&] {
             card.setLocalScale({0.2f, 1.1f, 1});
         },
         true},
        {"the felt changes: all of it is drawn",
         [&] {
             felt.setColor({0.3f, 0.1f, 0.1f, 1});
         },
         false},
        {"the chip moves again",
         [&] {
             chip.setLocalPosition({400, -250, 0});
         },
         true},
    };
    // Another renderer draws every frame whole: what it paints and keeps was never cut by a
    // damaged rectangle.
    auto other = SdlWindow::open({.width = 640, .height = 360, .headlessSurface = true});
    ASSERT_TRUE(other.ok()) << other.error();
    SceneRenderer wholly(**other);
    renderer.renderIfChanged(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const uint64_t before = renderer.damageFrames();
        ASSERT_TRUE(renderer.renderIfChanged(engine));
        EXPECT_EQ(renderer.damageFrames() - before, c.onlyChanges ? 1u : 0u);
        auto changed = (*w)->readPixels();
        wholly.render(engine);
        auto fresh = (*other)->readPixels();
        renderer.render(engine);
        auto whole = (*w)->readPixels();
        ASSERT_TRUE(changed.ok() && whole.ok() && fresh.ok());
        EXPECT_TRUE(changed->rgba == whole->rgba);
        EXPECT_TRUE(changed->rgba == fresh->rgba);
    }
    NodePainters::remove("stripes");
}

// A felt picture stretched over the whole window crosses every damaged rectangle. Once it is kept
// scaled, a chip moving over it is still drawn only inside what changed, with the pixels of a
// whole drawing.
TEST(ChangedRectanglesTest, AStretchedFeltKeptScaledLeavesFramesDrawnInsideWhatChanged) {
    DrawnTwice d;
    ASSERT_TRUE(d.renderer && d.wholly);
    SceneRenderer &renderer = *d.renderer, &wholly = *d.wholly;
    SdlWindow *w = d.changed.get(), *other = d.whole.get();
    Engine& engine = d.engine;
    Node& root = engine.createRoot("Table");
    root.setAnchors({0, 0}, {1, 1});
    root.setSize({0, 0});
    root.addComponent<Image>().setSprite(Sprite{"felt", noisePicture(64, 36), {}, {}});
    Node& chip = root.addChild("Chip");
    chip.setSize({40, 40});
    chip.addComponent<Image>().setColor({0.9f, 0.7f, 0.1f, 1});
    const uint64_t kept = renderer.keptScaledCopies();
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        chip.setLocalPosition({-300.0f + 40.0f * static_cast<float>(frame), 20, 0});
        const uint64_t before = renderer.damageFrames();
        ASSERT_TRUE(renderer.renderIfChanged(engine));
        // The first two frames note the felt's size and keep its scaling; the felt is whole in them.
        EXPECT_EQ(renderer.damageFrames() - before, frame >= 2 ? 1u : 0u);
        wholly.render(engine);
        auto changed = w->readPixels();
        auto whole = other->readPixels();
        ASSERT_TRUE(changed.ok() && whole.ok());
        EXPECT_TRUE(changed->rgba == whole->rgba);
    }
    EXPECT_GT(renderer.keptScaledCopies(), kept);
}

// Widgets that grow, move, turn and fade a little every frame, as a popup's scale-in and a bet
// plate's flight do: every frame drawn inside what changed shows what a whole drawing of it
// shows, down to the ease's last frames, whose steps are fractions of a pixel.
TEST(ChangedRectanglesTest, EasedScalesMovesAndFadesLeaveNoRemnants) {
    // Drawn at half the design size: every corner lands on a fraction of a pixel.
    DrawnTwice d;
    ASSERT_TRUE(d.renderer && d.wholly);
    SceneRenderer &renderer = *d.renderer, &wholly = *d.wholly;
    SdlWindow *w = d.changed.get(), *other = d.whole.get();
    Engine& engine = d.engine;
    const auto image = imageNode;
    auto label = [](Node& parent, const char* text, Vec2 size, int font) {
        Node& n = parent.addChild("Label");
        n.setSize(size);
        n.addComponent<Text>(text).setFontSize(font);
    };
    // A lobby: the felt, tiles with their names, a bar.
    Node& lobby = engine.createRoot("Lobby");
    lobby.setAnchors({0, 0}, {1, 1});
    lobby.setSize({0, 0});
    lobby.addComponent<Image>().setColor({0.1f, 0.3f, 0.2f, 1});
    for (int i = 0; i < 3; ++i)
        label(image(lobby, "Tile", {-350.0f + 350.0f * static_cast<float>(i), -40}, {300, 380},
                    {0.5f, 0.3f, 0.6f, 1}),
              "PLAY", {300, 60}, 40);
    image(lobby, "Bar", {0, 310}, {1280, 100}, {0.1f, 0.1f, 0.15f, 0.9f});
    // A seat's picture with its turn ring, whose fill runs round it.
    Node& seat = image(lobby, "Seat", {-480, 40}, {117, 117}, {0.3f, 0.35f, 0.4f, 1});
    Node& ringNode = seat.addChild("Ring");
    ringNode.setSize({table::ShapeArt::kTurnRingSize, table::ShapeArt::kTurnRingSize});
    Image& ring = ringNode.addComponent<Image>();
    ring.setSprite(table::ShapeArt::turnRing());
    ring.setType(Image::Type::Filled);
    ring.setFillMethod(Image::FillMethod::Radial360);
    ring.setFillClockwise(true);
    ring.setColor({0.2f, 0.75f, 0.95f, 0.45f});
    ring.setFillAmount(0);
    // A bet plate that flies from a seat to the pot: a see-through plate, a chip and the amount.
    Node& plate = image(lobby, "BetPlate", {-500, -250}, {120, 36}, {0, 0, 0, 0.55f});
    image(plate, "Chip", {-40, 0}, {30, 30}, {0.9f, 0.7f, 0.1f, 1});
    label(plate, "1,250", {80, 30}, 22);
    // A popup under a canvas that is itself moved and scaled: a dimmed backdrop, its panel, header,
    // close box and two buttons.
    Node& canvas = engine.createRoot("PopupCanvas");
    canvas.setLocalPosition({0.3f, -0.2f, 0});
    canvas.setLocalScale({1.001f, 0.999f, 1});
    CanvasGroup& group = canvas.addComponent<CanvasGroup>();
    Node& body = image(canvas, "PopupView", {0, 0}, {800, 500}, {0.85f, 0.86f, 0.9f, 1});
    label(image(body, "Header", {0, 200}, {800, 100}, {0.3f, 0.4f, 0.7f, 1}), "Settings", {800, 100}, 48);
    label(image(body, "CloseButton", {370, 220}, {60, 60}, {0.8f, 0.2f, 0.2f, 1}), "X", {60, 60}, 36);
    for (int i = 0; i < 2; ++i)
        label(image(body, "Button", {-200.0f + 400.0f * static_cast<float>(i), -180}, {220, 70},
                    {0.4f, 0.8f, 0.5f, 1}),
              i ? "About" : "Support", {220, 70}, 32);
    canvas.setActive(false);
    TweenManager& tweens = engine.tweens();
    struct Case {
        const char* what;
        std::function<void()> start;
        float seconds;
    };
    const Case cases[] = {
        {"a turn ring's fill runs round its picture",
         [&] {
             tweens.value([&] { return ring.fillAmount(); }, [&](float a) { ring.setFillAmount(a); }, 1,
                          1.2f);
         },
         0.9f},
        {"the bet plate flies to the pot, turning as it goes",
         [&] {
             tweens.moveLocal(plate, {40, 60, 0}, 0.5f).setEase(Ease::OutCubic);
             tweens.rotateLocal(plate, 12, 0.5f).setEase(Ease::OutQuad);
         },
         0.7f},
        {"the popup bubbles open: an elastic scale from nine tenths",
         [&] {
             canvas.setActive(true);
             body.setLocalScale(0.9f);
             tweens.scale(body, 1.0f, 0.6f).setEase(Ease::OutElastic);
         },
         0.8f},
        {"it opens from a button: it moves, grows and fades in",
         [&] {
             body.setLocalPosition({-420, 260, 0});
             body.setLocalScale({0.1f, 0.15f, 1});
             group.setAlpha(0.5f);
             tweens.moveLocal(body, {0, 0, 0}, 0.4f).setEase(Ease::OutQuad);
             tweens.scale(body, 1.0f, 0.4f).setEase(Ease::OutQuad);
             tweens.fade(static_cast<AlphaTarget&>(group), 1.0f, 0.4f);
         },
         0.6f},
        {"the popup shrinks and fades away, then hides",
         [&] {
             tweens.scale(body, 0.5f, 0.2f).setEase(Ease::InQuad);
             tweens.fade(static_cast<AlphaTarget&>(group), 0.0f, 0.2f).onComplete([&] {
                 canvas.setActive(false);
             });
         },
         0.4f},
    };
    ASSERT_TRUE(renderer.renderIfChanged(engine));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        const uint64_t partial = renderer.damageFrames();
        const int frames = static_cast<int>(c.seconds * 60);
        int remnants = 0;
        long most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            engine.step(1.0f / 60);
            // A frame left undrawn must show the same as one drawn.
            renderer.renderIfChanged(engine);
            auto changed = w->readPixels();
            wholly.render(engine);
            auto whole = other->readPixels();
            ASSERT_TRUE(changed.ok() && whole.ok());
            long differing = 0;
            for (std::size_t i = 0; i < changed->rgba.size(); i += 4)
                differing += changed->rgba[i] != whole->rgba[i] ||
                             changed->rgba[i + 1] != whole->rgba[i + 1] ||
                             changed->rgba[i + 2] != whole->rgba[i + 2];
            remnants += differing > 0;
            most = std::max(most, differing);
        }
        EXPECT_EQ(remnants, 0) << "frames unlike a whole drawing, by up to " << most << " pixels";
        EXPECT_GT(renderer.damageFrames(), partial) << "frames drawn only inside what changed";
    }
}
