// The rummy table as the running client draws it after a deal: the hand's card views along the
// bottom with the bars under its groups, the deck in the middle (the closed stack, the open
// pile's top card, the cut joker behind the stack) and the chairs where the table puts them.

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyGameController.h"
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/model/RummyHandCardsModel.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/TableScene.h"
#include "table/views/CardFacePainter.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyTableMessages.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/support/QuietWidgetRoles.h"

namespace {

using namespace engine;
using shotpixels::at;
using shotpixels::Rgb;
constexpr int64_t kMe = 77, kA = 11, kB = 22;

bool ink(Rgb c) {
    return c[0] > 160 && c[1] > 160 && c[2] > 160;
}

// A card's back: a dark red.
bool back(Rgb c) {
    return c[0] > 120 && c[0] < 190 && c[1] < 60 && c[2] < 60;
}

// The bars under the groups: green under a meld, yellow under loose cards in a second group.
bool green(Rgb c) {
    return c[1] > 140 && c[0] < 90 && c[2] < 110;
}
bool yellow(Rgb c) {
    return c[0] > 200 && c[1] > 160 && c[2] < 90;
}
// The winner's stars.
bool gold(Rgb c) {
    return c[0] > 220 && c[1] > 170 && c[1] < 230 && c[2] < 80;
}

// The declaration hint's pale bubble, and the dark letters on it.
bool cream(Rgb c) {
    return c[0] > 225 && c[1] > 225 && c[2] > 190;
}
bool letter(Rgb c) {
    return c[0] < 90 && c[1] < 90 && c[2] < 90;
}

// Pixels that pass `test` in the box around design point (x, y) on a 1280 x 720 shot.
int countAround(const Texture& t, bool (*test)(Rgb), float x, float y, int halfWidth, int halfHeight) {
    const int cx = 640 + static_cast<int>(x), cy = 360 - static_cast<int>(y);
    int n = 0;
    for (int py = cy - halfHeight; py < cy + halfHeight; ++py)
        for (int px = cx - halfWidth; px < cx + halfWidth; ++px)
            n += test(at(t, px, py));
    return n;
}

// Light pixels in the box.
int inkAround(const Texture& t, float x, float y, int halfWidth, int halfHeight) {
    return countAround(t, ink, x, y, halfWidth, halfHeight);
}

RummyMessage::TableSeat seat(int32_t id, int64_t player, const std::string& name) {
    RummyMessage::TableSeat s = rummy::msg::seat(id, player);
    s.player->loginID = name;
    return s;
}

}  // namespace

TEST(RummyTableScreenshot, DrawsTheHandTheDeckAndTheChairsWhereTheTablePutsThem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    testing_support::QuietWidgetRoles::install();
    // The card faces as the client paints them, whichever table's shot ran before in this process.
    table::CardFacePainter::install();
    shell::LocalStorageUtility::attach(nullptr);
    shell::LocalStorageUtility::storeLocally("tableType", int32_t{1});
    shell::GameData::instance().clearAllSocketMessages();
    shell::UserData::instance().playerID = kMe;
    ManualClock clock;
    Engine engine(clock);
    // The card the hand is measured on, as the rummy module makes it.
    rummy::RummyGameData::Instance().makeCardView = [&engine]() -> Node* {
        Node& holder = engine.createRoot("RummyCardMeasure");
        holder.setActive(false);
        return &table::CardView::create(holder, "RummyCardView").node();
    };
    table::TableScene::build<rummy::RummyGameController>(engine, "RummyGameController");
    engine.step(1.0f / 60);
    rummy::RummyGameController* controller = rummy::RummyGameController::Instance();
    ASSERT_TRUE(controller && controller->table());
    rummy::RummyTable& table = *controller->table();

    RummyMessage::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(seat(0, kA, "Asha"));
    seats.seats->push_back(seat(2, kMe, "Guest"));
    seats.seats->push_back(seat(4, kB, "Ravi"));
    table.seating().onTableSeats(seats, true);
    RummyMessage::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kMe, kB, kA};
    table.seating().onPlayerSeq(order);
    RummyMessage::GameSetup deal;
    deal.playerHandCard.emplace();
    deal.playerHandCard->push_back(std::vector<std::optional<std::string>>{"1s", "2s", "3s"});
    deal.playerHandCard->push_back(std::vector<std::optional<std::string>>{"7h", "9d", "kc"});
    deal.jokerCard = "5d";
    deal.openDeck = std::vector<std::optional<std::string>>{"9c"};
    deal.closedDeckSize = 90;
    deal.recon = true;
    table.seating().setupGame(deal);
    RummyMessage::GamePlayNotif turn;
    turn.notifType = 1;
    turn.playingUser = kMe;
    turn.timeLeft = turn.playTimeout = 30000;
    table.turns().onGamePlayNotif(turn);
    // The drop panel slides in over half a second.
    for (int frame = 0; frame < 36; ++frame)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "rummy-table");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // Six cards fanned over the hand's width on the hand line, face up, with room between them.
    const float line = static_cast<float>(rummy::RummyGameData::CARD_START_Y);
    const float left = rummy::RummyGameData::CARD_START_X;
    const float gap = rummy::RummyHandCardsModel::Instance().getCardGap();
    ASSERT_GT(gap, 100);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(inkAround(shot, left + gap * i, line, 30, 40), 1000) << "card " << i;
    EXPECT_EQ(inkAround(shot, left + gap * 0.5f, line, 10, 40), 0) << "between the first two cards";
    // A bar along the bottom edge under each group: green under the sequence, yellow under the
    // loose cards of the second group, from the screen's left edge to its right.
    const float bar = static_cast<float>(shell::GameData::BOTTOM_END) + 10;
    EXPECT_GT(countAround(shot, green, -630, bar, 8, 6), 150) << "the first bar at the left edge";
    EXPECT_GT(countAround(shot, green, left + gap * 0.5f, bar, 20, 6), 400) << "green under the sequence";
    EXPECT_GT(countAround(shot, yellow, left + gap * 3.5f, bar, 20, 6), 400)
        << "yellow under the loose cards";
    EXPECT_GT(countAround(shot, yellow, 630, bar, 8, 6), 150) << "the last bar at the right edge";
    EXPECT_EQ(countAround(shot, green, left + gap * 0.5f, bar + 30, 20, 6), 0) << "the bars stay low";
    // The deck: the closed stack left of the middle shows its back, the open pile's top card right
    // of it its face, and the joker lies across behind the stack, showing left of it.
    const rummy::RummyGameData& data = rummy::RummyGameData::Instance();
    EXPECT_GT(countAround(shot, back, data.closedDeckPosition.x, data.closedDeckPosition.y, 40, 55), 7000)
        << "the closed stack";
    EXPECT_EQ(inkAround(shot, data.closedDeckPosition.x, data.closedDeckPosition.y, 40, 55), 0)
        << "the closed stack shows no face";
    // (A face's pips and indices are dark.)
    EXPECT_GT(inkAround(shot, data.openDeckPosition.x, data.openDeckPosition.y, 40, 55), 6500)
        << "the open pile's top card";
    EXPECT_GT(inkAround(shot, data.jokerCardPosition.x - 30, data.jokerCardPosition.y, 20, 40), 2500)
        << "the joker beside the stack";
    EXPECT_EQ(inkAround(shot, data.jokerCardPosition.x - 30, data.jokerCardPosition.y + 60, 20, 10), 0)
        << "the joker lies across";
    // The player in the bottom chair, the others anticlockwise in the order of play (right low,
    // right high), the empty chairs (left high, left low) not drawn: each seat shows its name under
    // its picture.
    const auto& chairs = rummy::RummyPlayerProfiles::PLAYER_POSITION;
    auto nameInk = [&](int chair) { return inkAround(shot, chairs[chair].x, chairs[chair].y - 75, 50, 10); };
    // A picture, or the neutral square standing for one: anything but the green cloth.
    auto pictureInk = [&](int chair) {
        return countAround(
            shot, [](Rgb c) { return !(c[1] > c[0] + 40 && c[1] > c[2] + 20); }, chairs[chair].x,
            chairs[chair].y, 60, 60);
    };
    EXPECT_GT(nameInk(0), 40) << "the player's chair";
    EXPECT_GT(nameInk(1), 40) << "chair 1, the next in the order of play";
    EXPECT_GT(nameInk(2), 40) << "chair 2";
    EXPECT_EQ(nameInk(3), 0) << "chair 3 is empty";
    EXPECT_EQ(nameInk(4), 0) << "chair 4 is empty";
    EXPECT_GT(pictureInk(1), 10000) << "a seated chair's picture";
    EXPECT_EQ(pictureInk(4), 0) << "no picture on an empty chair";
    // On the player's turn before the pick the drop panel stands at the right edge, its Drop
    // label inside it, and no other button is out.
    EXPECT_GT(inkAround(shot, 640 - 8 - 85, -117, 50, 14), 40) << "the Drop button";
    EXPECT_EQ(inkAround(shot, 640 - 8 - 75, -50, 60, 20), 0) << "no Group or Discard button";
    // The player's first turn: the light bubble above the deck asks for a pick, and the decks
    // glow: a light rim shows round the closed stack.
    EXPECT_GT(inkAround(shot, 0, 235, 150, 15), 5000) << "the pick hint's bubble";
    EXPECT_GT(inkAround(shot, data.closedDeckPosition.x - 49, data.closedDeckPosition.y, 3, 50), 300)
        << "the glow round the closed deck";

    // The player drops: a dark veil covers the hand and offers another table.
    RummyMessage::GamePlayNotif drop = turn;
    drop.notifType = 2;
    table.turns().onGamePlayNotif(drop);
    engine.step(1.0f / 60);
    auto dropped = shotpixels::shoot(engine, "rummy-table-dropped");
    ASSERT_TRUE(dropped.ok()) << dropped.error();
    EXPECT_LT(inkAround(*dropped, left, line, 30, 40), 100) << "the first card under the veil";
    const float button = static_cast<float>(shell::GameData::BOTTOM_END) + 95 - 25;
    EXPECT_GT(inkAround(*dropped, 0, button, 100, 20), 40) << "the switch button's label";

    // Ravi in chair 1 wins: gold stars shine above his picture, none above the others.
    Node* holder = engine.find("RummyGameController/layer2/PlayerProfiles");
    ASSERT_TRUE(holder);
    holder->getComponent<rummy::RummyPlayerProfiles>()->showWinner(1, false);
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);
    auto won = shotpixels::shoot(engine, "rummy-table-winner");
    ASSERT_TRUE(won.ok()) << won.error();
    auto starsAbove = [&](int chair) {
        return countAround(*won, gold, chairs[chair].x, chairs[chair].y + 72, 60, 12);
    };
    EXPECT_GT(starsAbove(1), 150) << "the winner's stars";
    EXPECT_EQ(starsAbove(2), 0) << "no stars on chair 2";
    EXPECT_EQ(starsAbove(0), 0) << "no stars on the player's chair";

    // The player's invalid declaration: the hint in its bubble beside the player's chair.
    RummyMessage::GamePlayNotif wrong = turn;
    wrong.notifType = 11;
    table.turns().onGamePlayNotif(wrong);
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);
    auto hinted = shotpixels::shoot(engine, "rummy-table-hint");
    ASSERT_TRUE(hinted.ok()) << hinted.error();
    const float hintX = chairs[0].x + 220, hintY = chairs[0].y + 10;
    EXPECT_GT(countAround(*hinted, cream, hintX, hintY, 145, 34), 6000) << "the bubble";
    EXPECT_GT(countAround(*hinted, letter, hintX, hintY, 140, 32), 150) << "its words";
    rummy::RummyGameData::Instance().makeCardView = nullptr;
    shell::ControllerServices::instance().reset();
    shell::GameData::instance().clearAllSocketMessages();
}
