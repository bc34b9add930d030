/*
 * Checks when two draw lists would show the same pixels, and which items can be left out because
 * an opaque rectangle later in the list hides them. It works on plain DrawItem values and opens no
 * window. Most cases start from a box, change one property and ask sameOnScreen for the verdict;
 * whole lists go through firstDifference, which gives the index where they part. The covering
 * tests pass a list to dropCovered, which edits it in place, so they look at what is left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/sdl/VisibleList.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// The transform keeps its default, so the corners given here can be read as pixel positions. The
// default colour is opaque, which lets a box act as a cover as well as be covered.
DrawItem box(Vec2 min, Vec2 max, Color c = {0.2f, 0.4f, 0.6f, 1}) {
    DrawItem it;
    it.min = min;
    it.max = max;
    it.color = c;
    return it;
}

// Opaque when its colour is, as the renderer judges a plain fill; every item's pixels its rectangle.
void drop(DrawList& list) {
    // The first callback gives an item's pixels and may answer nothing. The second decides which
    // items can hide others: here a fill with alpha 1, so a panel at 0.7 hides nothing.
    VisibleList::dropCovered(
        list, [](const DrawItem& it) { return std::optional(VisibleList::pixelBox(it)); },
        [](const DrawItem& it) { return it.kind == DrawItem::Kind::Fill && it.color.a >= 1; });
}

}  // namespace

TEST(VisibleList, TwoItemsShowTheSameWhenTheyDifferByLessThanThePixelsShow) {
    const DrawItem base = box({10, 10}, {50, 30});
    struct Case {
        const char* what;
        std::function<void(DrawItem&)> change;
        bool same;
    };
    // The base spans x 10 to 50. Half a pixel puts its edges at 10.5 and 50.5, still pixels 10 and
    // 50. Scaling by 1.001 puts the right edge at 50.05, but 1.03 puts it at 51.5, one pixel
    // further. Red is 0.2 * 255 = 51: adding 0.001 gives about 51.26, the same step, while adding
    // 1/255 gives 52.
    const Case cases[] = {
        {"unchanged", [](DrawItem&) {}, true},
        {"moved a tenth of a pixel", [](DrawItem& it) { it.toPixels.tx = 0.1f; }, true},
        {"moved half a pixel: the same whole pixels", [](DrawItem& it) { it.toPixels.tx = 0.5f; }, true},
        {"moved onto the next whole pixel", [](DrawItem& it) { it.toPixels.tx = 1; }, false},
        {"scaled by a tiny bit", [](DrawItem& it) { it.toPixels.a = 1.001f; }, true},
        {"scaled enough to grow a pixel", [](DrawItem& it) { it.toPixels.a = 1.03f; }, false},
        {"a colour below one step of 255", [](DrawItem& it) { it.color.r += 0.001f; }, true},
        {"a colour one step up", [](DrawItem& it) { it.color.r += 1.0f / 255; }, false},
        {"faded below one step", [](DrawItem& it) { it.color.a = 0.999f; }, true},
        {"another kind", [](DrawItem& it) { it.kind = DrawItem::Kind::Text; }, false},
        {"a fill shown a pixel further",
         [](DrawItem& it) {
             // The box is 40 wide, so one more pixel goes with 1/40 more texture. The part both
             // items share keeps its texture scale, and only the added column tells them apart.
             it.max.x += 1;
             it.uvMax.x = 1.0f + 1.0f / 40;
         },
         false},
        {"texture coordinates shifted below a pixel", [](DrawItem& it) { it.uvMin.x = 0.001f; }, true},
        {"clipped", [](DrawItem& it) { it.clipped = true; }, false},
        // Turned, its edges fall on other pixels with every fraction it moves.
        {"turned",
         [](DrawItem& it) {
             it.toPixels = Affine2::trs({0, 0}, 10, {1, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy, so no change carries over into the next one.
        DrawItem changed = base;
        c.change(changed);
        EXPECT_EQ(VisibleList::sameOnScreen(base, changed), c.same);
    }
    // Turned items can still match, but only with the same transform is that shown here. The shift
    // of 0.1 that an upright box may make is already too much.
    DrawItem turned = base;
    turned.toPixels = Affine2::trs({0, 0}, 10, {1, 1});
    DrawItem nudged = turned;
    nudged.toPixels.tx = 0.1f;
    EXPECT_TRUE(VisibleList::sameOnScreen(turned, turned));
    EXPECT_FALSE(VisibleList::sameOnScreen(turned, nudged)) << "a turned item moved a tenth of a pixel";
}

TEST(VisibleList, TextChangesWhenItsFontOrWrapWidthLandsOnAnotherWholePixel) {
    DrawItem text = box({0, 0}, {100, 20});
    text.kind = DrawItem::Kind::Text;
    text.text = "Table 2041";
    text.fontSize = 20;
    text.wrap = true;
    DrawItem smaller = text;
    // Corners within a fifth of a pixel, but the text would now wrap at 99 pixels, not 100.
    smaller.toPixels = Affine2::trs({0, 0}, 0, {0.998f, 0.998f});
    EXPECT_FALSE(VisibleList::sameOnScreen(text, smaller));
    // The block is placed round its rendered size, unknown here: any other fraction may move it.
    smaller.toPixels = Affine2::trs({0, 0}, 0, {1.001f, 1.001f});
    // The whole values agree here: a wrap width of 100.1 is cut to 100 and a font size of 20.02 to
    // 20. The changed fraction alone must make the items differ.
    EXPECT_FALSE(VisibleList::sameOnScreen(text, smaller));
    // The transform goes back first, so that the changed digit is all that separates the two texts
    // below.
    smaller.toPixels = text.toPixels;
    EXPECT_TRUE(VisibleList::sameOnScreen(text, smaller));
    smaller.text = "Table 2042";
    EXPECT_FALSE(VisibleList::sameOnScreen(text, smaller));
}

TEST(VisibleList, TheFirstDifferenceIsWhereTheListsPartOrWhereTheShorterEnds) {
    const DrawList a{box({0, 0}, {10, 10}), box({10, 0}, {20, 10}), box({20, 0}, {30, 10})};
    DrawList b = a;
    // An answer equal to the limit means that no difference was found before it; here all three
    // pairs match.
    EXPECT_EQ(VisibleList::firstDifference(a, b, a.size()), 3u);
    EXPECT_TRUE(VisibleList::sameOnScreen(a, b));
    b[1].toPixels.tx = 0.1f;
    EXPECT_TRUE(VisibleList::sameOnScreen(a, b));
    b[1].toPixels.tx = 3;
    EXPECT_EQ(VisibleList::firstDifference(a, b, a.size()), 1u);
    EXPECT_EQ(VisibleList::firstDifference(a, b, 1), 1u) << "no further than asked";
    b = a;
    b.pop_back();
    // Both remaining pairs match, so the answer is 2, the length of the shorter list, although the
    // limit is 3.
    EXPECT_EQ(VisibleList::firstDifference(a, b, a.size()), 2u);
    EXPECT_FALSE(VisibleList::sameOnScreen(a, b));
}

TEST(VisibleList, WhatAnOpaqueRectangleLaterInTheListHidesIsLeftOut) {
    const Color panel{0.1f, 0.1f, 0.1f, 1};
    struct Case {
        const char* what;
        DrawItem under;
        DrawItem cover;
        bool dropped;
    };
    DrawItem turnedUnder = box({-20, -20}, {20, 20});
    // The corners of this 40 by 40 square lie about 28.3 from its centre. Turned by 45 it spans
    // roughly 172 to 228 across and 122 to 178 down, well within the cover.
    turnedUnder.toPixels = Affine2::trs({200, 150}, 45, {1, 1});
    DrawItem clippedCover = box({0, 0}, {400, 300}, panel);
    clippedCover.clipped = true;
    clippedCover.clipMin = {0, 0};
    clippedCover.clipMax = {100, 100};
    const Case cases[] = {
        {"well inside", box({100, 100}, {200, 150}), box({0, 0}, {400, 300}, panel), true},
        {"less than a pixel from the edge", box({0.5f, 0.5f}, {200, 150}), box({0, 0}, {400, 300}, panel),
         false},
        {"sticking out", box({350, 100}, {450, 150}), box({0, 0}, {400, 300}, panel), false},
        {"under a see-through panel", box({100, 100}, {200, 150}), box({0, 0}, {400, 300}, {0, 0, 0, 0.7f}),
         false},
        {"turned, its corners inside", turnedUnder, box({0, 0}, {400, 300}, panel), true},
        {"outside the cover's clip", box({150, 150}, {200, 200}), clippedCover, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The felt is larger than the cover, so it stays in every case. Three items go in, and two
        // come out only if the middle one is hidden.
        DrawList list{box({0, 0}, {1280, 720}, {0, 0.3f, 0.2f, 1}), c.under, c.cover};
        drop(list);
        EXPECT_EQ(list.size(), c.dropped ? 2u : 3u) << "the felt under all stays";
        EXPECT_TRUE(VisibleList::sameOnScreen(list.back(), c.cover)) << "the cover itself stays";
    }
    // An item drawn after the cover shows on it.
    DrawList list{box({100, 100}, {200, 150}), box({0, 0}, {400, 300}, panel), box({100, 100}, {200, 150})};
    // The first and last items are identical, so only their place in the list decides: the one
    // before the cover goes, the one after it stays.
    drop(list);
    EXPECT_EQ(list.size(), 2u);
    // An item whose pixels cannot be told is kept.
    list = {box({100, 100}, {200, 150}), box({0, 0}, {400, 300}, panel)};
    // Every item counts as opaque here, so the missing pixel box is the only thing that keeps the
    // first one.
    VisibleList::dropCovered(
        list, [](const DrawItem&) { return std::optional<VisibleList::Box>(); },
        [](const DrawItem&) { return true; });
    EXPECT_EQ(list.size(), 2u);
}
