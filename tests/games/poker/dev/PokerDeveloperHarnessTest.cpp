// The developer harness on the manual clock: the driver walks the seats through its states with
// a new suit at each face-up step, the U key seats, deals and lays a board and pots, and the
// key-thrown card row throws only what is new.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/poker/dev/PokerDeveloperScene.h"
#include "games/poker/dev/PokerDummySetup.h"
#include "games/poker/dev/TableCardsThrow.h"
#include "games/poker/views/PokerCommunityCards.h"
#include "games/poker/views/PokerSeatView.h"
#include "shell/controller/ControllerServices.h"
#include "table/widgets/CardView.h"

namespace {

using poker::PokerDummySetup;
using poker::PokerSeatView;
using poker::TableCardsThrow;

constexpr float kFrame = 0.05f;

class PokerDeveloperHarnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [this](const std::string& line) {
            lines.push_back(line);
        };
        poker::PokerDeveloperScene::build(engine);
        engine.step(kFrame);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }
    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.step(kFrame);
    }
    PokerSeatView& seat(int c) const {
        return *engine
                    .find(std::string(poker::PokerDeveloperScene::kRootName) +
                          "/layer2/PokerPlayerProfiles/PokerPlayerView" + std::to_string(c))
                    ->getComponent<PokerSeatView>();
    }
    TableCardsThrow& row() const {
        return *engine.find(std::string(poker::PokerDeveloperScene::kRootName) + "/layer2/TableCardsThrow")
                    ->getComponent<TableCardsThrow>();
    }
    void press(engine::Key key) {
        input.keyDown(key);
        engine.step(kFrame);
        input.keyUp(key);
        engine.step(kFrame);
    }
    bool logged(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Input input{engine};
    std::vector<std::string> lines;
};

TEST(PokerDummyCards, EachChairGetsItsRankPairInTheSuitAsked) {
    EXPECT_EQ(PokerDummySetup::dummyCards(0, "d"), (std::vector<std::string>{"1d", "2d"}));
    EXPECT_EQ(PokerDummySetup::dummyCards(2, "h"), (std::vector<std::string>{"7h", "8h"}));
    EXPECT_EQ(PokerDummySetup::dummyCards(4, ""), (std::vector<std::string>{"12c", "13c"}));
    EXPECT_TRUE(PokerDummySetup::dummyCards(5, "c").empty());
}

// BLIND at 2 s, then face up with clubs, diamonds, spades and hearts at 4, 6, 8 and 10 s; the
// cycle then ends. Every seat shows the long chat line at 2 s.
TEST_F(PokerDeveloperHarnessTest, TheSeatsWalkThroughTheStatesWithANewSuitEachFaceUpStep) {
    step(1.9f);
    EXPECT_EQ(seat(3).stateText()->text(), "LEFT");
    step(0.2f);
    EXPECT_EQ(seat(3).stateText()->text(), "BLIND");
    EXPECT_TRUE(seat(1).chatText()->node().activeSelf());
    EXPECT_EQ(seat(1).chatText()->text(), PokerDummySetup::kDummyChat);
    const char* suits[] = {"c", "d", "s", "h"};
    for (const char* suit : suits) {
        SCOPED_TRACE(suit);
        step(2.0f);
        EXPECT_EQ(seat(3).stateText()->text(), "OPENCARDS");
        EXPECT_EQ(seat(3).holeCard(0)->getCardData(), std::string("10") + suit);
        EXPECT_EQ(seat(0).holeCard(1)->getCardData(), std::string("2") + suit);
    }
    step(4.0f);
    EXPECT_EQ(seat(3).holeCard(0)->getCardData(), "10h") << "the cycle has ended";
}

// U: five players sit, are dealt after a second, the board and four pots are laid at once, and
// the player's cards turn up when the deal ends.
TEST_F(PokerDeveloperHarnessTest, TheUKeySeatsFivePlayersDealsThemAndLaysABoardAndPots) {
    step(10.5f);
    press(engine::Key::U);
    EXPECT_EQ(seat(0).stateText()->text(), "JOINED");
    EXPECT_EQ(seat(4).playerID, 4);
    step(1.0f);
    EXPECT_EQ(seat(0).stateText()->text(), "DEALME");
    const std::string board = std::string(poker::PokerDeveloperScene::kRootName) + "/layer2/PokerTable/";
    auto* cards = engine.find(board + "CommunityCards")->getComponent<poker::PokerCommunityCards>();
    EXPECT_EQ(cards->code(0), "7h");
    EXPECT_EQ(cards->code(4), "3c");
    EXPECT_TRUE(engine.find(board + "PotHolder/Pot3")->activeSelf());
    step(1.0f + 9 * 0.1625f + 0.65f + 0.2f);
    EXPECT_EQ(seat(0).stateText()->text(), "BLIND");
    EXPECT_EQ(seat(2).stateText()->text(), "OPENCARDS");
    EXPECT_EQ(seat(2).holeCard(0)->getCardData(), "7c");
    EXPECT_TRUE(logged("DummyHandlePotWinners"));
}

// B after A with an empty list throws one card, "13s", open at once; C then throws only "12h";
// D raises the thrown cards above their places at full size.
TEST_F(PokerDeveloperHarnessTest, TheCardKeysThrowOnlyTheNewCardsAndDRaisesThem) {
    press(engine::Key::A);
    EXPECT_EQ(row().thrownCount(), 0u);
    press(engine::Key::B);
    ASSERT_EQ(row().thrownCount(), 1u);
    EXPECT_EQ(row().card(0)->getCardData(), "13s");
    EXPECT_TRUE(row().card(0)->frontShown());
    EXPECT_FLOAT_EQ(row().card(0)->node().localPosition().x, TableCardsThrow::targetPos(0).x);
    press(engine::Key::C);
    ASSERT_EQ(row().thrownCount(), 2u);
    EXPECT_EQ(row().card(1)->getCardData(), "12h");
    EXPECT_FALSE(row().card(2)->node().activeSelf());
    press(engine::Key::D);
    step(0.6f);
    EXPECT_FLOAT_EQ(row().card(1)->node().localPosition().y,
                    TableCardsThrow::targetPos(1).y + TableCardsThrow::kRaise);
    EXPECT_FLOAT_EQ(row().card(1)->node().localScale().x, 1);

    // Thrown with animation a card flies from the origin face down and lands face up.
    row().Dummylist.push_back("5d");
    row().throwCards(true);
    EXPECT_FALSE(row().card(2)->frontShown());
    EXPECT_FLOAT_EQ(row().card(2)->node().localPosition().x, TableCardsThrow::kOrigin.x);
    step(1.0f);
    EXPECT_TRUE(row().card(2)->frontShown());
    EXPECT_FLOAT_EQ(row().card(2)->node().localPosition().x, TableCardsThrow::targetPos(2).x);
}

}  // namespace
