// The rummy result window and the open pile's list as a player sees them: rows of small face-up
// cards with the wild ones marked, and the pile's numbers by suit on a dark panel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/views/ResultWindowCard.h"
#include "games/rummy/views/ResultWindowRow.h"
#include "games/rummy/views/RummyDiscardedCardsPopup.h"
#include "games/rummy/views/RummyResultPopup.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;
namespace RM = RummyMessage;
// The local player's id. The test stores it in UserData and gives it to one score entry, which is
// how the popup knows whose row comes first.
constexpr int64_t kMe = 77;

class RummyResultScreenshot : public shell::ShellFixture {
  protected:
    // Where a node's centre falls on the 1280 x 720 shot.
    static std::pair<int, int> onScreen(const engine::Node& node) {
        // The point starts at the node's own origin and is carried up to the root: each node
        // scales it, then adds its own position. Rotation is left out, so the result holds only
        // while no node on the way up is turned.
        engine::Vec2 p{0, 0};
        for (const engine::Node* n = &node; n; n = n->parent()) {
            const engine::Vec3 s = n->localScale();
            p = {p.x * s.x + n->localPosition().x, p.y * s.y + n->localPosition().y};
        }
        // Design space has its origin mid-screen with y up, while the shot counts rows from the
        // top: (100, 50) lands on pixel (740, 310).
        return {640 + static_cast<int>(p.x), 360 - static_cast<int>(p.y)};
    }
};

bool cardFace(Rgb c) {
    return c[0] > 230 && c[1] > 230 && c[2] > 225;
}
bool redInk(Rgb c) {
    return c[0] > 200 && c[1] < 60 && c[2] < 60;
}
// The green band of 140 to 190 keeps this apart from gold, which needs more than 215, so no pixel
// passes both.
bool mark(Rgb c) {
    return c[0] > 220 && c[1] > 140 && c[1] < 190 && c[2] < 40;
}
bool gold(Rgb c) {
    return c[0] > 230 && c[1] > 215 && c[2] < 40;
}

RM::PlayerScore entry(int64_t id, const std::string& name, int32_t status,
                      std::vector<std::vector<std::optional<std::string>>> hand) {
    RM::PlayerScore s;
    RM::Player p;
    p.playerID = id;
    p.userID = id;
    p.loginID = name;
    s.gPlayer = p;
    s.status = status;
    // Status 1 scores 0 and any other status 45, so the chips come to 0 or 450.
    s.score = status == 1 ? 0 : 45;
    s.chipValue = s.score * 10;
    s.cards.emplace();
    for (auto& g : hand)
        s.cards->push_back(std::move(g));
    return s;
}

}  // namespace

TEST_F(RummyResultScreenshot, TheResultWindowShowsEachPlayersHandAsRowsOfCards) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    // Must be in place before showPopup: the popup puts this player's row first, though the entry
    // is pushed second.
    shell::UserData::instance().playerID = kMe;
    auto& popup = rummy::RummyResultPopup::on(*layer->layer(1));
    RM::ScoreWindow scores;
    // The cut seven of diamonds makes the other sevens wild as well, so 7s in the player's hand
    // should wear the mark.
    scores.jokerCard = "7d";
    scores.playerScoreList.emplace();
    scores.playerScoreList->push_back(
        entry(11, "Asha", 1, {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"j", "12d", "12c", "12s"}}));
    scores.playerScoreList->push_back(entry(kMe, "Guest", 0, {{"2h", "3h"}, {"7s", "10c"}, {"13d"}}));
    scores.playerScoreList->push_back(entry(22, "Ravi", 2, {{"4d", "5d", "6d", "7c"}}));
    popup.showPopup(scores);
    step(60);  // past the opening animation

    auto px = shotpixels::shoot(engine, "rummy-result");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    // Around a node's centre, moved by dx: the next card covers a card's right part.
    auto around = [&](const engine::Node& node, bool (*test)(Rgb), int half, int dx = 0, int dy = 0) {
        // dx and dy are added after the change to pixels, so a positive dy looks lower on the
        // shot.
        auto [x, y] = onScreen(node);
        x += dx;
        y += dy;
        return shotpixels::count(shot, x - half, y - half, x + half, y + half, test);
    };
    // Every shown card is drawn face up where its row put it; hidden ones leave the row dark.
    for (std::size_t r = 0; r < 3; ++r) {
        // An empty row would pass the loop below without a single check, hence the assertion
        // first.
        const auto cards = popup.row(r)->shownCards();
        ASSERT_FALSE(cards.empty()) << "row " << r;
        for (const rummy::ResultWindowCard* card : cards)
            EXPECT_GT(around(card->node(), cardFace, 5, -1, 28), 70)
                << "row " << r << " card " << card->code();
    }
    EXPECT_FALSE(popup.row(3)->node().activeSelf());
    // The player's row first: the hearts in red, the seven of spades carries the joker mark.
    const auto mine = popup.row(0)->shownCards();
    // Groups of two, two and one run on in a single list: index 2 is 7s and index 3 is 10c.
    ASSERT_EQ(mine.size(), 5u);
    EXPECT_EQ(mine[0]->code(), "2h");
    EXPECT_GT(around(mine[0]->node(), redInk, 20, -12), 20) << "a heart in red";
    const engine::Node* cap = mine[2]->node().find("JokerCap");
    ASSERT_TRUE(cap && cap->activeSelf());
    EXPECT_GT(around(*cap, mark, 8), 40) << "the mark on the wild seven";
    EXPECT_EQ(around(*mine[3]->node().find("JokerCap"), mark, 8), 0) << "no mark on the ten";
    // The winner's name in gold.
    EXPECT_GT(around(*popup.row(1)->node().find("PlayerName"), gold, 30), 30);
}

TEST_F(RummyResultScreenshot, TheDiscardedCardsListShowsThePileBySuit) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    loadStartupBundles();
    auto& list = rummy::RummyDiscardedCardsPopup::on(*layer->layer(1));
    // The list gets the pile through this callback, so it is set before showPopup. The pile holds
    // two fives of spades, one club and no diamonds, which the checks below rely on.
    list.openPile = [] { return std::vector<std::string>{"5s", "1s", "5s", "9h", "13h", "2c", "j"}; };
    list.showPopup(0);
    step(60);  // past the slide

    auto px = shotpixels::shoot(engine, "rummy-discarded-cards");
    ASSERT_TRUE(px.ok()) << px.error();
    const engine::Texture& shot = *px;
    const engine::Node& panel = *list.node().find("PopupPrefab/PopupView/displayBG");
    const auto [cx, cy] = onScreen(panel);
    const int half = static_cast<int>(list.panelWidth() / 2);
    auto inkOnLine = [&](const char* name, bool (*test)(Rgb)) {
        const engine::Node& line = *panel.find(name);
        // The line's position is relative to the panel, so it is subtracted from the panel's
        // centre row; up in design space means a smaller row.
        const int y = cy - static_cast<int>(line.localPosition().y);
        return shotpixels::count(shot, cx - half + 50, y - 12, cx + half, y + 12, test);
    };
    auto white = [](Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    EXPECT_GT(inkOnLine("spade1", white), 40) << "A and 5 in spades";
    // A repeated number goes to the suit's second line: ace and one five on spade1, the other five
    // on spade2.
    EXPECT_GT(inkOnLine("spade2", white), 20) << "the second five";
    EXPECT_GT(inkOnLine("hearts1", [](Rgb c) { return c[0] > 200 && c[1] < 100 && c[2] < 100; }), 20)
        << "hearts in red";
    EXPECT_EQ(inkOnLine("diamonds1", white), 0) << "no diamonds";
    EXPECT_EQ(inkOnLine("clubs2", white), 0) << "one club only";
}
