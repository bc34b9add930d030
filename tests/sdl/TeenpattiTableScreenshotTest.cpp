#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "games/teenpatti/views/StandInTableViews.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::at;
using shotpixels::Rgb;

int count(const Texture& t, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(at(t, x, y));
    return n;
}
bool felt(Rgb c) {
    return c[1] > 70 && c[1] > c[0] * 3 && c[2] < c[1];
}
bool seatPicture(Rgb c) {
    return c[0] < 40 && c[1] < 40 && c[2] < 45;
}
bool ringFill(Rgb c) {
    return c[2] > 180 && c[1] > 140 && c[0] < 120;
}

}  // namespace

// The teen patti table as a player sees it before the seats get their own art: the felt, a
// picture on each occupied chair with the user's in the middle at the bottom, an empty chair
// showing only felt, and the user's turn ring partly filled.
TEST(TeenpattiTableScreenshot, ShowsTheOccupiedChairsAndTheUsersTurnRing) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    ManualClock clock;
    Engine engine(clock);
    Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
    teenpatti::TeenpattiTableViews views =
        teenpatti::StandInTableViews::build(*root.find("layer1"), *root.find("layer2"));
    for (int chair : {0, 1, 2, 3})
        views.seats[static_cast<std::size_t>(chair)]->setState(teenpatti::PlayerView::PlayerStates::JOINED);
    views.seats[2]->setPlayerName("Guest");
    views.seats[2]->setChips(5000);
    engine.step(1.0f / 60);
    views.seats[2]->setTurn(true, 20);
    for (int i = 0; i < 60 * 5; ++i)
        engine.step(1.0f / 60);

    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const Texture& shot = *px;
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        if (auto png = ImageCodec::encodePng(shot))
            std::ofstream(std::filesystem::path(folder) / "teenpatti_table.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));

    // Design (x, y) is pixel (640 + x, 360 - y). Chairs 0 to 3 are taken, chair 4 is empty.
    struct Chair {
        int x, y;
    };
    const Chair taken[] = {{-480, -40}, {-300, 190}, {300, 190}};
    for (const Chair c : taken)
        EXPECT_GT(count(shot, 640 + c.x - 30, 360 - c.y - 30, 640 + c.x + 30, 360 - c.y + 30, seatPicture),
                  1200)
            << "a seat picture at " << c.x << "," << c.y;
    EXPECT_EQ(count(shot, 1090, 370, 1150, 430, seatPicture), 0) << "the empty chair shows no seat";
    EXPECT_GT(count(shot, 1090, 370, 1150, 430, felt), 3000) << "only felt there";

    // The user's chair (design (0, -170)) carries the ring, a quarter filled after 5 of 20 s.
    const int filled = count(shot, 570, 440, 710, 620, ringFill);
    EXPECT_GT(filled, 117 * 153 / 10) << "the ring shows the part of the turn that is gone";
    EXPECT_LT(filled, 117 * 153 / 2);

    shell::ControllerServices::instance().reset();
}
