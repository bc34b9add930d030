#include "games/teenpatti/views/TeenpattiPlayerView.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/StandInTableViews.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"

namespace teenpatti {
namespace {

using States = PlayerView::PlayerStates;

// The table's five seats and pot on their scene, stepped on the manual clock.
class TeenpattiPlayerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [this](const std::string& line) { logged += line; };
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = StandInTableViews::build(*root.find("layer1"), *root.find("layer2"));
        engine.step(1.0f / 60);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    PlayerView& seat(int chair) { return *views.seats[static_cast<std::size_t>(chair)]; }
    engine::Node* part(int chair, const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/TeenpattiPlayerViews/" +
                           StandInTableViews::seatName(chair) + "/" + path);
    }
    bool shown(int chair, const std::string& path) {
        engine::Node* n = part(chair, path);
        return n && n->activeInHierarchy();
    }
    std::string text(int chair, const std::string& path) {
        engine::Node* n = part(chair, path);
        const engine::Text* t = n ? n->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string potText() {
        return engine.find("TeenpattiGameController/layer2/TablePot/PotText")
            ->getComponent<engine::Text>()
            ->text();
    }
    bool potShown() { return engine.find("TeenpattiGameController/layer2/TablePot")->activeInHierarchy(); }
    table::CardView& card(int chair, int index) {
        return *part(chair, "HandCards/Card" + std::to_string(index))->getComponent<table::CardView>();
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    }
    // A player sits in the chair and plays the round blind.
    void playing(int chair, int64_t balance) {
        seat(chair).setState(States::JOINED);
        seat(chair).setChips(balance);
        seat(chair).setState(States::DEALME);
        seat(chair).setState(States::BLIND);
        run(0.5f);
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    TeenpattiTableViews views;
    std::string logged;
};

// A live chaal flies its chips to the pot in one second; the pot shows its new value only when
// they land. The bubble left on the seat keeps the bet, a boot leaves none, and an empty bet type
// clears both.
TEST_F(TeenpattiPlayerViewTest, ABetFliesToThePotAndThePotCountsWhenItLands) {
    playing(0, 5000);
    views.pot->newValue = 1800;
    seat(0).playBet(1500, "Chaal", true);
    EXPECT_TRUE(shown(0, "DynamicBet"));
    EXPECT_EQ(text(0, "DynamicBet/Amount"), "1,500");
    EXPECT_TRUE(shown(0, "StaticBet"));
    EXPECT_EQ(text(0, "StaticBet/BetType"), "Chaal");
    EXPECT_EQ(text(0, "StaticBet/BetAmount"), "1.5K");
    run(0.9f);
    EXPECT_TRUE(shown(0, "DynamicBet")) << "still on its way";
    EXPECT_FALSE(potShown());
    run(0.2f);
    EXPECT_FALSE(shown(0, "DynamicBet"));
    EXPECT_TRUE(potShown());
    run(2);
    EXPECT_EQ(potText(), "1,800");

    seat(0).playBet(0, "", false);
    EXPECT_FALSE(shown(0, "StaticBet"));
    seat(0).playBet(250, "boot", true);
    EXPECT_TRUE(shown(0, "DynamicBet"));
    EXPECT_FALSE(shown(0, "StaticBet")) << "a boot gets no bubble on the seat";
}

// The winner's amount rises from the pot and lands on the seat, and only then does the seat show
// the balance the server sent during the win.
TEST_F(TeenpattiPlayerViewTest, AWinnersNewBalanceShowsAsTheWinAmountLands) {
    playing(1, 5000);
    seat(1).winTypeIndex = 1;
    seat(1).setState(States::WINNERWITHOPEN);
    seat(1).setPotAmount(700);
    seat(1).storeWinAmountTemp = 5700;
    run(1.0f);
    EXPECT_TRUE(shown(1, "WinType"));
    EXPECT_EQ(text(1, "WinType/Text"), "Trio");
    EXPECT_TRUE(card(1, 0).frontShown()) << "the winner's cards turn up";
    // The stars wait for the flip and the name (1.3 s); the amount follows 1.5 s later, flies
    // 1.5 s and rests 0.5 s before it lands.
    run(3.6f);
    EXPECT_TRUE(shown(1, "WinningText"));
    EXPECT_EQ(text(1, "WinningText/Amount"), "700");
    EXPECT_EQ(text(1, "Balance"), "5,000");
    run(0.3f);
    EXPECT_EQ(text(1, "Balance"), "5,700");
    run(1);
    EXPECT_FALSE(shown(1, "WinningText"));
}

// A round that ends while the win still flies (the table stops its animations and clears the
// seats) shows the held-back balance at once instead of losing it.
TEST_F(TeenpattiPlayerViewTest, AWinCutShortStillShowsTheNewBalance) {
    playing(3, 800);
    seat(3).setState(States::WINNERWITHCLOSE);
    seat(3).setPotAmount(300);
    seat(3).storeWinAmountTemp = 1100;
    run(1);
    engine.tweens().killGroup(PlayerView::kTweenGroup);
    seat(3).setState(States::JOINED);
    EXPECT_EQ(text(3, "Balance"), "1,100");
    EXPECT_EQ(seat(3).storeWinAmountTemp, -1);
}

// The user's seat: blind with three backs and the See button, the tap asking for the cards, then
// the cards face up with their codes; a code without a face draws blank and is logged. A pack
// greys the hand and shows the Pack mark; another player who looks gets the Seen mark.
TEST_F(TeenpattiPlayerViewTest, TheUsersCardsGoFromBlindToSeenAndOthersShowTheirMarks) {
    playing(2, 5000);
    EXPECT_TRUE(shown(2, "HandCards"));
    EXPECT_TRUE(shown(2, "See"));
    EXPECT_TRUE(card(2, 0).cardBack()->activeInHierarchy());
    int asked = 0;
    seat(2).seeClicked = [&asked] { ++asked; };
    part(2, "See")->getComponent<engine::Button>()->press();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(shown(2, "See"));

    seat(2).setOpenCardsData({"14s", "10h", "xd"}, std::nullopt, {"10h"});
    seat(2).setState(States::OPENCARDS);
    run(1);
    EXPECT_EQ(card(2, 0).getCardData(), "1s") << "14 is the ace";
    EXPECT_TRUE(card(2, 0).frontShown());
    EXPECT_EQ(card(2, 1).getCardData(), "10h");
    EXPECT_TRUE(card(2, 1).jokerMarkShown());
    EXPECT_FALSE(card(2, 0).jokerMarkShown());
    EXPECT_TRUE(card(2, 2).face().blank);
    EXPECT_NE(logged.find("\"xd\""), std::string::npos) << logged;

    seat(2).setState(States::PACKED);
    EXPECT_TRUE(shown(2, "Pack"));
    EXPECT_TRUE(card(2, 0).greyedOut());
    EXPECT_TRUE(card(2, 0).frontShown()) << "the user's packed cards stay as they were";

    playing(4, 900);
    seat(4).setState(States::SEEN);
    EXPECT_TRUE(shown(4, "Seen"));
    EXPECT_FALSE(shown(4, "See")) << "only the user's chair has See";
    EXPECT_FALSE(card(4, 0).frontShown()) << "another player's seen cards stay face down";
}

// The chat bubble stays five seconds, a newer line restarting it; a blank line hides it.
TEST_F(TeenpattiPlayerViewTest, AChatLineStaysFiveSecondsAndABlankOneHidesIt) {
    playing(0, 100);
    seat(0).showChatText("hello");
    run(3);
    seat(0).showChatText("again");
    run(4.8f);
    EXPECT_TRUE(shown(0, "ChatBubble"));
    EXPECT_EQ(text(0, "ChatBubble"), "again");
    run(0.4f);
    EXPECT_FALSE(shown(0, "ChatBubble"));
    seat(0).showChatText("back");
    seat(0).showChatText("   ");
    EXPECT_FALSE(shown(0, "ChatBubble"));
}

// A chair left and taken again before the leave faded out shows the new player; a chair left
// for good is hidden once the fade ends.
TEST_F(TeenpattiPlayerViewTest, AChairTakenWhileTheLastPlayerFadesOutStaysShown) {
    playing(0, 100);
    seat(0).setState(States::LEFT);
    run(0.2f);
    seat(0).setState(States::JOINED);
    run(1);
    EXPECT_TRUE(seat(0).node()->activeSelf());
    seat(0).setState(States::LEFT);
    run(0.6f);
    EXPECT_FALSE(seat(0).node()->activeSelf());
}

// The deal throws one card a round to each seat waiting for cards, in the round's order, the
// first as the boot lands; the seats' states past the deal clear what was thrown.
TEST_F(TeenpattiPlayerViewTest, TheDealThrowsThreeRoundsToTheWaitingSeatsInOrder) {
    for (int chair : {2, 4, 0}) {
        seat(chair).setState(States::JOINED);
        seat(chair).setState(States::DEALME);
    }
    seat(0).setState(States::JOINED);  // watches this round
    engine::Node& layers = *engine.find("TeenpattiGameController/layer2/CardDealing");
    auto thrown = [&](int chair) {
        engine::Node& layer = *layers.child(static_cast<std::size_t>(chair));
        int shownCards = 0;
        for (std::size_t i = 0; i < layer.childCount(); ++i)
            shownCards += layer.child(i)->activeSelf() ? 1 : 0;
        return std::make_pair(static_cast<int>(layer.childCount()), shownCards);
    };
    views.dealing->doCardDealing(PlayerView::PLAYERBETSPEED, {&seat(2), &seat(4), &seat(0)});
    engine.step(1.0f / 60);
    EXPECT_EQ(thrown(2), std::make_pair(3, 0));
    EXPECT_EQ(thrown(4), std::make_pair(3, 0));
    EXPECT_EQ(thrown(0).first, 0) << "not in the round";
    // Throw k starts at 1.0 + 0.1625 k s: chair 2, chair 4, chair 2, ...
    run(1.05f);
    EXPECT_EQ(thrown(2).second, 1);
    EXPECT_EQ(thrown(4).second, 0);
    run(0.1625f);
    EXPECT_EQ(thrown(4).second, 1);
    run(0.5f);
    EXPECT_EQ(thrown(2).second, 3);
    EXPECT_EQ(thrown(4).second, 2);
    // The last lands at 1.8125 + 0.65 s on the user's third card place.
    run(1);
    engine::Node& last = *layers.child(2)->child(2);
    const engine::Vec3 to = part(2, "HandCards/Card2")->position(), at = last.position();
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.y, to.y, 0.5f);

    seat(2).setState(States::BLIND);
    engine.step(1.0f / 60);
    EXPECT_EQ(thrown(2).first, 0) << "the seat's own cards take over";
    EXPECT_EQ(thrown(4).first, 3);
    views.dealing->killandClear();
    engine.step(1.0f / 60);
    EXPECT_EQ(thrown(4).first, 0);
}

}  // namespace
}  // namespace teenpatti
