#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/views/PokerCommunityCards.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBets.h"
#include "games/poker/views/PokerTableBoard.h"
#include "games/poker/views/PokerWinBanner.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "table/views/CardFacePainter.h"
#include "table/widgets/WinSparkles.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;

namespace {

using shotpixels::count;
using shotpixels::Rgb;
using States = poker::PokerPlayerView::PlayerStates;

bool light(Rgb c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}
bool cardBack(Rgb c) {
    return c[0] > 130 && c[0] < 190 && c[1] < 50 && c[2] < 60;
}
bool gold(Rgb c) {
    return c[0] > 200 && c[1] > 150 && c[2] < 80;
}
bool green(Rgb c) {
    return c[1] > 110 && c[1] > c[0] + 60 && c[1] > c[2] + 30;
}
// The turn ring's own green.
bool ringFill(Rgb c) {
    return c[1] > 190 && c[0] < 130 && c[2] < 150;
}

// The poker table's middle and chairs on the window backend, as the table builds them.
struct PokerShot {
    PokerShot() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        table::CardFacePainter::install();
        Node& root = table::TableScene::buildRoot(engine, "PokerGameController");
        views = poker::PokerTableBoard::build(*root.find("layer2"), {[](int32_t, int64_t) {}, [](bool) {}});
        board = dynamic_cast<poker::PokerTableBoard*>(views.table);
        engine.step(1.0f / 60);
    }
    ~PokerShot() { shell::ControllerServices::instance().reset(); }
    PokerShot(const PokerShot&) = delete;
    PokerShot& operator=(const PokerShot&) = delete;

    ManualClock clock;
    Engine engine{clock};
    poker::PokerGameController::Views views;
    poker::PokerTableBoard* board = nullptr;
};

}  // namespace

// A hold'em table at the river as a player sees it: five community cards face up in a row, the
// main pot above them and a side pot below, a bet in front of a chair, the player's two cards face up by the
// bottom chair, the other players' card backs, the ring of the player whose turn it is, and the action bar.
TEST(PokerTableScreenshot, ShowsTheRiverThePotsTheHoleCardsAndTheBar) {
    PokerShot table;
    Engine& engine = table.engine;
    auto& views = table.views;
    auto& board = *table.board;

    const int64_t players[5] = {0, 11, 77, 12, 13};
    for (std::size_t c = 1; c < 5; ++c) {
        auto& seat = *dynamic_cast<poker::PokerSeatView*>(views.seats[c]);
        seat.playerID = players[c];
        seat.setPlayerName("P" + std::to_string(players[c]));
        seat.setChip(1000);
        seat.setState(States::BLIND);
    }
    views.seats[2]->showMyCards({"14s", "13h"}, false);
    PokerMessage::DealCards river;
    river.dealType = 1000;
    river.communityCard.emplace(std::vector<std::optional<std::string>>{"10d", "11c", "12h", "2s", "7d"});
    board.showCommunityCards(river);
    board.potHolder()->handlePotUpdate({1200, 300}, true);
    // On the river chair 1 has bet 40.
    board.tableBets()->playPlayerBet(1, 40, 40, 13, false);
    PokerMessage::GamePlayTurn turn;
    turn.fold = turn.call = turn.raise = true;
    turn.callValue = 20;
    turn.betAmounts = std::vector<int64_t>{40, 640, 20};
    turn.time = 15000;
    board.onGamePlayTurn(turn);
    // Chair 3's turn, a third of it gone.
    dynamic_cast<poker::PokerSeatView*>(views.seats[3])->setTurn(true, 15);
    for (int i = 0; i < 60 * 5; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "poker-table");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // Design (x, y) is pixel (640 + x, 360 - y). The community cards lie on y 20 (rows 284 to
    // 396), 100 apart, 84 wide; row 290 runs above their ink.
    const auto cards = shotpixels::runs(shot, 290, light);
    ASSERT_EQ(cards.size(), 5u) << "five community cards face up";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR((cards[i].first + cards[i].second) / 2, 440 + 100 * static_cast<int>(i), 6);
        EXPECT_NEAR(cards[i].second - cards[i].first, 84, 6);
    }

    // The pots' chips: the main pot above the cards (design (-50, 110)), the first side pot
    // below them on the left (design (-270, -65)); no third pot.
    EXPECT_GT(count(shot, 577, 237, 603, 263, gold), 400) << "the main pot";
    EXPECT_GT(count(shot, 357, 412, 383, 438, gold), 400) << "a side pot";
    EXPECT_EQ(count(shot, 797, 412, 823, 438, gold), 0) << "no third side pot";

    // Chair 1's bet lies between the chair and the cards (design (-205, 130)).
    EXPECT_GT(count(shot, 425, 220, 445, 240, gold), 300) << "chair 1's bet";
    EXPECT_EQ(count(shot, 835, 220, 855, 240, gold), 0) << "no bet from chair 3";

    // The player's cards, face up, right of the bottom chair (design (0, -180)): x 105 and 155.
    EXPECT_GT(count(shot, 720, 510, 770, 570, light), 1000) << "the player's first card";
    EXPECT_GT(count(shot, 770, 510, 820, 570, light), 1000) << "the player's second card";
    // Chair 3 (design (300, 170)) holds two backs towards the middle, chair 1 (design (-300, 170)) too.
    // The backs stand apart, so a player sees two cards.
    EXPECT_GT(count(shot, 765, 150, 875, 210, cardBack), 4500) << "chair 3's card backs";
    EXPECT_EQ(count(shot, 819, 150, 821, 210, cardBack), 0) << "a gap between chair 3's cards";
    EXPECT_GT(count(shot, 405, 150, 515, 210, cardBack), 4500) << "chair 1's card backs";
    EXPECT_EQ(count(shot, 100, 180, 240, 330, cardBack), 0) << "the empty chair 0 has no cards";

    // Chair 3's ring closes round its picture; chair 1's, with no turn, does not. Rows from 128 on
    // run below the seats' state texts; the ring's band is about 3,300 pixels all round.
    EXPECT_GT(count(shot, 870, 100, 1010, 250, ringFill), 300) << "chair 3's turn ring";
    EXPECT_EQ(count(shot, 270, 100, 410, 250, ringFill), 0) << "no ring on chair 1";
    // Row 656 runs above the buttons' captions.
    EXPECT_EQ(shotpixels::runs(shot, 656, green).size(), 3u) << "fold, call and raise";
}

namespace {
bool plateRed(Rgb c) {
    return c[0] > 110 && c[0] < 170 && c[1] < 40 && c[2] < 50;
}
}  // namespace

// At the showdown the banner over the middle of the table names the winning hand in gold on a
// red plate, above the raised winning cards; before it starts nothing is drawn there.
TEST(PokerTableScreenshot, ShowsTheWinBannerNamingTheHandAtTheShowdown) {
    PokerShot table;
    Engine& engine = table.engine;
    auto& board = *table.board;
    PokerMessage::DealCards river;
    river.dealType = 1000;
    river.communityCard.emplace(std::vector<std::optional<std::string>>{"14h", "13d", "13s", "11c", "4d"});
    board.showCommunityCards(river);
    board.potHolder()->handlePotUpdate({300}, true);
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);
    // Design (0, 195) is pixel (640, 165); the plate is 250 by 54.
    auto before = shotpixels::shoot(engine);
    ASSERT_TRUE(before.ok()) << before.error();
    EXPECT_EQ(count(*before, 470, 140, 810, 190, plateRed), 0) << "no banner before the showdown";

    PokerMessage::PotWinners winner;
    winner.winnerCardType = 8;
    winner.winnerCardList.emplace();
    winner.winnerCardList->playerHandCard =
        std::vector<std::optional<std::string>>{"14c", "14h", "13d", "13s", "11c"};
    board.performWinAnimation(winner, [] {});
    // Chair 3 (design (300, 170)) has won the pot before: its stars shine under its chips.
    auto& chair3 = *dynamic_cast<poker::PokerSeatView*>(table.views.seats[3]);
    chair3.setState(States::OPENCARDS);
    chair3.ShowWinning_Stars_Vrell(300, {});
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);
    ASSERT_EQ(board.winBanner()->typeText()->text(), "Two Pair");
    auto px = shotpixels::shoot(engine, "poker-win-banner");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;
    EXPECT_GT(count(shot, 470, 140, 810, 190, plateRed), 340 * 50 / 3) << "the banner's plate";
    EXPECT_GT(count(shot, 540, 145, 740, 185, gold), 300) << "the hand's name in gold";
    EXPECT_EQ(count(shot, 300, 140, 460, 190, plateRed), 0) << "the plate ends where it should";
    // An upper chair's stars at design y 14 (rows 331 to 361), under its chips, clear of the header.
    EXPECT_GT(count(shot, 870, 331, 1010, 361, gold), 150) << "chair 3's stars";
    EXPECT_EQ(count(shot, 230, 331, 370, 361, gold), 0) << "no stars on chair 1";
    EXPECT_EQ(count(shot, 870, 0, 1010, 90, gold), 0) << "none in the header";
}

namespace {
// A young spark: pale gold, apart from the white of card faces and the deep gold of chips and stars.
bool spark(Rgb c) {
    return c[0] > 200 && c[1] > 180 && c[2] > 95 && c[2] < 190 && c[0] - c[2] > 60;
}
}  // namespace

// A winner's sparks burst round the seat with the ray, half a second after the stars, and fade
// away as the pot's chips land; the other seats stay clear of them.
TEST(PokerTableScreenshot, AWinnersSparksBurstRoundTheSeatAndFadeAway) {
    PokerShot table;
    Engine& engine = table.engine;
    auto& chair3 = *dynamic_cast<poker::PokerSeatView*>(table.views.seats[3]);
    chair3.setState(States::OPENCARDS);
    chair3.ShowWinning_Stars_Vrell(300, {});
    // Chair 3 sits at design (300, 170): pixels (940, 190). The sparks fly out about 200 round it.
    auto sparks = [&](const std::string& name, int cx, int cy) {
        auto px = shotpixels::shoot(engine, name);
        EXPECT_TRUE(px.ok()) << px.error();
        return px.ok() ? count(*px, cx - 200, std::max(0, cy - 200), cx + 200, cy + 200, spark) : -1;
    };
    for (int i = 0; i < 24; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(sparks("", 940, 190), 0) << "not yet with the stars alone";
    for (int i = 0; i < 36; ++i)
        engine.step(1.0f / 60);
    ASSERT_TRUE(chair3.sparkles()->effect()->isPlaying());
    EXPECT_GT(sparks("poker-win-sparks", 940, 190), 300) << "sparks round the winner";
    EXPECT_EQ(sparks("", 340, 190), 0) << "none round chair 1";
    // They fade once the pot's chips land (2.7 s after the stars), and are gone half a second on.
    for (int i = 0; i < 138; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(sparks("", 940, 190), 0);
    EXPECT_FALSE(chair3.sparkles()->node().activeSelf());
}
