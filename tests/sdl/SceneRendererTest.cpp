/*
 * Draws small display lists into a headless 200 x 100 window and checks the pixels read back. The
 * fixture owns the window and the renderer; tests build DrawItems, mostly through fill, and sample
 * the result with at or walk the bytes. Several tests guard shortcuts in the renderer, such as
 * kept scalings or dropped items, by drawing the same thing through plain SDL or the longer path
 * and comparing the two readbacks. Counters show that a shortcut was taken, since equal pixels
 * alone would not. Both paths share one window, so the first must be read before the second clears
 * it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/NodePainters.h"
#include "engine/Texture.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlWindow.h"
#include "table/widgets/ShapeArt.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using Rgb = std::array<int, 3>;

// Draws straight into pixels: the identity transform maps local units to pixels (y down).
struct SceneRendererTest : ::testing::Test {
    // A fatal failure here makes gtest skip the test body, so the tests may use the window and
    // renderer without checking them. The renderer is built on the opened window, hence the order
    // of the two steps.
    void SetUp() override {
        auto w = SdlWindow::open({.width = 200, .height = 100, .headlessSurface = true});
        ASSERT_TRUE(w.ok()) << w.error();
        window = std::move(*w);
        renderer = std::make_unique<SceneRenderer>(*window);
    }
    // Leaves the readback in pixels, replacing that of the draw before; a test that compares two
    // draws must copy pixels in between. An ASSERT returns from this helper alone, so after a
    // failed readback the caller goes on with the old pixels. It does not call endFrame: tests
    // about what is kept from frame to frame do that themselves.
    void drawOnBlack(const DrawList& list) {
        Painter(window->renderer()).clear(Color::black());
        renderer->draw(list);
        auto px = window->readPixels();
        ASSERT_TRUE(px.ok()) << px.error();
        pixels = std::move(*px);
    }
    // Four bytes a pixel, rows from the top: in a 200-pixel-wide shot (30, 30) starts at byte (30
    // * 200 + 30) * 4 = 24120. Alpha is left out and the bounds are not checked, so callers must
    // stay inside the window.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
    }
    // Black with narrow stripes of a red that shades along them: a picture drawn off by a pixel or
    // blended otherwise shows against it.
    void stripedGround() {
        SDL_Renderer* r = window->renderer();
        Painter(r).clear(Color::black());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // The stripe's x doubles as its blue value, 0, 6, 12 up to 198, which fits a byte. No two
        // stripes share a colour, so a shift by a whole stripe period shows as well.
        for (int x = 0; x < 200; x += 6) {
            const SDL_Rect stripe{x, 0, 3, 100};
            SDL_SetRenderDrawColor(r, 200, 40, static_cast<Uint8>(x), 255);
            SDL_RenderFillRect(r, &stripe);
        }
    }
    // The base of nearly every item here: it leaves the kind at its default, a plain rectangle,
    // and the picture, text and painted tests set the kind and its own fields on the result. The
    // bounds are local units, and m takes them to pixels.
    static DrawItem fill(Affine2 m, Vec2 min, Vec2 max, Color c) {
        DrawItem it;
        it.toPixels = m;
        it.min = min;
        it.max = max;
        it.color = c;
        return it;
    }

    // The order of these two matters: members are destroyed in reverse, so the renderer goes
    // before the window it was built on.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    Texture pixels;
};

}  // namespace

TEST_F(SceneRendererTest, FillsAxisAlignedAndRotatedRectangles) {
    // Left: plain 40 x 40 square at (10, 10). Right: the same square turned 45 degrees about (150, 50).
    const Affine2 turned = Affine2::trs({150, 50}, 45, {1, 1});
    // Half the diagonal of the turned square is 20 * 1.414, about 28 px. (150, 75) lies 25 px
    // below the centre and so inside; (132, 32) lies 18 px off in both directions, and 18 + 18 =
    // 36 is past the diamond's edge at 28.
    drawOnBlack(
        {fill({}, {10, 10}, {50, 50}, {1, 0, 0, 1}), fill(turned, {-20, -20}, {20, 20}, {0, 1, 0, 1})});
    EXPECT_EQ(at(30, 30), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(11, 11), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(55, 30), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(150, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(150, 75), (Rgb{0, 255, 0}));  // a diamond reaches 28 px up and down ...
    EXPECT_EQ(at(132, 32), (Rgb{0, 0, 0}));    // ... but not into the square's old corner
}

TEST_F(SceneRendererTest, BlendsByAlphaAndSkipsInvisibleOrEmptyRectangles) {
    // The later items lie over the white first one, so a wrongly drawn one would show as a change
    // from white. Black at half alpha leaves 255 * 0.5, about 128. The last rectangle has equal
    // left and right edges, and its opaque blue would show if it were widened to a pixel.
    drawOnBlack({fill({}, {0, 0}, {100, 100}, {1, 1, 1, 1}), fill({}, {0, 0}, {50, 100}, {0, 0, 0, 0.5f}),
                 fill({}, {50, 0}, {100, 100}, {1, 0, 0, 0}), fill({}, {60, 60}, {60, 90}, {0, 0, 1, 1})});
    const Rgb half = at(25, 50);
    for (int v : half)
        EXPECT_NEAR(v, 128, 2);
    EXPECT_EQ(at(75, 50), (Rgb{255, 255, 255}));  // alpha 0 draws nothing
    EXPECT_EQ(at(60, 70), (Rgb{255, 255, 255}));  // zero width draws nothing
}

// Translucent rectangles are copied from a kept picture of their colour: they land on the pixels
// SDL's own blended fill sets, within a step of its colour, as they fade and as a larger one of the
// same colour follows a smaller.
TEST_F(SceneRendererTest, TranslucentRectanglesLandWhereAndAsSdlFillsThem) {
    struct Case {
        Vec2 min, max;
        Color colour;
    };
    // The order is part of the test, as one renderer draws all the cases and what it keeps lives
    // on between them. The second reuses the first's colour at another alpha, the third needs a
    // larger area of that colour, and the last brings in a new colour. Fractional edges make the
    // rounding to pixels count.
    const Case cases[] = {
        {{10.4f, 5.7f}, {60.2f, 30.9f}, {0.08f, 0.06f, 0.1f, 0.85f}},
        {{10.4f, 5.7f}, {60.2f, 30.9f}, {0.08f, 0.06f, 0.1f, 0.3f}},  // fading
        {{0, 40}, {200, 95.5f}, {0.08f, 0.06f, 0.1f, 0.85f}},         // grown past the first
        {{120, 2}, {190, 38}, {1, 0.5f, 0.2f, 0.55f}},
    };
    const Color under{0.2f, 0.6f, 0.4f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min.y);
        Painter(window->renderer()).clear(under);
        renderer->draw({fill({}, c.min, c.max, c.colour)});
        auto drawn = window->readPixels();
        ASSERT_TRUE(drawn.ok()) << drawn.error();
        // The reference is drawn into the same window, which is why the renderer's result was read
        // back first. The ground is cleared to the same colour again, or the second fill would
        // blend over the first.
        SDL_Renderer* r = window->renderer();
        Painter(r).clear(under);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // SDL takes colour channels as bytes, so they are rounded rather than cut: 0.85 * 255 =
        // 216.75 becomes 217. Cutting would put the reference itself a step off.
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(std::lround(c.colour.r * 255)),
                               static_cast<Uint8>(std::lround(c.colour.g * 255)),
                               static_cast<Uint8>(std::lround(c.colour.b * 255)),
                               static_cast<Uint8>(std::lround(c.colour.a * 255)));
        const SDL_FRect rect{c.min.x, c.min.y, c.max.x - c.min.x, c.max.y - c.min.y};
        SDL_RenderFillRectF(r, &rect);
        auto filled = window->readPixels();
        ASSERT_TRUE(filled.ok()) << filled.error();
        // Misplaced by a pixel, a rectangle's edge would differ by far more than a step.
        int apart = 0;
        // Takes the largest difference over red, green and blue of the whole window, so pixels
        // wrongly touched outside the rectangle count too. The fourth byte, alpha, is skipped.
        for (std::size_t i = 0; i < drawn->rgba.size(); i += 4)
            for (std::size_t k = 0; k < 3; ++k)
                apart = std::max(apart, std::abs(drawn->rgba[i + k] - filled->rgba[i + k]));
        EXPECT_LE(apart, 2) << "where and how SDL fills it";
    }
}

TEST_F(SceneRendererTest, DrawsPicturesTintedAndMirrored) {
    auto redBlue = std::make_shared<Texture>();
    redBlue->width = 2;
    redBlue->height = 1;
    redBlue->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    // The mirroring is carried by the uv corners alone: with uv0.x = 1 and uv1.x = 0 the left edge
    // takes the picture's right column, while the rectangle stays as it is.
    auto picture = [&](Affine2 m, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, Color tint) {
        DrawItem it = fill(m, min, max, tint);
        it.kind = DrawItem::Kind::Picture;
        it.picture = redBlue;
        it.uvMin = uv0;
        it.uvMax = uv1;
        return it;
    };
    const Affine2 turned = Affine2::trs({150, 50}, 180, {1, 1});  // upside down: left and right swap
    // A tint multiplies the picture's channels: cyan (0, 1, 1) turns the red texel into black and
    // leaves the blue one as it was. A tint of alpha 0 must draw nothing, even though the picture
    // itself is opaque.
    drawOnBlack({picture({}, {0, 0}, {40, 20}, {0, 0}, {1, 1}, Color::white()),
                 picture({}, {0, 30}, {40, 50}, {1, 0}, {0, 1}, Color::white()),
                 picture({}, {0, 60}, {40, 80}, {0, 0}, {1, 1}, {1, 1, 1, 0}),
                 picture({}, {50, 0}, {90, 20}, {0, 0}, {1, 1}, {0, 1, 1, 1}),
                 picture(turned, {-20, -10}, {20, 10}, {0, 0}, {1, 1}, Color::white())});
    EXPECT_EQ(at(5, 10), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(35, 10), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(5, 40), (Rgb{0, 0, 255}));  // mirrored
    EXPECT_EQ(at(35, 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(5, 70), (Rgb{0, 0, 0}));   // fully transparent tint
    EXPECT_EQ(at(55, 10), (Rgb{0, 0, 0}));  // cyan tint removes the red
    EXPECT_EQ(at(85, 10), (Rgb{0, 0, 255}));
    // The turned picture spans x 130 to 170, so both points sit 4 px inside its ends. Thresholds
    // take the place of exact colours to leave room for some blending in a turned copy.
    const Rgb left = at(134, 50), right = at(166, 50);
    EXPECT_GT(left[2], 200);
    EXPECT_LT(left[0], 50);
    EXPECT_GT(right[0], 200);
    EXPECT_LT(right[2], 50);
}

TEST_F(SceneRendererTest, PicturesKeepTheirTopUpOnTheCanvasUnlessMirrored) {
    // 1 x 4: red above blue. The canvas's y axis points up the screen, like the letterbox's.
    auto redOverBlue = std::make_shared<Texture>();
    redOverBlue->width = 1;
    redOverBlue->height = 4;
    // Two rows of each colour keep the sampled points clean. Stretched to 40 px a row is 10 px
    // high, so a point 10 px from the middle lies between two rows of one colour, away from any
    // blending where red meets blue.
    redOverBlue->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto picture = [&](Affine2 m, Vec2 uv0, Vec2 uv1) {
        DrawItem it = fill(m, {-20, -20}, {20, 20}, Color::white());
        it.kind = DrawItem::Kind::Picture;
        it.picture = redOverBlue;
        it.uvMin = uv0;
        it.uvMax = uv1;
        return it;
    };
    // Maps (x, y) to (x, 100 - y). A point 10 units above an item's centre at y 50 is at 60 on the
    // canvas and so at pixel row 40, where the unmirrored picture must be red.
    const Affine2 yUp{1, 0, 0, -1, 0, 100};
    // The two mirrorings take different routes, a negative scale in the transform and swapped uv
    // rows, and must give the same result. Under the quarter turn the local up direction points to
    // the left of the screen, so the red top is looked for at x 165 and the blue bottom at 185.
    drawOnBlack(
        {picture(yUp * Affine2::trs({30, 50}, 0, {1, 1}), {0, 0}, {1, 1}),
         picture(yUp * Affine2::trs({80, 50}, 0, {1, -1}), {0, 0}, {1, 1}),     // mirrored by the node
         picture(yUp * Affine2::trs({130, 50}, 0, {1, 1}), {0, 1}, {1, 0}),     // mirrored by the picture
         picture(yUp * Affine2::trs({175, 50}, 90, {1, 1}), {0, 0}, {1, 1})});  // turned a quarter left
    EXPECT_EQ(at(30, 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(30, 60), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(80, 40), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(80, 60), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(130, 40), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(130, 60), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(165, 50), (Rgb{255, 0, 0}));  // its top now faces left
    EXPECT_EQ(at(185, 50), (Rgb{0, 0, 255}));
}

TEST_F(SceneRendererTest, DrawsTextInsideItsRectangleByAlignment) {
    auto text = [&](Vec2 min, Vec2 max, HAlign h, VAlign v) {
        // With y up, the rectangle's top is its larger local y. Top alignment therefore has to put
        // the ink near pixel row 0, and a drawer that took min.y for the top would fail here.
        DrawItem it = fill(Affine2{1, 0, 0, -1, 0, 100}, min, max, Color::white());  // y up, like the canvas
        it.kind = DrawItem::Kind::Text;
        it.text = "Wg";
        it.fontSize = 18;
        it.hAlign = h;
        it.vAlign = v;
        return it;
    };
    // Checked first because without a usable text renderer the counts below would fail for a
    // reason that has nothing to do with alignment.
    ASSERT_TRUE(renderer->text().ready());
    drawOnBlack({text({0, 0}, {100, 100}, HAlign::Left, VAlign::Top),
                 text({100, 0}, {200, 100}, HAlign::Right, VAlign::Bottom)});
    // Counts bright pixels in a box whose right and bottom edges are excluded. The text is white
    // on black, so the red channel alone tells ink from ground, and 128 leaves out the faint rim
    // of smoothed letters.
    auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(x, y)[0] > 128;
        return n;
    };
    EXPECT_GT(lit(0, 0, 40, 30), 20);  // top-left corner of the left half
    EXPECT_EQ(lit(40, 30, 100, 100), 0);
    EXPECT_GT(lit(160, 70, 200, 100), 20);  // bottom-right corner of the right half
    EXPECT_EQ(lit(100, 0, 160, 70), 0);
}

TEST_F(SceneRendererTest, PlainTextDrawnInItsOwnColourLandsAsTheTintedWhiteText) {
    // Colours and fades of the tables' captions, chip counts and faded labels.
    const Color colours[] = {
        {1, 0.84f, 0.2f, 1}, {0.3f, 0.9f, 0.45f, 1}, {1, 1, 1, 0.5f}, {0.55f, 0.1f, 0.8f, 0.7f}};
    ASSERT_TRUE(renderer->text().ready());
    SDL_Renderer* r = window->renderer();
    for (const Color c : colours) {
        DrawItem it = fill(Affine2{1, 0, 0, -1, 0, 100}, {0, 0}, {200, 100}, c);
        it.kind = DrawItem::Kind::Text;
        it.text = "Pot 12,500";
        it.fontSize = 22;
        it.bold = true;
        it.hAlign = HAlign::Left;
        it.vAlign = VAlign::Top;
        // Goes through the renderer first, so that the texture in the caption's colour is already
        // kept when the cache is counted further down.
        drawOnBlack({it});
        const Texture drawn = pixels;

        // The same text white, tinted by SDL as every text was.
        const TextRenderer::Rendered white = renderer->text().render(it.text, 22, true, 0);
        // This asks for the text without a colour, which gives the white version. The size, weight
        // and text must be those of the item, or the two would differ in shape and not just in the
        // way they are coloured.
        ASSERT_TRUE(white.texture);
        const auto ch = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        Painter(r).clear(Color::black());
        SDL_SetTextureBlendMode(white.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(white.texture, ch(c.r), ch(c.g), ch(c.b));
        SDL_SetTextureAlphaMod(white.texture, ch(c.a));
        // The item's box covers the whole window and its text is aligned left and top, so the
        // plain copy belongs at pixel (0, 0) in the texture's own size, unscaled.
        const SDL_Rect to{0, 0, white.width, white.height};
        SDL_RenderCopy(r, white.texture, nullptr, &to);
        auto tinted = window->readPixels();
        ASSERT_TRUE(tinted.ok()) << tinted.error();

        int worst = 0, lit = 0;
        // The difference is taken over all four bytes, while lit counts red bytes alone, those at
        // i % 4 == 0. The limit of 60 lies below the weakest red among the colours, about 77 for
        // 0.3, so lit proves that text was drawn and two blank windows cannot pass as equal.
        for (std::size_t i = 0; i < drawn.rgba.size(); ++i) {
            worst = std::max(worst, std::abs(drawn.rgba[i] - tinted->rgba[i]));
            lit += i % 4 == 0 && drawn.rgba[i] > 60;
        }
        EXPECT_LE(worst, 2) << c.r << " " << c.g << " " << c.b << " " << c.a;
        EXPECT_GT(lit, 100);

        // It was the texture kept in the caption's colour, copied with no colour tint.
        const std::size_t kept = renderer->text().cachedTextures();
        // Packs the colour as red, green and blue from the high byte down: {1, 0.84, 0.2} gives
        // 255, 214 and 51, so 0xFFD633. Alpha is not part of it, so captions that differ in their
        // fade alone have the same value.
        const uint32_t rgb = uint32_t{ch(c.r)} << 16 | uint32_t{ch(c.g)} << 8 | ch(c.b);
        const TextRenderer::Rendered own = renderer->text().render(it.text, 22, true, 0, 0, false, rgb);
        EXPECT_EQ(renderer->text().cachedTextures(), kept);
        ASSERT_TRUE(own.texture && own.inColour);
        Uint8 mr = 0, mg = 0, mb = 0, ma = 0;
        SDL_GetTextureColorMod(own.texture, &mr, &mg, &mb);
        SDL_GetTextureAlphaMod(own.texture, &ma);
        // A colour mod of 255 is SDL's neutral value, so the colour must come from the texture
        // itself. The fade is still applied as an alpha mod: 0.5 gives 128.
        const std::array<int, 4> mods{mr, mg, mb, ma}, untinted{255, 255, 255, ch(c.a)};
        EXPECT_EQ(mods, untinted);
    }
}

TEST_F(SceneRendererTest, WrappedLinesFollowTheAlignment) {
    // A wide line over a short one; the short line's ink shows where the block aligns its lines.
    auto block = [&](HAlign h) {
        DrawItem it = fill(Affine2{1, 0, 0, -1, 0, 100}, {0, 0}, {200, 100}, Color::white());
        it.kind = DrawItem::Kind::Text;
        it.text = "MMMMMMMM\nM";
        it.fontSize = 16;
        it.wrap = true;
        it.hAlign = h;
        return it;
    };
    // Returns the first and last column with ink on the short line. A blank line leaves 200 and
    // -1, an inverted range, which the check on the left-aligned line catches before the positions
    // are compared.
    auto shortLine = [&](HAlign h) {
        drawOnBlack({block(h)});
        int lo = 200, hi = -1;
        for (int y = 55; y < 75; ++y)  // the second of two lines about 19 px apart, block centred
            for (int x = 0; x < 200; ++x)
                if (at(x, y)[0] > 128) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return std::pair{lo, hi};
    };
    const auto [l0, l1] = shortLine(HAlign::Left);
    const auto [c0, c1] = shortLine(HAlign::Center);
    const auto [r0, r1] = shortLine(HAlign::Right);
    ASSERT_GE(l1, l0);
    EXPECT_NEAR((c0 + c1) / 2.0, 100, 4);
    // The three positions must not even overlap. Had the lines been aligned among themselves by
    // one fixed rule, with just the block moved, the short line would not shift this way, since
    // the long line sets the block's width.
    EXPECT_LT(l1, c0);
    EXPECT_LT(c1, r0);
}

// A name wider than its 110-pixel plate: wrapped, it takes a second line below the plate; shrunk
// to the width, it stands on one line inside the plate.
TEST_F(SceneRendererTest, AShrinkToWidthLineStaysOnOneLineInsideItsRectangle) {
    struct Case {
        bool shrink;
        bool oneLine;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        DrawItem it = fill(Affine2{1, 0, 0, -1, 0, 100}, {40, 35}, {150, 65}, Color::white());
        it.kind = DrawItem::Kind::Text;
        it.text = "Priyanka Sharma";
        it.fontSize = 22;
        it.shrinkToWidth = c.shrink;
        it.wrap = !c.shrink;
        drawOnBlack({it});
        // Starts as an empty, inverted box and grows round every bright pixel. If nothing was
        // drawn, right stays below left and the ASSERT stops the test before the box's height is
        // used.
        int left = 200, right = -1, top = 100, bottom = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (at(x, y)[0] > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << c.shrink;
        // The plate is 30 px high, rows 35 to 65. Ink spanning fewer than 30 rows is one line at
        // this size, and a second line takes it past that. The unshrunk case must fail the limit,
        // which shows that the name is really too wide for the plate.
        EXPECT_EQ(bottom - top < 30, c.oneLine) << c.shrink << ": ink from row " << top << " to " << bottom;
        if (c.oneLine) {
            EXPECT_GE(left, 40);
            EXPECT_LE(right, 150);
        }
    }
}

TEST_F(SceneRendererTest, ScreenshotIsAPngOfTheDrawingArea) {
    drawOnBlack({fill({}, {0, 0}, {100, 100}, {1, 0.5f, 0, 1})});
    const auto file = std::filesystem::temp_directory_path() / "cardclient-sdl-shot.png";
    ASSERT_TRUE(saveScreenshot(*window, file.string()).ok());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration. The whole file is in memory before it is removed, so the checks after it leave
    // nothing behind even when they fail.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    auto decoded = ImageCodec::decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 200);
    EXPECT_EQ(decoded->height, 100);
    // PNG is lossless, so the decoded bytes must equal the window's readback exactly, alpha
    // included. The half-green fill would also show red and blue swapped on the way.
    EXPECT_EQ(decoded->rgba, pixels.rgba);
    EXPECT_FALSE(saveScreenshot(*window, "/nonexistent-folder/x.png").ok());
}

// A painter is a pair: a test for the names it answers to, and a function that turns a rectangle
// into coloured pieces. It is registered through static functions, not on the renderer, and so has
// to be removed by name at the end of the test.
TEST_F(SceneRendererTest, AFlippingPaintedFaceIsPaintedOnceAndDrawnSqueezed) {
    // A face: a red left half and a green right half of whatever rectangle it is given.
    NodePainters::add("halves", {[](std::string_view name) { return name == "halves"; },
                                 [](std::string_view, Vec2 min, Vec2 max, std::vector<PaintPiece>& out) {
                                     const float mid = (min.x + max.x) * 0.5f;
                                     PaintPiece left, right;
                                     left.min = min;
                                     left.max = {mid, max.y};
                                     left.color = {1, 0, 0, 1};
                                     right.min = {mid, min.y};
                                     right.max = max;
                                     right.color = {0, 1, 0, 1};
                                     out.push_back(left);
                                     out.push_back(right);
                                 }});
    // A 100 x 80 card centred at x 100, squeezed about its centre as a flip does.
    for (float squeeze : {1.0f, 0.7f, 0.4f, 0.1f}) {
        DrawItem face;
        face.kind = DrawItem::Kind::Painted;
        face.text = "halves";
        // Maps local x to 100 + squeeze * x and moves y down by 10. At 0.4 the card spans x 80 to
        // 120. The local bounds stay 100 x 80 throughout, and that is the size the painting is
        // kept at.
        face.toPixels = {squeeze, 0, 0, 1, 100, 10};
        face.min = {-50, 0};
        face.max = {50, 80};
        face.color = Color::white();
        drawOnBlack({face});
        SCOPED_TRACE(squeeze);
        // Half the squeezed width: 35 at 0.7 and 5 at 0.1. The samples lie 2 px inside each edge
        // and 3 px outside, so even the narrowest card, x 95 to 105, has a point to check in both
        // halves.
        const int half = static_cast<int>(50 * squeeze);
        EXPECT_EQ(at(100 - half + 2, 40), (Rgb{255, 0, 0})) << "the left half, squeezed";
        EXPECT_EQ(at(100 + half - 2, 40), (Rgb{0, 255, 0})) << "the right half, squeezed";
        EXPECT_EQ(at(100 + half + 3, 40), (Rgb{0, 0, 0})) << "nothing past the squeezed edge";
    }
    // Four widths were drawn; a painting kept by its width on the screen would have given four
    // entries here.
    EXPECT_EQ(renderer->cachedPaintings(), 1u) << "painted once at the unsqueezed size";
    NodePainters::remove("halves");
}

TEST_F(SceneRendererTest, OpaqueTurnedFillsLandAsBlendedOnes) {
    // A turned card front and a radial ring over a striped ground, against the same triangles
    // blended by plain SDL: an opaque colour written straight must leave the same pixels.
    SDL_Renderer* r = window->renderer();
    // Paints the stripes alone, so the window must be cleared before it. Without that the second
    // path would draw over the first one's result between the stripes.
    auto ground = [&] {
        for (int x = 0; x < 200; x += 10) {
            const SDL_Rect stripe{x, 0, 5, 100};
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 200, 40, 40, 255);
            SDL_RenderFillRect(r, &stripe);
        }
    };
    DrawItem card = fill(Affine2{1, 0, 0, -1, 60.3f, 50.6f} * Affine2::trs({}, -13, {0.4f, 1}), {-40, -45},
                         {40, 45}, {0.9f, 0.85f, 0.8f, 1});
    DrawItem ring = fill({1, 0, 0, -1, 150, 50}, {-30, -30}, {30, 30}, {0.2f, 0.6f, 0.9f, 1});
    // A fan lists its centre first and then the outline in order. With y up this one runs from the
    // top middle clockwise round three corners to (-30, 10) on the left edge, which leaves the
    // upper left part open, like a ring filled about four fifths.
    ring.fan = {{0, 0}, {0, 30}, {30, 30}, {30, -30}, {-30, -30}, {-30, 10}};
    Painter(r).clear(Color::black());
    ground();
    renderer->draw({card, ring});
    auto drawn = window->readPixels();
    ASSERT_TRUE(drawn.ok()) << drawn.error();

    Painter(r).clear(Color::black());
    ground();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Draws the item as the reference does: the points are taken to pixels by the item's own
    // transform, then handed to SDL as untextured triangles. Three indices make a triangle.
    auto triangles = [&](const DrawItem& it, const std::vector<Vec2>& points,
                         const std::vector<int>& indices) {
        const SDL_Color c{static_cast<Uint8>(std::lround(it.color.r * 255)),
                          static_cast<Uint8>(std::lround(it.color.g * 255)),
                          static_cast<Uint8>(std::lround(it.color.b * 255)), 255};
        std::vector<SDL_Vertex> v;
        for (Vec2 p : points) {
            const Vec2 px = it.toPixels.apply(p);
            v.push_back({{px.x, px.y}, c, {0, 0}});
        }
        SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                           static_cast<int>(indices.size()));
    };
    triangles(card, {{-40, -45}, {40, -45}, {40, 45}, {-40, 45}}, {0, 1, 2, 0, 2, 3});
    // The triangles share point 0, the centre, and step along the outline, so six points give four
    // triangles. The last point is not joined back to the first outline point, which keeps the gap
    // open.
    triangles(ring, ring.fan, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5});
    auto blended = window->readPixels();
    ASSERT_TRUE(blended.ok()) << blended.error();
    // Not a byte may differ. Comparing inside EXPECT_TRUE keeps a failure from printing both
    // buffers, 200 * 100 * 4 = 80000 bytes apiece.
    EXPECT_TRUE(drawn->rgba == blended->rgba);
}

TEST_F(SceneRendererTest, APlainFrontRightUnderItsPaintedFaceIsLeftOut) {
    NodePainters::add("face", {[](std::string_view name) { return name == "face"; },
                               [](std::string_view, Vec2 min, Vec2 max, std::vector<PaintPiece>& out) {
                                   // The first piece is opaque and fills the whole rectangle, so
                                   // nothing of a front lying under it can show. The pip on top
                                   // gives the face a detail of its own to compare.
                                   PaintPiece all, pip;
                                   all.min = min;
                                   all.max = max;
                                   all.color = {0.9f, 0.9f, 0.85f, 1};
                                   pip.min = {min.x + 5, min.y + 5};
                                   pip.max = {min.x + 15, min.y + 15};
                                   pip.color = {0.8f, 0.1f, 0.1f, 1};
                                   out.push_back(all);
                                   out.push_back(pip);
                               }});
    struct Case {
        const char* what;
        Affine2 m;
        std::size_t left;  // items left to draw
    };
    const Case cases[] = {
        {"a card at rest", {1, 0, 0, -1, 60.4f, 50.3f}, 1},
        {"squeezed by a flip", {0.37f, 0, 0, -1, 100, 50}, 1},
        {"turned: the face's edge does not fall on the front's pixels",
         Affine2{1, 0, 0, -1, 140, 50} * Affine2::trs({}, -9, {0.6f, 1}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawItem front = fill(c.m, {-30, -40}, {30, 40}, Color::white());
        // Copying the front gives the face the same transform and bounds. That match is what lets
        // the front be left out; the third case shows that a turn is enough to keep both.
        DrawItem face = front;
        face.kind = DrawItem::Kind::Painted;
        face.text = "face";
        const DrawList both{front, face};
        DrawList drawn = both;
        // Edits the list in place, so it works on a copy and the full list stays for the
        // reference. The count tells whether the front was dropped, and the two draws tell whether
        // that can be seen.
        renderer->dropHidden(drawn);
        EXPECT_EQ(drawn.size(), c.left);
        drawOnBlack(both);
        const Texture whole = pixels;
        drawOnBlack(drawn);
        EXPECT_TRUE(pixels.rgba == whole.rgba);
    }
    NodePainters::remove("face");
}

// A picture drawn scaled frame after frame is copied from a scaling kept at its size: the window
// must show what SDL scaling the picture itself every frame shows, over a ground it blends with.
TEST_F(SceneRendererTest, APictureKeptScaledLandsAsSdlScalingItEveryFrame) {
    // Makes a repeatable pattern in which neighbouring pixels differ strongly, so a small error in
    // sampling shows. The products wrap when cut to a byte: for i = 7 red is 259, stored as 3.
    // Alpha is 255 unless the picture is to be see-through.
    auto noise = [](int w, int h, bool seeThrough) {
        auto t = std::make_shared<Texture>();
        t->width = w;
        t->height = h;
        for (int i = 0; i < w * h; ++i)
            for (int v : {i * 37, i * 91, i * 13, seeThrough ? i * 53 : 255})
                t->rgba.push_back(static_cast<uint8_t>(v));
        return t;
    };
    const auto rug = noise(31, 17, false), glass = noise(23, 29, true);
    SDL_Renderer* r = window->renderer();
    auto ground = [&] {
        // Lifted first, as a clip left by the draw before would cut the stripes and give the two
        // paths different grounds.
        SDL_RenderSetClipRect(r, nullptr);
        Painter(r).clear({0.1f, 0.2f, 0.6f, 1});
        for (int x = 0; x < 200; x += 10) {
            const SDL_Rect stripe{x, 0, 5, 100};
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 200, 40, 40, 255);
            SDL_RenderFillRect(r, &stripe);
        }
    };
    struct Case {
        const char* what;
        std::shared_ptr<Texture> picture;
        SDL_FRect at;  // in pixels, y down
        Vec2 uvMin, uvMax;
        Color tint;
        std::optional<SDL_Rect> viewport;
        // Whether the draws after the first are expected to come from a kept scaling. The pixels
        // must match SDL's either way.
        bool kept;
    };
    const Case cases[] = {
        {"an opaque picture stretched",
         rug,
         {10.3f, 5.6f, 150.4f, 80.2f},
         {0, 0},
         {1, 1},
         Color::white(),
         {},
         true},
        {"shrunk and tinted", rug, {20.6f, 10.3f, 17.5f, 9.4f}, {0, 0}, {1, 1}, {0.8f, 0.5f, 1, 1}, {}, true},
        {"a see-through one, faded",
         glass,
         {40.2f, 8.7f, 70.6f, 88.1f},
         {0, 0},
         {1, 1},
         {1, 1, 1, 0.6f},
         {},
         true},
        {"part of it",
         glass,
         {5.5f, 5.5f, 90.3f, 40.2f},
         {0.25f, 0.1f},
         {0.75f, 0.6f},
         Color::white(),
         {},
         true},
        {"across the window's edge",
         rug,
         {150.4f, 60.3f, 90.2f, 70.7f},
         {0, 0},
         {1, 1},
         Color::white(),
         {},
         true},
        {"cut by a viewport: SDL scales the part left, so it is scaled as before",
         rug,
         {10.3f, 5.6f, 150.4f, 80.2f},
         {0, 0},
         {1, 1},
         Color::white(),
         SDL_Rect{30, 20, 60, 40},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture& p = *c.picture;
        // The reference texture is made by hand in ARGB8888, so the bytes are converted from RGBA
        // order first. Both pitches are the width times 4, as the rows are packed without gaps.
        std::vector<uint8_t> argb(p.rgba.size());
        SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), p.width * 4);
        SDL_Texture* plain =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        ASSERT_NE(plain, nullptr);
        SDL_UpdateTexture(plain, nullptr, argb.data(), p.width * 4);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(plain, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(plain, static_cast<Uint8>(std::lround(c.tint.r * 255)),
                               static_cast<Uint8>(std::lround(c.tint.g * 255)),
                               static_cast<Uint8>(std::lround(c.tint.b * 255)));
        SDL_SetTextureAlphaMod(plain, static_cast<Uint8>(std::lround(c.tint.a * 255)));
        // SDL wants the source in whole texels, so the uv corners are scaled and rounded. For the
        // part of the 23-wide picture from 0.25 to 0.75, x is 5.75 rounded to 6 and the width 11.5
        // rounded to 12.
        const SDL_Rect from{
            static_cast<int>(std::lround(c.uvMin.x * static_cast<float>(p.width))),
            static_cast<int>(std::lround(c.uvMin.y * static_cast<float>(p.height))),
            static_cast<int>(std::lround((c.uvMax.x - c.uvMin.x) * static_cast<float>(p.width))),
            static_cast<int>(std::lround((c.uvMax.y - c.uvMin.y) * static_cast<float>(p.height)))};
        ground();
        if (c.viewport)
            SDL_RenderSetClipRect(r, &*c.viewport);
        SDL_RenderCopyF(r, plain, &from, &c.at);
        SDL_RenderSetClipRect(r, nullptr);
        auto sdl = window->readPixels();
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        SDL_DestroyTexture(plain);

        // Local y up, as on the canvas.
        DrawItem it =
            fill({1, 0, 0, -1, 0, 0}, {c.at.x, -(c.at.y + c.at.h)}, {c.at.x + c.at.w, -c.at.y}, c.tint);
        it.kind = DrawItem::Kind::Picture;
        it.picture = c.picture;
        it.uvMin = c.uvMin;
        it.uvMax = c.uvMax;
        if (c.viewport) {
            // The item's clip is given in pixels by two corners, SDL's by a corner and a size:
            // {30, 20, 60, 40} becomes (30, 20) to (90, 60).
            it.clipped = true;
            it.clipMin = {static_cast<float>(c.viewport->x), static_cast<float>(c.viewport->y)};
            it.clipMax = {static_cast<float>(c.viewport->x + c.viewport->w),
                          static_cast<float>(c.viewport->y + c.viewport->h)};
        }
        // Three frames cover the stages: the first scales the picture directly, the second is the
        // first to use a kept scaling, and the third uses it again. All three must equal SDL's
        // pixels, so the change from one way to the other cannot be seen on the screen.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            const uint64_t before = renderer->keptScaledCopies();
            ground();
            renderer->draw({it});
            auto drawn = window->readPixels();
            ASSERT_TRUE(drawn.ok()) << drawn.error();
            EXPECT_TRUE(drawn->rgba == sdl->rgba);
            // The first frame only notes the size.
            EXPECT_EQ(renderer->keptScaledCopies() - before, c.kept && frame > 0 ? 1u : 0u);
            // Closes the frame in the renderer's books. Seeing one size in successive frames is
            // what gets it kept, so the loop has to mark where each frame ends.
            renderer->endFrame();
        }
    }
}

// A kept scaling goes with its picture, or once the picture is no longer drawn at that size; a
// size asked for in one frame only (a card squeezing in a flip) is never kept.
TEST_F(SceneRendererTest, AKeptScalingGoesWithItsPictureOrWhenItsSizeIsNoLongerDrawn) {
    auto picture = std::make_shared<Texture>();
    picture->width = 8;
    picture->height = 8;
    picture->rgba.assign(8 * 8 * 4, 200);
    // Hides the fixture's at within this test. The items are w wide and 50 high, on rows 10 to 60,
    // so the kept pixel counts below are w * 50.
    auto at = [&](float w) {
        DrawItem it = fill({1, 0, 0, -1, 0, 0}, {10, -60}, {10 + w, -10}, Color::white());
        it.kind = DrawItem::Kind::Picture;
        it.picture = picture;
        return it;
    };
    const PictureCache& cache = renderer->pictures();
    // The widths run 20, 27, 34, 41, 48, 55: none comes twice, and none is the 40 or 60 used
    // later, so these frames cannot count towards the sizes that follow.
    for (int frame = 0; frame < 6; ++frame) {
        drawOnBlack({at(20.0f + static_cast<float>(frame) * 7)});
        renderer->endFrame();
    }
    EXPECT_EQ(cache.scaledCount(), 0u) << "squeezing";
    for (int frame = 0; frame < 2; ++frame) {
        drawOnBlack({at(40)});
        renderer->endFrame();
    }
    EXPECT_EQ(cache.scaledCount(), 1u);
    // Counts the pixels of the scaled copy, 40 * 50 = 2000, and not the 64 of the 8 x 8 picture.
    EXPECT_EQ(cache.scaledPixels(), 40 * 50);
    // Runs kKeepFrames + 2 frames without drawing the width of 40, long enough for its scaling to
    // be let go. The width of 60 is kept meanwhile, so the count is 1 before and after, and the
    // pixel count has to tell which of the two is left.
    for (uint64_t frame = 0; frame <= PictureCache::kKeepFrames + 1; ++frame) {
        drawOnBlack({at(60)});
        renderer->endFrame();
    }
    EXPECT_EQ(cache.scaledCount(), 1u) << "the size drawn now alone";
    EXPECT_EQ(cache.scaledPixels(), 60 * 50);
    // The draw lists were temporaries, so this gives up the test's last hold on the picture. No
    // draw follows: endFrame by itself has to find that the picture is gone and drop its scaling.
    picture.reset();
    renderer->endFrame();
    EXPECT_EQ(cache.scaledCount(), 0u) << "the picture is gone";
    EXPECT_EQ(cache.scaledPixels(), 0);
}

// The win banner's burst and rays are drawn from pictures kept turned, copied upright: they must
// land as the window turning the upright picture did, at the banner's size and tint.
TEST_F(SceneRendererTest, KeptTurnedRingPicturesLandAsTheUprightOnesTurned) {
    struct Case {
        const char* what;
        const Sprite& upright;
        const Sprite& (*turned)(float);
        float degrees;
    };
    const Case cases[] = {{"burst", table::ShapeArt::burst(), table::ShapeArt::turnedBurst, 12},
                          {"burst", table::ShapeArt::burst(), table::ShapeArt::turnedBurst, -100.5f},
                          {"rays", table::ShapeArt::rays(), table::ShapeArt::turnedRays, 45 - 30},
                          {"rays", table::ShapeArt::rays(), table::ShapeArt::turnedRays, 45 + 7}};
    const Color gold{1.0f, 0.82f, 0.15f, 0.6f};
    const Affine2 canvas{1, 0, 0, -1, 0, 100};
    // Draws a 96 x 96 picture centred in the window and returns a copy of the pixels, so that
    // three draws can be held side by side. The angle is applied by the transform alone.
    auto draw = [&](const Sprite& s, float degrees) {
        DrawItem it = fill(canvas * Affine2::trs({100, 50}, degrees, {1, 1}), {-48, -48}, {48, 48}, gold);
        it.kind = DrawItem::Kind::Picture;
        it.picture = s.texture;
        drawOnBlack({it});
        return pixels;
    };
    for (const Case& c : cases) {
        const Texture turnedByWindow = draw(c.upright, c.degrees);
        // The turn is already in the picture here, so it is drawn at 0 degrees; passing the angle
        // again would turn it twice.
        const Texture keptTurned = draw(c.turned(c.degrees), 0);
        const Texture upright = draw(c.upright, 0);
        long off = 0, moved = 0;
        // Sums differences in the red channel alone, which the gold tint leaves at full strength.
        // Off measures the kept picture against the one turned by the window, and moved measures
        // what the turn itself changes.
        for (std::size_t i = 0; i < keptTurned.rgba.size(); i += 4) {
            off += std::abs(keptTurned.rgba[i] - turnedByWindow.rgba[i]);
            moved += std::abs(upright.rgba[i] - turnedByWindow.rgba[i]);
        }
        // Within the steps' half degree and the two ways of sampling, far from the unturned one.
        EXPECT_LT(off * 8, moved) << c.what << " " << c.degrees << ": " << off << " against " << moved;
        // An average change of at least 4 levels of red for each pixel of the 96 x 96 box. Without
        // this a picture that looks nearly the same when turned would make the comparison above
        // say little.
        EXPECT_GT(moved, 96L * 96 * 4) << c.what << " turns visibly";
    }
}

TEST_F(SceneRendererTest, RingFillsDrawnRoundTheirClearMiddleLandAsTheWholeFan) {
    // The turn ring filled part way, from each origin both ways, at a scale and offsets that land
    // off whole pixels, over a striped ground: the same pixels as its fan drawn unclipped.
    SDL_Renderer* r = window->renderer();
    ManualClock clock;
    Engine engine{clock};
    // Both sides give the same scale, 200 / 290 = 100 / 145, about 0.69 px to a unit, so the
    // canvas fills the window without bars and the ring is drawn shrunk.
    const Letterbox lb = Letterbox::fit({290, 145}, 200, 100);
    // A second cache, apart from the renderer's own, supplies the texture for the reference draw,
    // so the two paths share nothing but the source picture.
    PictureCache plain(r);
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        Vec2 at;
    };
    const Case cases[] = {
        {0.1f, 0, true, {0.3f, 0.7f}},   {0.3f, 1, false, {-40.2f, 3.1f}},  {0.55f, 2, true, {25.6f, -7.3f}},
        {0.8f, 3, false, {61.9f, 0.4f}}, {0.97f, 0, false, {-3.3f, -2.2f}}, {0.62f, 3, true, {10.1f, 9.9f}},
    };
    // Read once and then raised by one per case, so each draw must add exactly one: a fan that
    // took the plain path, or was counted twice, fails at its own case.
    uint64_t banded = renderer->bandedFans();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Node& ring = engine.createRoot("Ring");
        ring.setSize({table::ShapeArt::kTurnRingSize, table::ShapeArt::kTurnRingSize});
        ring.setLocalPosition({c.at.x, c.at.y, 0});
        auto& img = ring.addComponent<Image>();
        img.setSprite(table::ShapeArt::turnRing());
        img.setType(Image::Type::Filled);
        img.setFillMethod(Image::FillMethod::Radial360);
        img.setFillOrigin(c.origin);
        img.setFillClockwise(c.clockwise);
        img.setFillAmount(c.amount);
        img.setColor({0.35f, 0.85f, 0.45f, 0.9f});
        DrawList list;
        SceneDrawer(lb).build(engine, list);
        // The list is already built and is all that the draws below need. The ring is destroyed
        // and the engine stepped by no time before the next case builds its list, which must hold
        // a single item.
        ring.destroy();
        engine.step(0);
        ASSERT_EQ(list.size(), 1u);
        ASSERT_FALSE(list[0].fan.empty());

        stripedGround();
        renderer->draw(list);
        auto drawn = window->readPixels();
        ASSERT_TRUE(drawn.ok()) << drawn.error();
        EXPECT_EQ(renderer->bandedFans(), ++banded) << "drawn round the clear middle";

        // Takes off any clip still set after the renderer's draw, since it would cut both the
        // fresh stripes and the reference fan.
        SDL_RenderSetClipRect(r, nullptr);
        stripedGround();
        const DrawItem& it = list[0];
        // Hands the item's fan to the painter directly, past the renderer's choice of how to draw
        // it, and so gives the plain result to compare with.
        Painter(r).fan(plain.get(it.picture), it.toPixels, it.fan, it.min, it.max, it.uvMin, it.uvMax,
                       it.color);
        auto whole = window->readPixels();
        ASSERT_TRUE(whole.ok()) << whole.error();
        EXPECT_TRUE(drawn->rgba == whole->rgba);
    }
}

TEST_F(SceneRendererTest, WholeRingsDrawnRoundTheirClearMiddleLandAsTheWholeCopy) {
    // The turn ring's whole picture, unscaled, at offsets off whole pixels over a striped ground:
    // drawn round its clear middle, the same pixels as the whole copy.
    SDL_Renderer* r = window->renderer();
    ManualClock clock;
    Engine engine{clock};
    // Canvas and window have the same size, so the scale is 1 and the offsets alone put the ring
    // off whole pixels.
    const Letterbox lb = Letterbox::fit({200, 100}, 200, 100);
    PictureCache plain(r);
    uint64_t banded = renderer->bandedPictures();
    for (const Vec2 at : {Vec2{0.3f, 0.7f}, Vec2{-40.2f, 3.1f}, Vec2{25.6f, -7.3f}}) {
        SCOPED_TRACE(at.x);
        Node& ring = engine.createRoot("Ring");
        ring.setSize({table::ShapeArt::kTurnRingSize, table::ShapeArt::kTurnRingSize});
        ring.setLocalPosition({at.x, at.y, 0});
        // No fill type is set, so the item stands for the complete picture. It takes the
        // renderer's picture path, which has its own counter, bandedPictures, apart from that of
        // the fans.
        auto& img = ring.addComponent<Image>();
        img.setSprite(table::ShapeArt::turnRing());
        img.setColor({0.35f, 0.85f, 0.45f, 0.45f});
        DrawList list;
        SceneDrawer(lb).build(engine, list);
        ring.destroy();
        engine.step(0);
        ASSERT_EQ(list.size(), 1u);

        stripedGround();
        renderer->draw(list);
        auto drawn = window->readPixels();
        ASSERT_TRUE(drawn.ok()) << drawn.error();
        EXPECT_EQ(renderer->bandedPictures(), ++banded) << "drawn round the clear middle";

        SDL_RenderSetClipRect(r, nullptr);
        stripedGround();
        const DrawItem& it = list[0];
        // Copies the whole picture in one piece, its clear middle included. Being transparent, the
        // middle changes nothing on the stripes, which is why leaving it out must give the same
        // bytes.
        Painter(r).image(plain.get(it.picture), it.toPixels, it.min, it.max, it.uvMin, it.uvMax, it.color);
        auto whole = window->readPixels();
        ASSERT_TRUE(whole.ok()) << whole.error();
        EXPECT_TRUE(drawn->rgba == whole->rgba);
    }
}
