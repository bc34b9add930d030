#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
#include "table/widgets/CardView.h"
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

// Where the chairs stand, clockwise round the table from the top right, the player's (2) at the
// bottom; design (x, y) is pixel (640 + x, 360 - y).
constexpr std::array<std::array<int, 2>, 5> kChairAt{
    {{297, 160}, {476, -37}, {-3, -188}, {-467, -37}, {-276, 160}}};
int col(float x) {
    return 640 + static_cast<int>(std::lround(x));
}
int row(float y) {
    return 360 - static_cast<int>(std::lround(y));
}
int col(const Node& n) {
    return col(n.position().x);
}
int row(const Node& n) {
    return row(n.position().y);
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

    // The community cards in a row, each where its view lies, as wide as it is; a row just
    // under their top edge runs above their ink.
    const poker::PokerCommunityCards& board5 = *board.communityCards();
    const Vec2 size = poker::PokerCommunityCards::kCardSize;
    const int top = row(board5.card(0)->node().position().y + size.y / 2) + 1;
    // Between the chairs on the left and the right, whose pictures are light too.
    std::vector<std::pair<int, int>> cards;
    for (const auto& run : shotpixels::runs(shot, top, light))
        if (run.first > col(static_cast<float>(kChairAt[3][0]) + 100) &&
            run.second < col(static_cast<float>(kChairAt[1][0]) - 100))
            cards.push_back(run);
    ASSERT_EQ(cards.size(), 5u) << "five community cards face up";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR((cards[i].first + cards[i].second) / 2, col(board5.card(static_cast<int32_t>(i))->node()),
                    4);
        EXPECT_NEAR(cards[i].second - cards[i].first, size.x, 6);
    }

    // The pots' chips: the main pot and the first side pot; no third.
    const auto chipAt = [&](const Node* label, const auto& is) {
        const Node& chip = *label->find("Chip");
        return count(shot, col(chip) - 13, row(chip) - 13, col(chip) + 13, row(chip) + 13, is);
    };
    EXPECT_GT(chipAt(board.potHolder()->potNode(0), gold), 400) << "the main pot";
    EXPECT_GT(chipAt(board.potHolder()->potNode(1), gold), 400) << "a side pot";
    EXPECT_EQ(chipAt(board.potHolder()->potNode(3), gold), 0) << "no third side pot";
    // Chair 1's bet at its place, none from chair 3.
    EXPECT_GT(chipAt(board.tableBets()->betNode(1), gold), 300) << "chair 1's bet";
    EXPECT_EQ(chipAt(board.tableBets()->betNode(3), gold), 0) << "no bet from chair 3";

    // The player's cards face up beside the bottom chair; chairs 1 and 3 hold two backs, the
    // second over the first; the empty chair 0 shows nothing.
    const auto hole = [&](std::size_t chair, int card) -> const Node& {
        return dynamic_cast<poker::PokerSeatView*>(views.seats[chair])->holeCard(card)->node();
    };
    for (int card = 0; card < 2; ++card)
        EXPECT_GT(count(shot, col(hole(2, card)) - 10, row(hole(2, card)) - 30, col(hole(2, card)) + 10,
                        row(hole(2, card)) + 30, light),
                  300)
            << "the player's card " << card;
    for (const std::size_t chair : {1u, 3u}) {
        const Node &first = hole(chair, 0), &second = hole(chair, 1);
        EXPECT_GT(count(shot, col(first) - 20, row(first) - 28, col(second) + 20, row(second) + 28, cardBack),
                  2500)
            << "chair " << chair << "'s card backs";
    }
    const auto [x0, y0] = kChairAt[0];
    EXPECT_EQ(count(shot, col(static_cast<float>(x0)) - 150, row(static_cast<float>(y0)) - 80,
                    col(static_cast<float>(x0)) + 80, row(static_cast<float>(y0)) + 80, cardBack),
              0)
        << "the empty chair 0 has no cards";

    // Chair 3's ring closes round its picture; chair 1's, with no turn, does not.
    const auto ringRound = [&](std::size_t chair) {
        const auto [x, y] = kChairAt[chair];
        return count(shot, col(static_cast<float>(x)) - 70, row(static_cast<float>(y)) - 70,
                     col(static_cast<float>(x)) + 70, row(static_cast<float>(y)) + 70, ringFill);
    };
    EXPECT_GT(ringRound(3), 300) << "chair 3's turn ring";
    EXPECT_EQ(ringRound(1), 0) << "no ring on chair 1";
    // A row just under the buttons' top edge runs above their captions.
    const Node& fold = *board.bottomBar()->node().find("GamePlayButtons/foldButton");
    EXPECT_EQ(shotpixels::runs(shot, row(fold) - 24, green).size(), 3u) << "fold, call and raise";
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
    // The plate is 250 by 54 round the banner's place.
    const Node& plate = board.winBanner()->node();
    const int bx = col(plate), by = row(plate);
    auto before = shotpixels::shoot(engine);
    ASSERT_TRUE(before.ok()) << before.error();
    EXPECT_EQ(count(*before, bx - 170, by - 25, bx + 170, by + 25, plateRed), 0)
        << "no banner before the showdown";

    PokerMessage::PotWinners winner;
    winner.winnerCardType = 8;
    winner.winnerCardList.emplace();
    winner.winnerCardList->playerHandCard =
        std::vector<std::optional<std::string>>{"14c", "14h", "13d", "13s", "11c"};
    board.performWinAnimation(winner, [] {});
    // Chair 0, at the top, has won the pot before: its stars shine under its chips.
    auto& chair0 = *dynamic_cast<poker::PokerSeatView*>(table.views.seats[0]);
    chair0.setState(States::OPENCARDS);
    chair0.ShowWinning_Stars_Vrell(300, {});
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);
    ASSERT_EQ(board.winBanner()->typeText()->text(), "Two Pair");
    auto px = shotpixels::shoot(engine, "poker-win-banner");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;
    EXPECT_GT(count(shot, bx - 170, by - 25, bx + 170, by + 25, plateRed), 340 * 50 / 3)
        << "the banner's plate";
    EXPECT_GT(count(shot, bx - 100, by - 20, bx + 100, by + 20, gold), 300) << "the hand's name in gold";
    EXPECT_EQ(count(shot, bx - 340, by - 25, bx - 180, by + 25, plateRed), 0)
        << "the plate ends where it should";
    EXPECT_GT(by - 27, 90) << "below the header";
    // An upper chair's stars under its chips, clear of the header.
    const Node& stars = *chair0.stars();
    EXPECT_GT(count(shot, col(stars) - 70, row(stars) - 15, col(stars) + 70, row(stars) + 15, gold), 150)
        << "chair 0's stars";
    EXPECT_GT(row(stars), row(chair0.balanceNode()->position().y)) << "under the chips";
    const auto [x4, y4] = kChairAt[4];
    EXPECT_EQ(count(shot, col(static_cast<float>(x4)) - 70, row(stars) - 15, col(static_cast<float>(x4)) + 70,
                    row(stars) + 15, gold),
              0)
        << "no stars on chair 4";
    EXPECT_EQ(count(shot, col(stars) - 70, 0, col(stars) + 70, 90, gold), 0) << "none in the header";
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
    // The sparks fly out about 200 round the seat.
    const int cx = col(static_cast<float>(kChairAt[3][0])), cy = row(static_cast<float>(kChairAt[3][1]));
    const int ox = col(static_cast<float>(kChairAt[1][0])), oy = row(static_cast<float>(kChairAt[1][1]));
    auto sparks = [&](const std::string& name, int cx, int cy) {
        auto px = shotpixels::shoot(engine, name);
        EXPECT_TRUE(px.ok()) << px.error();
        return px.ok() ? count(*px, std::max(0, cx - 200), std::max(0, cy - 200), std::min(1279, cx + 200),
                               cy + 200, spark)
                       : -1;
    };
    for (int i = 0; i < 24; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(sparks("", cx, cy), 0) << "not yet with the stars alone";
    for (int i = 0; i < 36; ++i)
        engine.step(1.0f / 60);
    ASSERT_TRUE(chair3.sparkles()->effect()->isPlaying());
    EXPECT_GT(sparks("poker-win-sparks", cx, cy), 300) << "sparks round the winner";
    EXPECT_EQ(sparks("", ox, oy), 0) << "none round chair 1";
    // They fade once the pot's chips land (2.7 s after the stars), and are gone half a second on.
    for (int i = 0; i < 138; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(sparks("", cx, cy), 0);
    EXPECT_FALSE(chair3.sparkles()->node().activeSelf());
}
