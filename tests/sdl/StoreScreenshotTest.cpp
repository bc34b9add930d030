#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "store/StoreSceneViews.h"
#include "store/StoreTemplates.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using Rgb = std::array<int, 3>;

Rgb at(const engine::Texture& t, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
}

bool near(Rgb c, Rgb want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 10;
}

// The separate places of a colour across the rows y0 to y1: runs wider than 20 pixels of the
// columns where it shows, so text drawn over a button does not split it.
int places(const engine::Texture& t, Rgb colour, int y0, int y1) {
    int count = 0, start = -1;
    for (int x = 0; x <= t.width; ++x) {
        bool in = false;
        for (int y = y0; x < t.width && y < y1 && !in; ++y)
            in = near(at(t, x, y), colour);
        if (in && start < 0)
            start = x;
        if (!in && start >= 0) {
            count += x - start > 20;
            start = -1;
        }
    }
    return count;
}

// The first and last row where the colour fills more than `pixels` of the row.
std::pair<int, int> band(const engine::Texture& t, Rgb colour, int pixels) {
    int first = -1, last = -1;
    for (int y = 0; y < t.height; ++y) {
        int n = 0;
        for (int x = 0; x < t.width; ++x)
            n += near(at(t, x, y), colour);
        if (n > pixels) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last + 1};
}

class StoreScreenshot : public shell::ShellFixture {};

}  // namespace

// A player opening the store sees one card per pack, each with its chips and a green buy
// button carrying the price, and the offer badge only on the pack that has an offer.
TEST_F(StoreScreenshot, ShowsTheCatalogueAsCardsWithChipsPriceAndOffer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    store::StoreTemplates::registerAll(assets.templates());
    loadStartupBundles();
    CommonMessage::PaymentShopResponse shop;
    shop.shopDetails.emplace();
    for (int i = 0; i < 3; ++i) {
        CommonMessage::PaymentShopDetails pack;
        pack.productId = 5 + i;
        pack.gameId = 2;
        pack.chips = 10000 * (i + 1);
        pack.price = 99.0f * static_cast<float>(i + 1);
        pack.offerType = i == 1 ? 1 : 0;
        shop.shopDetails->push_back(pack);
    }
    store::StoreSceneViews views;
    views.showStore(shop, true);
    ASSERT_TRUE(views.hasStore());

    auto window = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    engine::sdl::SceneRenderer renderer(**window);
    step(60);  // past the opening animation
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const engine::Texture& shot = *px;
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = engine::ImageCodec::encodePng(shot))
            std::ofstream(std::filesystem::path(folder) / "store.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));

    constexpr Rgb kCard{46, 54, 77}, kChip{237, 189, 51}, kBuy{41, 140, 82}, kOffer{204, 51, 56};
    // The row of cards: the band where the card colour fills a good part of the screen.
    const auto [top, bottom] = band(shot, kCard, 300);
    ASSERT_GT(bottom - top, 200) << "no row of cards";
    EXPECT_EQ(places(shot, kCard, top, bottom), 3) << "one card per pack";
    EXPECT_EQ(places(shot, kChip, top, bottom), 3) << "a chip picture on each card";
    EXPECT_EQ(places(shot, kBuy, top, bottom), 3) << "a buy button on each card";
    EXPECT_EQ(places(shot, kOffer, top, bottom), 1) << "the offer badge on the one pack with an offer";
    // The price on the buy buttons: light text inside the green.
    const auto [buyTop, buyBottom] = band(shot, kBuy, 200);
    int light = 0;
    for (int y = buyTop; y < buyBottom; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Rgb c = at(shot, x, y);
            light += c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
    EXPECT_GT(light, 300) << "no price on the buy buttons";
}
