// The bet-rummy stake panel on the player's turn, and a deals table's deal view with the declare
// bar, as the running table draws them.

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyGameController.h"
#include "games/rummy/flow/RummyGameEnd.h"
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyTableMessages.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"

namespace {

using namespace engine;
using shotpixels::at;
using shotpixels::Rgb;
constexpr int64_t kMe = 77, kA = 11;

bool ink(Rgb c) {
    return c[0] > 160 && c[1] > 160 && c[2] > 160;
}
// The lit panel's green, and the declare bar's brighter green.
bool panelGreen(Rgb c) {
    // Green stops short of 130 here and starts above 180 for the bar, so a pixel never passes both
    // tests.
    return c[0] < 60 && c[1] > 90 && c[1] < 130 && c[2] > 40 && c[2] < 80;
}
bool barGreen(Rgb c) {
    return c[0] < 90 && c[1] > 180 && c[2] < 110;
}

// Pixels that pass `test` in the box around design point (x, y) on a 1280 x 720 shot.
int countAround(const Texture& t, bool (*test)(Rgb), float x, float y, int halfWidth, int halfHeight) {
    // Design y grows upward and rows grow downward: (-105, 140) becomes pixel (535, 220). The box
    // is twice halfWidth by twice halfHeight.
    const int cx = 640 + static_cast<int>(x), cy = 360 - static_cast<int>(y);
    return shotpixels::count(t, cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight, test);
}

// The table reads its variant from the preferences.
class RummyStakesAndDealsScreenshot : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The reset comes first so that the silent log set next stays in place.
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        shell::GameData::instance().clearAllSocketMessages();
        shell::UserData::instance().playerID = kMe;
        // The callback captures this fixture and outlives SetUp inside a singleton, so TearDown
        // has to clear it before the engine goes.
        rummy::RummyGameData::Instance().makeCardView = [this]() -> Node* {
            Node& holder = engine.createRoot("RummyCardMeasure");
            // An inactive holder keeps the measuring card out of the drawn scene.
            holder.setActive(false);
            return &table::CardView::create(holder, "RummyCardView").node();
        };
        // The scene is built and stepped one frame before the controller is asked for its table; a
        // null table ends SetUp here and GoogleTest then skips the test body.
        table::TableScene::build<rummy::RummyGameController>(engine, "RummyGameController");
        engine.step(1.0f / 60);
        table = rummy::RummyGameController::Instance()->table();
        ASSERT_TRUE(table);
    }
    void TearDown() override {
        rummy::RummyGameData::Instance().makeCardView = nullptr;
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().clearAllSocketMessages();
        shell::PrefsFixture::TearDown();
    }
    // Brings a table up with three messages: table info with the type, then the seats, then the
    // order of play. The player sits in seat 2, the opponent in seat 0, and the player comes first
    // in the order.
    void openTable(int32_t serverTableType) {
        RummyMessage::TableInfo info;
        info.tableID = 500;
        info.maxPlayer = 5;
        info.tableType = serverTableType;
        table->seating().onTableInfo(info);
        RummyMessage::TableSeats seats;
        seats.seats.emplace();
        seats.seats->push_back(rummy::msg::seat(0, kA));
        seats.seats->push_back(rummy::msg::seat(2, kMe));
        table->seating().onTableSeats(seats, true);
        RummyMessage::PlayerSeq order;
        order.playerIdList = std::vector<int64_t>{kMe, kA};
        table->seating().onPlayerSeq(order);
    }
    // Runs whole frames of a sixtieth of a second until the span is covered, so 0.5 gives about 30
    // frames.
    void step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine.step(1.0f / 60);
    }

    // Members are built in this order and destroyed in reverse, so the clock outlives the engine
    // that was given it.
    ManualClock clock;
    Engine engine{clock};
    // Borrowed from the controller, not owned; set only once SetUp has run.
    rummy::RummyTable* table = nullptr;
};

TEST_F(RummyStakesAndDealsScreenshot, OnTheTurnTheStakePanelIsLitWithTheRaiseArrowAndNoLowerArrow) {
    openTable(2);
    // A stake of 10 under a maximum of 40, in steps of 10, leaves room to raise.
    RummyMessage::StakeUpdate stakes;
    stakes.currentStake = 10;
    stakes.maxStake = 40;
    stakes.incrementVal = 10;
    stakes.stakeList.emplace();
    table->stakes().onStakeUpdate(stakes);
    // The turn follows the stakes and repeats the current 10; timeLeft equals playTimeout, so the
    // turn has only just begun.
    RummyMessage::GamePlayNotif turn;
    turn.notifType = 1;
    turn.playingUser = kMe;
    turn.currentStake = 10;
    turn.timeLeft = turn.playTimeout = 30000;
    table->turns().onGamePlayNotif(turn);
    step(0.1f);

    auto px = shotpixels::shoot(engine, "rummy-bet-stakes");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;
    // The panel at the left edge: green once raising is on, the stake's digits on it, the raise
    // arrow white above right, and no lower arrow under it (its caption instead).
    const float x = static_cast<float>(shell::GameData::LEFT_END) + 100, y = -19;
    EXPECT_GT(countAround(shot, panelGreen, x - 60, y - 35, 20, 8), 200) << "the lit panel";
    EXPECT_GT(countAround(shot, ink, x - 25, y, 30, 15), 30) << "the stake";
    // The box holds 40 x 36 = 1440 pixels; a dimmed arrow would lose pixels to ink's threshold and
    // miss the 1000.
    EXPECT_GT(countAround(shot, ink, x + 60, y + 24, 20, 18), 1000) << "the raise arrow at full colour";
    // Same box, two bounds: under 300 light pixels rules out a full arrow, over 10 shows that the
    // caption is there.
    EXPECT_LT(countAround(shot, ink, x + 60, y - 24, 20, 18), 300) << "no lower arrow, only its caption";
    EXPECT_GT(countAround(shot, ink, x + 60, y - 24, 20, 18), 10) << "the raise-bet caption";
}

TEST_F(RummyStakesAndDealsScreenshot, ADealsTableShowsItsDealAndStakeAndTheDeclareBarHalfFull) {
    openTable(4);
    RummyMessage::DealInfo deal;
    deal.currentDeal = 2;
    deal.totalDeals = 3;
    deal.chipsPerPoint = 40;
    deal.recon = true;
    table->gameEnd().onDealInfo(deal);
    // Another player declares with 15000 of 30000 left, so half the bar is due. The step that
    // follows is only 0.05 s, which moves a 420 wide bar by less than a pixel.
    RummyMessage::GamePlayNotif declare;
    declare.notifType = 16;
    declare.playingUser = kA;
    declare.playTimeout = 30000;
    declare.timeLeft = 15000;
    declare.openDeck.emplace();
    table->turns().onGamePlayNotif(declare);
    step(0.05f);

    auto px = shotpixels::shoot(engine, "rummy-deals-declare");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;
    const float left = static_cast<float>(shell::GameData::LEFT_END) + 80;
    EXPECT_GT(countAround(shot, ink, left, 180, 60, 14), 60) << "Deal 2/3";
    EXPECT_GT(countAround(shot, ink, left, 136, 60, 14), 40) << "40/pt";
    // The bar at y 140, half of its 420 filled from the left.
    EXPECT_GT(countAround(shot, barGreen, -105, 140, 95, 7), 2000) << "the left half filled";
    // The bar runs from -210 to 210. The boxes cover -200 to -10 and 10 to 200, so the boundary at
    // the middle falls in neither.
    EXPECT_EQ(countAround(shot, barGreen, 105, 140, 95, 7), 0) << "the right half still empty";
}

}  // namespace

// The table's notice line reads over the chips on the table, which the table lays after it, and
// stays under the player's hand and buttons.
TEST_F(RummyStakesAndDealsScreenshot, TheNoticeLineIsDrawnOverTheTablesChipsAndUnderTheHand) {
    openTable(1);
    RummyMessage::TableState waiting;
    waiting.tableState = static_cast<int32_t>(rummy::RummyGameData::TableStatusValues::REGISTERING);
    table->gameEnd().onTableState(waiting);
    step(0.5f);
    const Node* layer = engine.find("RummyGameController/layer2");
    ASSERT_TRUE(layer);
    const Node* line = layer->find("TableAnnouncementView");
    const Node* chips = layer->find("TableChips");
    ASSERT_TRUE(line && chips);
    EXPECT_TRUE(line->activeInHierarchy());
    // Siblings are drawn in order, so a higher index lies on top: the line must come after the
    // chips and before the hand and the buttons.
    EXPECT_GT(line->siblingIndex(), chips->siblingIndex());
    for (const char* above : {"HandCards", "GamePlayButtons"}) {
        const Node* node = layer->find(above);
        ASSERT_TRUE(node) << above;
        EXPECT_LT(line->siblingIndex(), node->siblingIndex()) << above;
    }
    auto px = shotpixels::shoot(engine, "rummy-notice-line");
    ASSERT_TRUE(px.ok()) << px.error();
    // Light letters on a dark band: a light band would swallow the white text.
    const int light = countAround(*px, ink, 0, 178, 340, 20);
    EXPECT_GT(light, 200) << "the line's letters";
    // The box is 680 x 40 = 27200 pixels, and the limit is a quarter of that, 6800.
    EXPECT_LT(light, 340 * 2 * 20 * 2 / 4) << "the band behind them is dark";
}
