/*
 * Checks the rummy result popup through the node tree it fills and the callbacks it fires. The
 * fixture puts the popup on a root node, hooks its tracking, window-closed and close callbacks to
 * a list and two counters, and steps an engine by hand. A test builds a ScoreWindow with entry(),
 * hands it to showPopup() and reads the rows back through text(), shown() and cards(). Engine time
 * moves when a test steps it, so the timed close needs no real waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/views/ResultWindowCard.h"
#include "games/rummy/views/ResultWindowRow.h"
#include "games/rummy/views/RummyResultPopup.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

namespace RM = RummyMessage;
constexpr int64_t kMe = 4321;  // the fixture's player

// Derives the money fields from the score so that a label shows which field it came from: a score
// of 20 gives a chipValue of 200 and a finalChipValue of 5020. The two ids are separate parameters
// so that an entry can carry a userID that differs from its playerID.
RM::PlayerScore entry(int64_t baseId, int64_t userId, const std::string& name, int32_t status, int64_t score,
                      std::vector<std::vector<std::string>> hand = {}) {
    RM::PlayerScore s;
    RM::Player p;
    p.playerID = baseId;
    p.userID = userId;
    p.loginID = name;
    s.gPlayer = p;
    s.status = status;
    s.score = score;
    s.chipValue = score * 10;
    s.finalChipValue = 5000 + score;
    // The card list is optional and has to exist before groups are pushed into it. With the
    // default empty hand it stays present but empty, which is not the same as absent.
    s.cards.emplace();
    for (const auto& g : hand) {
        // The message holds optional strings, so the range constructor wraps each plain code of
        // the group.
        std::vector<std::optional<std::string>> group(g.begin(), g.end());
        s.cards->push_back(group);
    }
    return s;
}

class ResultPopup : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // The services are one shared instance, so they are cleared before this test's tracker
        // goes in.
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            events.push_back(e);
        };
        popup = &RummyResultPopup::on(engine.createRoot("Layer1"));
        popup->onScoreWindowClosed = [this] { ++scoreWindowClosed; };
        popup->setPopupCloseCallback([this] { ++closed; });
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        // The tracker captures this fixture and must be gone before the fixture is destroyed.
        shell::ControllerServices::instance().reset();
        RummyFixture::TearDown();
    }

    std::string text(const std::string& path) const {
        const engine::Node* n = engine.find("Layer1/RummyScoreWindow/" + path);
        const engine::Text* t = n ? n->getComponent<engine::Text>() : nullptr;
        return t && n->activeInHierarchy() ? t->text() : "<none>";
    }
    bool shown(const std::string& path) const {
        const engine::Node* n = engine.find("Layer1/RummyScoreWindow/" + path);
        return n && n->activeInHierarchy();
    }
    // The codes a row shows, and which of them carry the joker mark ("*").
    std::string cards(std::size_t row) const {
        std::string out;
        // The row and each card's JokerCap child must exist, since both are dereferenced directly.
        // The mark follows the cap's own active flag, not the visibility of its parents.
        for (const ResultWindowCard* c : popup->row(row)->shownCards())
            out +=
                (out.empty() ? "" : " ") + c->code() + (c->node().find("JokerCap")->activeSelf() ? "*" : "");
        return out;
    }
    // Adding 0.1 repeatedly is not exact: ten additions come to just under 1.0, so a call with 1
    // takes eleven steps. Keep checks more than a step away from the moment under test.
    void stepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            engine.step(0.1f);
    }

    // Members are initialised in declaration order and the engine is built from the clock, so the
    // clock has to stay above it.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyResultPopup* popup = nullptr;
    std::vector<CommonLibrary::TrackingEvent> events;
    int scoreWindowClosed = 0, closed = 0;
};

TEST_F(ResultPopup, ShowsEveryPlayersRowWithTheOwnRowFirstAndTheHandsWildCardsMarked) {
    RM::ScoreWindow scores;
    // The rank decides the wild cards, not the suit: 7d marks both 7s and 7h below. The card "j"
    // gets no mark but shows its own joker text.
    scores.jokerCard = "7d";
    scores.playerScoreList.emplace();
    scores.playerScoreList->push_back(
        entry(11, 11, "Ashapurna", 1, 0, {{"1s", "2s", "3s"}, {"7h", "j", "9h"}}));
    scores.playerScoreList->push_back(entry(22, 22, "Ravi", 0, 35, {{"13d", "12c"}}));
    // With a userID of 0, the own entry can be recognised by its playerID, 4321. It comes last in
    // the list so that the popup has to move it.
    scores.playerScoreList->push_back(entry(kMe, 0, "Guest", 2, 20, {{"7s", "5s", "6s", "10c"}}));
    popup->showPopup(scores);
    engine.step(1.0f / 60);

    ASSERT_TRUE(shown(""));
    EXPECT_EQ(text("RowsHolder/Row0/PlayerName"), "Guest");
    EXPECT_EQ(text("RowsHolder/Row0/ResultType"), "Drop");
    EXPECT_EQ(text("RowsHolder/Row0/Score"), "20");
    EXPECT_EQ(text("RowsHolder/Row0/Amount"), "200");
    EXPECT_EQ(cards(0), "7s* 5s 6s 10c");
    // Ravi staying in the middle shows that two rows trade places; shifting the others down would
    // have put Ashapurna here.
    EXPECT_EQ(text("RowsHolder/Row1/PlayerName"), "Ravi");
    EXPECT_EQ(text("RowsHolder/Row1/ResultType"), "Lost");
    EXPECT_EQ(cards(1), "13d 12c");
    EXPECT_EQ(text("RowsHolder/Row1/CardsHolder/Card0/Value"), "K");
    EXPECT_EQ(text("RowsHolder/Row2/PlayerName"), "Ashapur...")
        << "the server's first row moved to the own row's place";
    EXPECT_EQ(cards(2), "1s 2s 3s 7h* j 9h");
    // Cards are counted from zero across the groups, so Card4 is the "j" after 1s 2s 3s 7h.
    EXPECT_EQ(text("RowsHolder/Row2/CardsHolder/Card4/JokerText"), "JOKER");
    EXPECT_FALSE(shown("RowsHolder/Row2/CardsHolder/Card4/Value"));
    EXPECT_FALSE(shown("RowsHolder/Row3"));
    EXPECT_FALSE(shown("RowsHolder/Row4"));
    // Only the winner's row is gold.
    const engine::Node* winner = engine.find("Layer1/RummyScoreWindow/RowsHolder/Row2");
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(popup->row(2)->isChangeColor());
    EXPECT_EQ(winner->find("PlayerName")->getComponent<engine::Text>()->color(), ResultWindowRow::GOLD);
    EXPECT_EQ(popup->row(0)->node().find("Score")->getComponent<engine::Text>()->color(),
              engine::Color::white());
    EXPECT_EQ(text("Info"), "Next game starts shortly");
    EXPECT_TRUE(shown("RowsHeader"));
    EXPECT_FALSE(shown("RowsHeaderDealsRummy"));

    // A shorter list next time hides the rows it does not fill.
    RM::ScoreWindow again;
    again.playerScoreList.emplace();
    // The own player is not in this list, so the first entry keeps the first row.
    again.playerScoreList->push_back(entry(22, 22, "Ravi", 1, 0, {{"2h"}}));
    popup->showPopup(again);
    engine.step(1.0f / 60);
    EXPECT_EQ(text("RowsHolder/Row0/PlayerName"), "Ravi");
    EXPECT_EQ(cards(0), "2h") << "without a joker card nothing is marked";
    EXPECT_FALSE(shown("RowsHolder/Row1"));
    EXPECT_FALSE(shown("RowsHolder/Row2"));
}

TEST_F(ResultPopup, ShowsTheFirstFiveEntriesAndTheFirstFourteenCards) {
    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    // Two groups of eight make sixteen cards. The limit runs across groups: eight hearts and then
    // six clubs make fourteen, so the last card shown is 6c.
    std::vector<std::string> long1, long2;
    for (int i = 1; i <= 8; ++i) {
        long1.push_back(std::to_string(i) + "h");
        long2.push_back(std::to_string(i) + "c");
    }
    // None of the ids 100 to 105 is the fixture's player, so the server's order stands and P5 is
    // the entry left out.
    for (int i = 0; i < 6; ++i)
        scores.playerScoreList->push_back(
            entry(100 + i, 100 + i, "P" + std::to_string(i), 0, i, {long1, long2}));
    popup->showPopup(scores);
    engine.step(1.0f / 60);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(text("RowsHolder/Row" + std::to_string(i) + "/PlayerName"), "P" + std::to_string(i));
    EXPECT_EQ(popup->row(0)->shownCards().size(), 14u);
    EXPECT_EQ(popup->row(0)->shownCards().back()->code(), "6c");
}

TEST_F(ResultPopup, ADealsTableShowsTheChipTotalAndTheDealLine) {
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::TABLE_TYPE, int32_t{5});
    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    scores.playerScoreList->push_back(entry(kMe, kMe, "Guest", 1, 0, {{"1s"}}));
    popup->showPopup(scores);
    engine.step(1.0f / 60);
    // This is finalChipValue, 5000 + 0, with a thousands separator.
    EXPECT_EQ(text("RowsHolder/Row0/TotalAmount"), "5,000");
    EXPECT_EQ(text("Info"), "") << "no deal stored";
    EXPECT_TRUE(shown("RowsHeaderDealsRummy"));
    EXPECT_FALSE(shown("RowsHeader"));
    // The deal line changes once the message is stored and the popup is shown again; the label is
    // read without stepping a frame.
    shell::GameData::instance().setSocketMessage(RM::DealInfo{});
    popup->showPopup(scores);
    EXPECT_EQ(text("Info"), "Next deal starts shortly");
}

TEST_F(ResultPopup, ClosingTellsTheTableAndOnlyTheCloseButtonIsTracked) {
    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    scores.playerScoreList->push_back(entry(kMe, kMe, "Guest", 1, 0));
    popup->showPopup(scores);
    engine.step(1.0f / 60);
    popup->removingFromCloseButton();
    engine.step(1.0f / 60);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "GameBtnScoreBoardClose");
    EXPECT_EQ(scoreWindowClosed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown(""));

    // The automatic close after 10 s: no event, the table is told all the same.
    popup->showPopup(scores);
    // The two waits bracket the limit: still open after about 9.5 s, closed after a little over
    // 10.5 s.
    stepSeconds(9.5);
    EXPECT_TRUE(shown(""));
    stepSeconds(1);
    EXPECT_FALSE(shown(""));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(scoreWindowClosed, 2);
    EXPECT_EQ(closed, 2);

    // A hide the table orders runs the close callback only.
    popup->showPopup(scores);
    popup->hidePopup();
    engine.step(1.0f / 60);
    EXPECT_EQ(scoreWindowClosed, 2);
    EXPECT_EQ(closed, 3);
}

}  // namespace
}  // namespace rummy
