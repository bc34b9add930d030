#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "store/StoreTemplates.h"
#include "store/promotions/PromotionRoles.h"
#include "store/promotions/RateUsScript.h"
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

// Separate runs of a colour along the row, wider than 20 pixels.
int places(const engine::Texture& t, Rgb colour, int y) {
    int count = 0, start = -1;
    for (int x = 0; x <= t.width; ++x) {
        const bool in = x < t.width && near(at(t, x, y), colour);
        if (in && start < 0)
            start = x;
        if (!in && start >= 0) {
            count += x - start > 20;
            start = -1;
        }
    }
    return count;
}

// The first row where the colour shows at all.
int firstRow(const engine::Texture& t, Rgb colour) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (near(at(t, x, y), colour))
                return y;
    return -1;
}

class RateUsScreenshot : public shell::ShellFixture {
  protected:
    void TearDown() override {
        shell::LobbyPopupRoles::install(nullptr);
        ShellFixture::TearDown();
    }
};

}  // namespace

// A player who taps the third star sees three lit stars followed by two unlit ones.
TEST_F(RateUsScreenshot, TheChosenRatingLightsThatManyStarsFromTheLeft) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    store::StoreTemplates::registerAll(assets.templates());
    loadStartupBundles();
    store::PromotionRoles::installAll();
    shell::LobbyPopupRoles::instance().showRateUs();
    auto* popup = dynamic_cast<store::RateUsScript*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::RateUsScript::CLASSNAME));
    ASSERT_NE(popup, nullptr);
    step(60);  // past the opening animation
    popup->rowButtonClicked(3);

    auto window = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    engine::sdl::SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const engine::Texture& shot = *px;
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = engine::ImageCodec::encodePng(shot))
            std::ofstream(std::filesystem::path(folder) / "rateus.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));

    constexpr Rgb kLit{250, 204, 41}, kUnlit{89, 94, 107};
    const int top = firstRow(shot, kLit);
    ASSERT_GE(top, 0) << "no lit star";
    const int y = top + 10;
    EXPECT_EQ(places(shot, kLit, y), 3);
    EXPECT_EQ(places(shot, kUnlit, y), 2);
    int lastLit = 0, firstUnlit = shot.width;
    for (int x = 0; x < shot.width; ++x) {
        if (near(at(shot, x, y), kLit))
            lastLit = x;
        if (near(at(shot, x, y), kUnlit))
            firstUnlit = std::min(firstUnlit, x);
    }
    EXPECT_LT(lastLit, firstUnlit) << "the lit stars come first";
}
