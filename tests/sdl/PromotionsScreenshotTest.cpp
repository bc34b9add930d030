/*
 * Shows three store promotions on the shell fixture and checks each by counting pixels of known
 * flat colours in an offscreen frame. Each test loads the startup bundles, fetches its popup from
 * the prefab instantiator, fills it with data and then calls shot(), which steps past the
 * animation and reads the frame back. Whole-frame counts prove that an icon or button is drawn;
 * the calendar also counts separate places of a colour, to tell one tile from several.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/ReturningBonusInfo.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "shell/assets/PrefabInstantiator.h"
#include "store/StoreTemplates.h"
#include "store/promotions/BonusWindow.h"
#include "store/promotions/ContextualDealPopup.h"
#include "store/promotions/ContextualDealScript.h"
#include "store/promotions/ReturningBonusPopup.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::at;
using shotpixels::Rgb;

// The three channel differences are added up, so a small error in each counts together: off by 3,
// 3 and 5 gives 11 and matches, off by 4, 4 and 4 gives 12 and does not.
bool near(Rgb c, Rgb want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 12;
}
int pixels(const engine::Texture& t, Rgb colour) {
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            n += near(at(t, x, y), colour);
    return n;
}
// Separate places of a colour along the middle band of rows y0 to y1, wider than 20 pixels.
int places(const engine::Texture& t, Rgb colour, int y0, int y1) {
    int count = 0, start = -1;
    // Goes one step past the last column. There the inner loop is skipped and in stays false, so a
    // place that touches the right edge is still closed and counted.
    for (int x = 0; x <= t.width; ++x) {
        bool in = false;
        // One matching pixel in rows y0 to y1 - 1 is enough for the column, so text or a picture
        // over part of the band does not split a tile.
        for (int y = y0; x < t.width && y < y1 && !in; ++y)
            in = near(at(t, x, y), colour);
        if (in && start < 0)
            start = x;
        if (!in && start >= 0) {
            // x is the first column without the colour, so x - start is the width: 100 to 121 is
            // 21 wide and counts, 100 to 120 is 20 and is dropped as a stray edge or detail.
            count += x - start > 20;
            start = -1;
        }
    }
    return count;
}

// These must stay further apart than the tolerance of near, or one part would be counted as
// another. The closest pair, kChip and kGlow, differs by 18 + 28 + 26 = 72 against a limit of 12.
constexpr Rgb kChip{237, 189, 51}, kHammer{140, 158, 204}, kBuy{41, 140, 82}, kBadge{204, 51, 56},
    kTile{51, 71, 128}, kComingLastTile{84, 42, 102}, kGlow{255, 217, 77};

class PromotionsScreenshot : public shell::ShellFixture {
  protected:
    void registerTemplates() override { store::StoreTemplates::registerAll(assets.templates()); }
    engine::Texture shot() {
        auto window = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
        EXPECT_TRUE(window.ok()) << window.error();
        engine::sdl::SceneRenderer renderer(**window);
        // Stepping comes before render, since the frame read back is the one drawn last; a popup
        // caught while still opening could fall short of the pixel counts.
        step(60);  // past the opening animation
        renderer.render(engine);
        auto px = (*window)->readPixels();
        EXPECT_TRUE(px.ok());
        return *px;
    }
    template <class T>
    T* popup(int layerNumber) {
        return shell::PrefabInstantiator::Instance().getLoadedPopup<T>(layerNumber, false);
    }
};

}  // namespace

// A granted daily bonus in the main lobby shows its chips and its hammers side by side.
TEST_F(PromotionsScreenshot, TheBonusWindowShowsTheChipsAndHammersCredited) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    shell::GameData::instance().gameId = 0;
    scene = 3;
    auto* window = popup<store::BonusWindow>(1);
    ASSERT_TRUE(window);
    window->setData(store::BonusWindow::DAILY_BONUS, "", "", "", 5000, 3);
    window->showPopup(0);
    const engine::Texture t = shot();
    EXPECT_GT(pixels(t, kChip), 2000) << "the chip icon";
    EXPECT_GT(pixels(t, kHammer), 1500) << "the hammer icon";
    EXPECT_GT(pixels(t, kBuy), 5000) << "the OK button";
}

// The calendar shows one tile per day, today's glowing and the last day as the gift box.
TEST_F(PromotionsScreenshot, TheReturningBonusShowsOneTilePerDayWithTodayGlowing) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    CommonMessage::ReturningBonusResponse calendar;
    calendar.dayCounter = 3;
    calendar.returningBonusInfo.emplace();
    // With the calendar's counter at 3, days 1 and 2 are past, 3 is today, 4 is an ordinary day to
    // come and 5 is the last.
    for (int32_t d = 1; d <= 5; ++d) {
        CommonMessage::ReturningBonusInfo info;
        info.dayCounter = d;
        info.bonusChips = d * 1000;
        calendar.returningBonusInfo->push_back(info);
    }
    auto* p = popup<store::ReturningBonusPopup>(2);
    ASSERT_TRUE(p);
    p->setData(calendar);
    p->showPopup(0);
    const engine::Texture t = shot();
    // The tiles' middle band: the ordinary tiles (days 3 and 4, not dimmed) and the last day.
    EXPECT_EQ(places(t, kTile, 268, 285), 1) << "today's tile undimmed";
    EXPECT_EQ(places(t, kComingLastTile, 268, 285), 1) << "the last day's gift tile, still to come";
    EXPECT_GT(pixels(t, kGlow), 200) << "today's glow";
}

// A contextual deal at a table shows its chips, the badge and a buy button with the price.
TEST_F(PromotionsScreenshot, TheContextualDealShowsItsBadgeAndBuyButton) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    shell::GameData::instance().gameId = 1;
    scene = 5;
    engine::Node& layer = engine.createRoot("layer2");
    auto& prefabs = shell::PrefabInstantiator::Instance();
    auto* script = prefabs.getLoadedPrefab<store::ContextualDealScript>(&layer, true);
    auto* dealPopup = prefabs.getLoadedPopup<store::ContextualDealPopup>(1, false);
    ASSERT_TRUE(script && dealPopup);
    // The popup is linked before setData, so it is in place when the deal arrives. Unlike the two
    // tests above, this one makes no showPopup call of its own.
    script->popup = dealPopup;
    CommonMessage::DealContextConfig deal;
    deal.chips = 25000;
    deal.price = 99;
    deal.badgeMessage = "20%";
    script->setData(deal);
    const engine::Texture t = shot();
    EXPECT_GT(pixels(t, kBadge), 3000) << "the badge";
    EXPECT_GT(pixels(t, kBuy), 10000) << "the buy button";
    EXPECT_GT(pixels(t, kChip), 2000) << "the chip pictures";
}
