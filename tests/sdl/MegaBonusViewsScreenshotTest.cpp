// The mega bonus where the player meets it outside its information popup: the tag on the
// lobby's play button, the counter at the table, and the collect popup.

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/teenpatti/flow/TeenpattiGameController.h"
#include "games/teenpatti/views/TeenpattiSeatView.h"
#include "lobby/LobbyScene.h"
#include "lobby/MainLobbyController.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "store/StoreTemplates.h"
#include "store/megabonus/MegaBonusGotBonus.h"
#include "table/TableScene.h"
#include "table/widgets/MegaBonusViewRole.h"
#include "tests/sdl/PopupShot.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInGameTable.h"

namespace {

using shotpixels::count;
using shotpixels::Rgb;

// Shares no pixel with red below: purple needs a red channel under 170 and blue over 130, red
// needs over 190 and under 80.
bool purple(Rgb c) {
    return c[0] > 110 && c[0] < 170 && c[1] < 70 && c[2] > 130;
}
bool red(Rgb c) {
    return c[0] > 190 && c[1] < 70 && c[2] < 80;
}
// Wide enough to take in the chip colour (237, 189, 51) as well as pure yellow figures.
bool gold(Rgb c) {
    return c[0] > 220 && c[1] > 180 && c[2] < 90;
}
// The limit is on the three differences added up, so being 6 off in each channel passes with 18
// and 7 off in each fails with 21.
bool chipColour(Rgb c) {
    return std::abs(c[0] - 237) + std::abs(c[1] - 189) + std::abs(c[2] - 51) < 20;
}

// The target is fixed at 5 games, so the number left is 5 - played: passing 3 leaves 2. The gid is
// fixed at 2, and a caller testing another game has to overwrite it.
CommonMessage::MegaBonusDetails challenge(const engine::Clock& clock, int32_t played, int64_t timeLeft) {
    CommonMessage::MegaBonusDetails d;
    d.gid = 2;
    d.targetedGCount = 5;
    d.currentGCount = played;
    d.timeLeft = shell::MegaBonusModel::absoluteDeadline(timeLeft, shell::MegaBonusModel::now(clock));
    d.bonusAmount = 25000;
    d.gameType = "Points Rummy";
    // One hour in milliseconds, the same span below which the lobby test expects the red look.
    d.animationTimer = 3600000;
    return d;
}

class MegaBonusViewsScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        shell::GameData::instance().isMegaBonusEnabled = true;
    }
    // The stored messages, the feature switch, the roles and the services are shared by the whole
    // process, so they are put back here or the next test would start with them.
    void TearDown() override {
        shell::GameData::instance().clearAllSocketMessages();
        shell::GameData::instance().isMegaBonusEnabled = false;
        shell::WidgetRoles::reset();
        shell::ControllerServices::instance().reset();
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.step(1.0f / 60);
    }
    // The main lobby with its three tiles; the rummy tile in the middle carries the tag.
    void mainLobby() {
        auto answer = std::make_shared<CommonMessage::XJMainLobbyResponse>();
        answer->mainLobbyItemList = std::vector<int32_t>{1, 2, 3};
        answer->lastbonustime = clock.localMillisSince0001() + 100000;
        shell::GameData::instance().setSocketMessage(answer);
        auto& lobby = lobby::LobbyScene::build<lobby::MainLobbyController>(
            engine, lobby::MainLobbyController::kRootName);
        engine.step(1.0f / 60);
        // std::any gives a value back only as the exact type put in, so the int16_t matters: a
        // bare 2 would be stored as an int.
        lobby.onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(int16_t{2})}});
        // Shows the strip at once instead of waiting for the lobby's own fade; at alpha 0 the
        // tiles and their tag would be missing from the picture.
        lobby.playNowCanvasGroup()->setAlpha(1);
        steps(2);
    }

    // Declared before the engine because the engine is built on it; members are made in this order
    // and destroyed in reverse.
    engine::ManualClock clock;
    engine::Engine engine{clock};
};

}  // namespace

// The tag sits across the foot of the rummy tile only: purple while there is time, red once the
// alert time is reached.
TEST_F(MegaBonusViewsScreenshot, TheLobbyTagMarksTheChallengesTileAndTurnsRedNearTheDeadline) {
    // Three hours left with an alert span of one hour, so the first picture is well inside the
    // purple time.
    shell::GameData::instance().setSocketMessage(challenge(clock, 2, 3 * 3600000));
    mainLobby();
    auto px = shotpixels::shoot(engine, "megabonus-tag");
    ASSERT_TRUE(px.ok()) << px.error();
    // The tiles' feet: design y -200, pixel rows 540 to 580.
    EXPECT_GT(count(*px, 500, 542, 780, 578, purple), 5000) << "the tag on the rummy tile";
    // With tiles 300 wide and gaps of 95, the left tile covers x 95 to 395 and the right one 885
    // to 1185; the boxes stay just inside them.
    EXPECT_LT(count(*px, 100, 542, 390, 578, purple), 100) << "none on the teen patti tile";
    EXPECT_LT(count(*px, 890, 542, 1180, 578, purple), 100) << "none on the poker tile";

    // The clock takes seconds: 10800 - 7201 leaves 3599, one second under the hour.
    clock.advance(2 * 3600 + 1);  // under an hour left: the alert time
    // The deadline is fixed, so moving the clock is enough, but the tag needs frames to notice it
    // before the next picture.
    steps(2);
    auto late = shotpixels::shoot(engine, "megabonus-tag-warning");
    ASSERT_TRUE(late.ok()) << late.error();
    EXPECT_GT(count(*late, 500, 542, 780, 578, red), 5000) << "the warning look";
    // No pixel passes both colour tests, so this shows that the purple was replaced and not just
    // joined by red.
    EXPECT_LT(count(*late, 500, 542, 780, 578, purple), 100);
}

// The counter at the top left of the table: the games left in gold, and Collect once all are
// played; the view of another game's challenge stays away.
TEST_F(MegaBonusViewsScreenshot, TheTableCounterShowsTheGamesLeftAtTheTopLeft) {
    table::MegaBonusViewRole::install();
    auto& table = table::TableScene::build<table::StandInGameTable>(engine, "RummyGameController");
    shell::PopupLayer::create(engine);
    // Must equal the challenge's gid of 2, or the counter counts as another game's and stays away.
    shell::GameData::instance().gameId = 2;
    engine.step(1.0f / 60);
    shell::GameData::instance().setSocketMessage(challenge(clock, 3, 3 * 3600000));
    table.showMegaBonusView();
    steps(2);
    auto px = shotpixels::shoot(engine, "megabonus-counter");
    ASSERT_TRUE(px.ok()) << px.error();
    // Design x -640 + 150 +- 75, y 360 - 165 +- 55: pixels 75 to 225 across, 110 to 220 down.
    EXPECT_GT(count(*px, 75, 110, 225, 220, purple), 6000) << "the counter's body";
    EXPECT_GT(count(*px, 75, 110, 225, 220, gold), 60) << "the number of games left";
    EXPECT_LT(count(*px, 300, 110, 1280, 220, purple), 100) << "one counter only";

    // The stored challenge is unchanged and still has gid 2; only the table's game differs now,
    // and showing again must take away the counter already on screen.
    shell::GameData::instance().gameId = 1;
    table.showMegaBonusView();
    steps(2);
    auto other = shotpixels::shoot(engine, "megabonus-counter-other-game");
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_LT(count(*other, 75, 110, 225, 220, purple), 100) << "a challenge of another game";
}

// Teen patti and poker put the counter where their chairs leave room: drawn whole at the table's
// place, with none of it over a chair's picture or the header's buttons.
template <class Table>
void expectTheCounterClearOfTheChairs(engine::Engine& engine, engine::Clock& clock, const char* root,
                                      int32_t gid, const std::vector<engine::Vec2>& chairs,
                                      const char* shot) {
    // Shared by the tables whose counter place is not known in advance: the place is read from the
    // counter's node, and the picture is then checked around it.
    table::MegaBonusViewRole::install();
    auto& table = table::TableScene::build<Table>(engine, root);
    shell::PopupLayer::create(engine);
    shell::GameData::instance().gameId = gid;
    engine.step(1.0f / 60);
    CommonMessage::MegaBonusDetails details = challenge(clock, 3, 3 * 3600000);
    // challenge() fills in gid 2, which would not match this table's game.
    details.gid = gid;
    shell::GameData::instance().setSocketMessage(details);
    table.showMegaBonusView();
    for (int i = 0; i < 2; ++i)
        engine.step(1.0f / 60);
    auto px = shotpixels::shoot(engine, shot);
    // A failed ASSERT returns from this function only, which is why it must be void; the calling
    // tests do nothing after it.
    ASSERT_TRUE(px.ok()) << px.error();
    ASSERT_TRUE(table.megaBonusView() && table.megaBonusView()->node());
    const engine::Vec3 at = table.megaBonusView()->node()->localPosition();
    // Design points are centred with y up, and the picture is 1280 x 720 at scale 1. A counter at
    // (-490, 195) would be centred on pixel (150, 165).
    const int x = 640 + static_cast<int>(at.x), y = 360 - static_cast<int>(at.y);
    // The box is the counter's full 150 x 110, or 16500 pixels, so 6000 leaves room for the
    // figures and other colours on it.
    EXPECT_GT(count(*px, x - 75, y - 55, x + 75, y + 55, purple), 6000) << "the counter's body";
    EXPECT_GT(count(*px, x - 75, y - 55, x + 75, y + 55, gold), 60) << "the number of games left";
    // Checked apart from the colour, since a counter partly off the left edge could still reach
    // 6000 pixels.
    EXPECT_GE(x - 75, 0) << "on the screen";
    EXPECT_LT(count(*px, 0, 0, 1280, 90, purple), 100) << "below the header";
    for (const engine::Vec2 c : chairs) {
        // Chairs use the same centred axes as the counter; the box reaches 58 pixels each way from
        // the chair's middle.
        const int cx = 640 + static_cast<int>(c.x), cy = 360 - static_cast<int>(c.y);
        EXPECT_LT(count(*px, cx - 58, cy - 58, cx + 58, cy + 58, purple), 100) << "over the chair at " << c.x;
    }
}

TEST_F(MegaBonusViewsScreenshot, TheTeenpattiTablePutsTheCounterClearOfItsChairs) {
    std::vector<engine::Vec2> chairs;
    // The positions come from the seat view itself, so a chair that is moved there is also checked
    // at its new place.
    for (int32_t c = 0; c < 5; ++c)
        chairs.push_back(teenpatti::TeenpattiSeatView::chairPosition(c));
    expectTheCounterClearOfTheChairs<teenpatti::TeenpattiGameController>(
        engine, clock, "TeenpattiGameController", 1, chairs, "megabonus-counter-teenpatti");
}

TEST_F(MegaBonusViewsScreenshot, ThePokerTablePutsTheCounterClearOfItsChairs) {
    std::vector<engine::Vec2> chairs;
    for (int32_t c = 0; c < 5; ++c)
        chairs.push_back(poker::PokerSeatView::chairPosition(c));
    expectTheCounterClearOfTheChairs<poker::PokerGameController>(engine, clock, "PokerGameController", 3,
                                                                 chairs, "megabonus-counter-poker");
}

namespace {

// Needs no lobby or table scene, only the shell with the store's templates and the startup
// bundles.
class MegaBonusCollectScreenshot : public shell::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        store::StoreTemplates::registerAll(assets.templates());
        loadStartupBundles();
    }
};

}  // namespace

// The collect popup: the game's chip over the chips won in yellow, in the middle of the screen.
TEST_F(MegaBonusCollectScreenshot, TheCollectPopupShowsTheChipAndTheChipsWon) {
    // The game and the amount are passed in directly, so no challenge has to be stored first.
    store::MegaBonusGotBonus::showFor(2, 25000);
    const engine::Texture shot = popupshot::shoot(
        engine, [this] { step(60); }, "megabonus-collect.png");
    EXPECT_GT(count(shot, 560, 200, 720, 340, chipColour), 4000) << "the chip above the middle";
    // Stricter than gold above: the chip's green of 189 is under 215, so chip pixels cannot pass
    // for the figures.
    auto yellow = [](Rgb c) { return c[0] > 230 && c[1] > 215 && c[2] < 60; };
    EXPECT_GT(count(shot, 380, 360, 900, 430, yellow), 200) << "the chips won";
}
