/*
 * Checks how a tree of nodes is flattened into a list of draw items, without drawing a pixel. Each
 * test builds nodes in the fixture's engine, has SceneDrawer fill a fresh DrawList through the
 * letterbox, and compares the items' rectangles, colours, texture coordinates, triangle fans or
 * clip boxes with values worked out by hand or asked of the nodes. Item rectangles stay in the
 * node's own space and carry a transform to window pixels, while clip boxes are already in pixels.
 * The list is a snapshot, so a test that changes the scene has to call frame() again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/sdl/SceneDrawer.h"
#include "table/views/CardFacePainter.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// The fit scales 1280 x 720 by 2 to 2560 x 1440 and leaves 160 of the 1600 rows for the bars. The
// clock is declared before the engine because members are built in order and the engine takes it.
struct SceneDrawerTest : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    // A window twice the design size with bars above and below, so the mapping is not the identity.
    Letterbox lb = Letterbox::fit({1280, 720}, 2560, 1600);

    // A new list and a new drawer each time, so nothing carries over from one call to the next.
    DrawList frame() {
        DrawList list;
        SceneDrawer(lb).build(engine, list);
        return list;
    }
    static Image& image(Node& n, Color c = Color::white()) {
        auto& img = n.addComponent<Image>();
        img.setColor(c);
        return img;
    }
    // A green 100 x 100 square filled round from its middle.
    Image& radialSquare() {
        // With the pivot in the middle the square spans -50 to 50 both ways and has an area of
        // 10000, which the radial tests count on.
        Node& n = engine.createRoot("Ring");
        n.setSize({100, 100});
        auto& img = image(n, {0, 1, 0, 1});
        img.setType(Image::Type::Filled);
        img.setFillMethod(Image::FillMethod::Radial360);
        return img;
    }
    static std::shared_ptr<const Texture> pixels(int w, int h) {
        auto t = std::make_shared<Texture>();
        t->width = w;
        t->height = h;
        t->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        return t;
    }
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

}  // namespace

TEST_F(SceneDrawerTest, PlacesEveryNodeWhereTheNodeSaysItIs) {
    // Anchors, pivots, sizes, rotations and scales, nested three deep.
    Node& root = engine.createRoot("Root");
    root.setAnchors({0, 0}, {1, 1});
    root.setSize({-100, -40});
    Node& panel = root.addChild("Panel");
    panel.setAnchors({1, 0}, {1, 0});
    panel.setPivot({1, 0});
    panel.setSize({400, 300});
    panel.setLocalPosition({-20, 30, 0});
    panel.setLocalRotation(15);
    panel.setLocalScale({1.5f, 0.75f, 1});
    Node& strip = panel.addChild("Strip");
    strip.setAnchors({0, 0.5f}, {1, 0.5f});
    strip.setSize({-40, 50});
    strip.setPivot({0.25f, 0.5f});
    // A mirrored strip inside a turned panel with uneven scales, and a turned badge inside that,
    // shear the badge. Position, angle and scale alone could not describe it, so the item needs a
    // full affine transform.
    strip.setLocalScale({-1, 1, 1});
    Node& badge = strip.addChild("Badge");
    badge.setAnchors({0, 1}, {0, 1});
    badge.setSize({30, 20});
    badge.setLocalRotation(-40);
    Node* nodes[] = {&root, &panel, &strip, &badge};
    for (Node* n : nodes)
        image(*n);

    const DrawList list = frame();
    ASSERT_EQ(list.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(nodes[i]->name());
        const Node& n = *nodes[i];
        // rectSize() is the size after the anchors are applied; the values given to setSize are
        // partly negative for root and strip and would not serve here.
        const Vec2 size = n.rectSize(), pivot = n.pivot();
        // Corners relative to the pivot: the panel, 400 x 300 with pivot (1, 0), runs from (-400,
        // 0) to (0, 300).
        const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y}, hi{lo.x + size.x, lo.y + size.y};
        expectNear(list[i].min, lo);
        expectNear(list[i].max, hi);
        for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}})
            expectNear(list[i].toPixels.apply(corner), lb.toPixels().apply(n.transformPoint(corner)));
    }
}

TEST_F(SceneDrawerTest, DrawsInTreeOrderAndLeavesOutInactiveSubtrees) {
    Node& a = engine.createRoot("A");
    image(a, {1, 0, 0, 1});
    Node& hidden = a.addChild("Hidden");
    image(hidden, {0, 1, 0, 1});
    image(hidden.addChild("UnderHidden"), {0, 1, 1, 1});
    hidden.setActive(false);
    Node& b = a.addChild("B");
    image(b, {0, 0, 1, 1});
    Node& c = engine.createRoot("C");
    image(c, {1, 1, 0, 1});
    image(c.addChild("Disabled")).setEnabled(false);
    image(c.addChild("Plain"));  // nodes without a graphic draw nothing
    // child(1) is Plain. Its image is destroyed with no step before the next frame, so a destroyed
    // graphic must drop out at once.
    c.child(1)->getComponent<Image>()->destroy();

    auto colours = [&] {
        std::vector<Color> out;
        for (const auto& item : frame())
            out.push_back(item.color);
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}}));
    b.setAsFirstSibling();
    hidden.setActive(true);
    EXPECT_EQ(colours(),
              (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}}));
}

TEST_F(SceneDrawerTest, GroupAlphasMultiplyDownTheTree) {
    Node& root = engine.createRoot("Root");
    root.addComponent<CanvasGroup>().setAlpha(0.5f);
    Node& inner = root.addChild("Inner");
    inner.addComponent<CanvasGroup>().setAlpha(0.5f);
    image(inner, {1, 1, 1, 0.8f});
    Node& text = inner.addChild("Label");
    text.addComponent<Text>("Hi").setColor({1, 1, 1, 1});
    Node& faded = root.addChild("Faded");
    // At zero alpha neither the image nor anything below it becomes an item, which leaves 3 of the
    // 5 graphics.
    faded.addComponent<CanvasGroup>().setAlpha(0);
    image(faded);
    image(faded.addChild("UnderFaded"));
    Node& off = root.addChild("GroupOff");
    off.addComponent<CanvasGroup>().setAlpha(0.1f);
    off.getComponent<CanvasGroup>()->setEnabled(false);
    image(off);

    const DrawList list = frame();
    ASSERT_EQ(list.size(), 3u);
    // Inner's image: 0.5 x 0.5 x 0.8 = 0.2. The label, opaque itself: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
    EXPECT_EQ(list[1].kind, DrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(list[2].color.a, 0.5f);  // a disabled group fades nothing
}

TEST_F(SceneDrawerTest, ImagesDrawTheirPictureOrACardFaceOrAPlainRectangle) {
    table::CardFacePainter::install();
    Node& root = engine.createRoot("Root");
    const auto atlas = pixels(200, 100);
    // On a 200 x 100 atlas the rect from (50, 20), 100 x 40 in size, gives u from 50/200 = 0.25 to
    // 150/200 = 0.75 and v from 20/100 = 0.2 to 60/100 = 0.6.
    Sprite chip{"Chips/100", atlas, {50, 20, 100, 40}, {0.5f, 0.5f}};
    image(root.addChild("Picture"), {1, 0.5f, 0.5f, 1}).setSprite(chip);
    image(root.addChild("Whole")).setSprite(Sprite::wholeTexture("Bg", atlas));
    image(root.addChild("Card")).setSprite(Sprite{"RummyHandCards/10h", nullptr, {}, {}});
    // A texture with no pixels counts the same as no texture: the card's name decides, and the
    // face is painted.
    image(root.addChild("Joker")).setSprite(Sprite{"j", std::make_shared<Texture>(), {}, {}});
    // No art and not a card name either: what remains is a plain rectangle in the image's colour.
    image(root.addChild("NoArt"), {0, 0.5f, 0, 1}).setSprite(Sprite{"Lobby/Banner", nullptr, {}, {}});
    image(root.addChild("NoSprite"), {0.2f, 0.2f, 0.2f, 1});
    image(root.addChild("Clear"), Color::clear());

    const DrawList list = frame();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].kind, DrawItem::Kind::Picture);
    EXPECT_EQ(list[0].picture, atlas);
    expectNear(list[0].uvMin, {0.25f, 0.2f});
    expectNear(list[0].uvMax, {0.75f, 0.6f});
    EXPECT_EQ(list[0].color, (Color{1, 0.5f, 0.5f, 1}));
    expectNear(list[1].uvMin, {0, 0});
    expectNear(list[1].uvMax, {1, 1});
    EXPECT_EQ(list[2].kind, DrawItem::Kind::Painted);
    EXPECT_EQ(list[2].text, "RummyHandCards/10h");
    EXPECT_EQ(list[3].kind, DrawItem::Kind::Painted);
    EXPECT_EQ(list[3].text, "j");
    EXPECT_EQ(list[4].kind, DrawItem::Kind::Fill);
    EXPECT_EQ(list[4].color, (Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(list[5].kind, DrawItem::Kind::Fill);
}

TEST_F(SceneDrawerTest, ParticlesDrawAsFadedSquaresOrTheirPictureInTheirNodesSpaceBetweenItAndItsChildren) {
    Node& root = engine.createRoot("Root");
    root.addComponent<CanvasGroup>().setAlpha(0.5f);
    Node& seat = root.addChild("Seat");
    seat.setLocalPosition({200, -100, 0});
    seat.setLocalScale({2, 2, 1});
    image(seat, {0, 0, 1, 1});
    auto& effect = seat.addComponent<ParticleEffect>();
    ParticleLook look;
    // 30 a second over 12 frames of 1/60 s, or 0.2 s, makes 6 particles. Equal start and end
    // values keep size and colour the same at any age.
    look.rate = 30;
    look.sizeStart = look.sizeEnd = 8;
    look.colourStart = look.colourEnd = {1, 0.8f, 0.2f, 1};
    look.gravity = 0;
    effect.setLook(look);
    image(seat.addChild("Child"), {0, 1, 0, 1});
    for (int i = 0; i < 12; ++i)
        engine.step(1.0f / 60);
    // A reference to the live particles. No step runs after this, so both frames below see the
    // same positions.
    const auto& particles = effect.system().particles();
    ASSERT_EQ(particles.size(), 6u);

    const DrawList list = frame();
    ASSERT_EQ(list.size(), 2 + particles.size());
    EXPECT_EQ(list.front().color, (Color{0, 0, 1, 0.5f})) << "the seat's own picture first";
    EXPECT_EQ(list.back().color, (Color{0, 1, 0, 0.5f})) << "its children last";
    // Built by hand from the seat's position and scale rather than taken from the node, so it
    // checks the node's transform independently.
    const Affine2 seatToPixels = lb.toPixels() * Affine2::trs({200, -100}, 0, {2, 2});
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const DrawItem& it = list[1 + i];
        EXPECT_EQ(it.kind, DrawItem::Kind::Fill);
        EXPECT_EQ(it.color, (Color{1, 0.8f, 0.2f, 0.5f}));
        // An 8 by 8 square round the particle, turned to pixels as the seat is.
        const Vec2 p = particles[i].position;
        // Half of 8 is 4 in the seat's units; the seat's scale of 2 and the letterbox's 2 turn the
        // square into 32 pixels a side.
        expectNear(it.min, {p.x - 4, p.y - 4});
        expectNear(it.max, {p.x + 4, p.y + 4});
        expectNear(it.toPixels.apply(p), seatToPixels.apply(p));
    }
    // With a picture each particle shows it, whole, tinted by its colour, in the same square.
    const Sprite spark = Sprite::wholeTexture("Spark", pixels(16, 16));
    effect.setSprite(spark);
    const DrawList pictured = frame();
    ASSERT_EQ(pictured.size(), 2 + particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const DrawItem& it = pictured[1 + i];
        EXPECT_EQ(it.kind, DrawItem::Kind::Picture);
        EXPECT_EQ(it.picture, spark.texture);
        expectNear(it.uvMin, {0, 0});
        expectNear(it.uvMax, {1, 1});
        EXPECT_EQ(it.color, (Color{1, 0.8f, 0.2f, 0.5f}));
        expectNear(it.min, {particles[i].position.x - 4, particles[i].position.y - 4});
    }
    effect.setEnabled(false);
    EXPECT_EQ(frame().size(), 2u);
}

TEST_F(SceneDrawerTest, PreservedAspectFitsThePictureInsideTheRect) {
    Node& n = engine.createRoot("Wide");
    n.setSize({300, 100});
    auto& img = image(n);
    img.setSprite(Sprite::wholeTexture("Square", pixels(50, 50)));
    img.setPreserveAspect(true);
    const DrawList list = frame();
    ASSERT_EQ(list.size(), 1u);
    // A 50 x 50 picture could grow by 6 across but only by 2 up, so the smaller factor wins: 100 x
    // 100, centred.
    expectNear(list[0].min, {-50, -50});
    expectNear(list[0].max, {50, 50});
}

TEST_F(SceneDrawerTest, FilledImagesShowOnlyTheirShare) {
    // Origin 0 fills from the left or the bottom, 1 from the right or the top. Rectangles have y
    // up but texture coordinates run down from the top, so the bottom 0.4 of the picture is v from
    // 0.6 to 1.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vec2 min, max, uvMin, uvMax;
    };
    using M = Image::FillMethod;
    // A 200 x 100 rect centred on its pivot, showing a whole picture.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {-100, -50}, {-50, 50}, {0, 0}, {0.25f, 1}},
        {M::Horizontal, 1, 0.25f, {50, -50}, {100, 50}, {0.75f, 0}, {1, 1}},
        {M::Vertical, 0, 0.4f, {-100, -50}, {100, -10}, {0, 0.6f}, {1, 1}},  // from the bottom
        {M::Vertical, 1, 0.4f, {-100, 10}, {100, 50}, {0, 0}, {1, 0.4f}},    // from the top
        {M::Radial360, 0, 1.0f, {-100, -50}, {100, 50}, {0, 0}, {1, 1}},     // full: a plain rect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        Node& n = engine.createRoot("Bar");
        n.setSize({200, 100});
        auto& img = image(n);
        img.setSprite(Sprite::wholeTexture("Bar", pixels(4, 4)));
        img.setType(Image::Type::Filled);
        img.setFillMethod(c.method);
        img.setFillOrigin(c.origin);
        img.setFillAmount(c.amount);
        const DrawList list = frame();
        // The list already holds what the checks need. The node is destroyed, and a step of no
        // length lets the engine drop it, so that the next case does not find two bars in its
        // frame.
        n.destroy();
        engine.step(0);
        ASSERT_EQ(list.size(), 1u);
        expectNear(list[0].min, c.min);
        expectNear(list[0].max, c.max);
        expectNear(list[0].uvMin, c.uvMin);
        expectNear(list[0].uvMax, c.uvMax);
        EXPECT_TRUE(list[0].fan.empty());
    }
}

TEST_F(SceneDrawerTest, RadialFillSweepsFromItsOriginAndEmptyFillDrawsNothing) {
    Image& img = radialSquare();
    img.setFillOrigin(0);  // top
    img.setFillAmount(0.25f);
    img.setFillClockwise(true);
    DrawList list = frame();
    ASSERT_EQ(list.size(), 1u);
    const auto& fan = list[0].fan;
    ASSERT_GE(fan.size(), 3u);
    expectNear(fan.front(), {0, 0});  // the hub
    expectNear(fan[1], {0, 50});      // starts at the top ...
    expectNear(fan.back(), {50, 0});  // ... and a quarter turn clockwise ends at the right
    for (std::size_t i = 1; i < fan.size(); ++i) {
        EXPECT_GE(fan[i].x, -0.01f);  // never strays into the left half
        EXPECT_GE(fan[i].y, -0.01f);
    }
    img.setFillClockwise(false);
    // fan refers into the list's previous contents and must not be used after this assignment.
    list = frame();
    expectNear(list[0].fan.back(), {-50, 0});
    img.setFillAmount(0);
    EXPECT_TRUE(frame().empty());
}

TEST_F(SceneDrawerTest, RadialFillCoversTheSweptShareOfItsSquareWithAFewTriangles) {
    Image& img = radialSquare();
    // Every eighth of a square's turn takes an eighth of its area, from any origin either way.
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false})
            for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f}) {
                img.setFillOrigin(origin);
                img.setFillClockwise(clockwise);
                img.setFillAmount(amount);
                DrawList list = frame();
                ASSERT_EQ(list.size(), 1u);
                const auto& fan = list[0].fan;
                // The hub, the start, the end, and at most the four corners between.
                EXPECT_LE(fan.size(), 7u) << origin << " " << clockwise << " " << amount;
                float area = 0;
                // Each neighbouring pair of rim points forms a triangle with the hub, and half the
                // cross product is its area. From the top clockwise, 0.125 gives the triangle (0,
                // 0), (0, 50), (50, 50): 1250, an eighth of 10000.
                for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
                    const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
                    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
                }
                EXPECT_NEAR(area, amount * 10000, 1) << origin << " " << clockwise << " " << amount;
            }
}

TEST_F(SceneDrawerTest, TextKeepsItsSizeAlignmentAndWeight) {
    Node& n = engine.createRoot("Label");
    auto& t = n.addComponent<Text>("Coins: 1,200");
    t.setFontSize(30);
    t.setBold(true);
    t.setColor({1, 0.8f, 0, 1});
    const std::pair<Text::Align, std::pair<HAlign, VAlign>> cases[] = {
        {Text::Align::UpperLeft, {HAlign::Left, VAlign::Top}},
        {Text::Align::MiddleCenter, {HAlign::Center, VAlign::Middle}},
        {Text::Align::LowerRight, {HAlign::Right, VAlign::Bottom}},
        {Text::Align::UpperCenter, {HAlign::Center, VAlign::Top}},
        {Text::Align::MiddleLeft, {HAlign::Left, VAlign::Middle}},
        {Text::Align::LowerLeft, {HAlign::Left, VAlign::Bottom}},
    };
    for (const auto& [align, expected] : cases) {
        t.setAlignment(align);
        const DrawList list = frame();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].hAlign, expected.first);
        EXPECT_EQ(list[0].vAlign, expected.second);
        EXPECT_EQ(list[0].text, "Coins: 1,200");
        EXPECT_EQ(list[0].fontSize, 30);
        EXPECT_TRUE(list[0].bold);
        EXPECT_TRUE(list[0].wrap);
    }
    // Empty text yields no item at all rather than an empty one.
    t.setText("");
    EXPECT_TRUE(frame().empty());
}

TEST_F(SceneDrawerTest, ButtonsWithoutArtDrawPlainAndDimWhenLocked) {
    Node& root = engine.createRoot("Root");
    Node& plain = root.addChild("Plain");
    auto& button = plain.addComponent<Button>();
    Node& art = root.addChild("WithImage");
    // A locked button passes its shade to the image on the same node.
    art.addComponent<Button>().setInteractable(false);
    image(art, {1, 1, 1, 1});

    DrawList list = frame();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color, SceneDrawer::kPlainButton);
    // The shade multiplies red, green and blue and leaves alpha at 1.
    const float dim = SceneDrawer::kDisabledShade;
    EXPECT_EQ(list[1].color, (Color{dim, dim, dim, 1}));
    button.setInteractable(false);
    list = frame();
    EXPECT_FLOAT_EQ(list[0].color.r, SceneDrawer::kPlainButton.r * dim);
    // A button that waits unchanged keeps its colours while locked.
    button.setDisabledTint(Color::white());
    // White multiplies by 1, so both buttons stay locked yet show their full colours.
    art.getComponent<Button>()->setDisabledTint(Color::white());
    list = frame();
    EXPECT_EQ(list[0].color, SceneDrawer::kPlainButton);
    EXPECT_EQ(list[1].color, Color::white());
}

TEST_F(SceneDrawerTest, ScrollListsClipTheirContentToTheViewport) {
    // With a one-to-one window and no bars, design point (x, y) is pixel (640 + x, 360 - y), and
    // the clip boxes can be read straight off.
    lb = Letterbox::fit({1280, 720}, 1280, 720);
    Node& root = engine.createRoot("Root");
    Node& view = root.addChild("View");
    view.setSize({200, 100});
    view.setLocalPosition({100, 0, 0});
    view.addComponent<ScrollList>();
    Node& content = view.addChild("Content");
    content.setSize({200, 400});
    image(content);
    Node& inner = content.addChild("Inner");
    inner.setSize({100, 100});
    inner.addComponent<ScrollList>();
    image(inner.addChild("Row"));
    image(root.addChild("Outside"));

    const DrawList list = frame();
    ASSERT_EQ(list.size(), 3u);
    ASSERT_TRUE(list[0].clipped);
    // The view covers 640 to 840 across and 310 to 410 down, while the content is 400 high, so it
    // must be cut.
    expectNear(list[0].clipMin, {640 + 100 - 100, 360 - 50});
    expectNear(list[0].clipMax, {640 + 100 + 100, 360 + 50});
    ASSERT_TRUE(list[1].clipped);  // the inner viewport, cut to the outer one
    expectNear(list[1].clipMin, {640 + 100 - 50, 360 - 50});
    expectNear(list[1].clipMax, {640 + 100 + 50, 360 + 50});
    // The clip ends with the view's subtree and does not reach its sibling.
    EXPECT_FALSE(list[2].clipped);
}
