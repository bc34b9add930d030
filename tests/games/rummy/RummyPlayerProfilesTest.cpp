#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "games/rummy/views/RummyPlayerView.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

class PlayerProfiles : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        RummyGameData::Instance().everyOneDeclaring = false;
        seats = &RummyPlayerProfiles::create(engine.createRoot("Table"));
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        RummyGameData::Instance().everyOneDeclaring = false;
        RummyFixture::TearDown();
    }

    void sit(int chair, int64_t id, const std::string& name) {
        RummyMessage::Player player;
        player.userID = id;
        player.loginID = name;
        seats->setPlayer(chair, player, 500, false);
    }
    bool shown(int chair, const std::string& part = "") const {
        const engine::Node* node = engine.find("Table/PlayerProfiles/RummyPlayerView" +
                                               std::to_string(chair) + (part.empty() ? "" : "/" + part));
        return node && node->activeInHierarchy();
    }
    std::string text(int chair, const std::string& part) const {
        const engine::Node* node =
            engine.find("Table/PlayerProfiles/RummyPlayerView" + std::to_string(chair) + "/" + part);
        return node ? node->getComponent<engine::Text>()->text() : "";
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyPlayerProfiles* seats = nullptr;
};

TEST_F(PlayerProfiles, ChairsShowTheirPlayersAndEmptyChairsStayHidden) {
    for (int chair = 0; chair < RummyPlayerProfiles::kChairs; ++chair)
        EXPECT_FALSE(shown(chair)) << chair;
    sit(0, 77, "Guest");
    sit(2, 11, "Priyanka");
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(text(0, "Name"), "Guest");
    EXPECT_EQ(text(2, "Name"), "Priyan") << "six characters at most";
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::OBSERVER);
    seats->setRole(2, RummySeatsView::Role::Playing);
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::PLAYING);
    EXPECT_FALSE(shown(1));
    const engine::Vec3 p = engine.find("Table/PlayerProfiles/RummyPlayerView2")->localPosition();
    EXPECT_EQ(p.xy(), RummyPlayerProfiles::PLAYER_POSITION[2]);

    seats->clearPlayer(2);
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::SEAT_OPEN);
    EXPECT_EQ(text(2, "Name"), "");
}

TEST_F(PlayerProfiles, AResultBannerStaysUntilTheChairsAreReset) {
    sit(1, 11, "Asha");
    seats->showDropped(1, 20, 0, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "DROP 20");
    EXPECT_TRUE(shown(1, "dropState"));
    // The game's results call the dropped player lost; the drop stays.
    seats->showState(1, 80, 0, 0, false, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "DROP 20");
    EXPECT_EQ(seats->view(1)->playerState(), RummyPlayerView::DROPPED);

    seats->resetAll();
    EXPECT_FALSE(shown(1, "bannerGroup"));
    EXPECT_FALSE(shown(1, "dropState"));
    seats->showState(1, 80, 0, 0, false, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "LOST 80");
    EXPECT_TRUE(shown(1, "dropState"));

    // A winner is not greyed; while everyone declares, neither is a loser.
    sit(2, 22, "Ravi");
    seats->showWinner(2, false);
    EXPECT_EQ(text(2, "bannerGroup/playerBannerText"), "WON");
    EXPECT_FALSE(shown(2, "dropState"));
    sit(3, 33, "Mina");
    RummyGameData::Instance().everyOneDeclaring = true;
    seats->showState(3, 12, 0, 0, false, false);
    EXPECT_EQ(text(3, "bannerGroup/playerBannerText"), "LOST 12");
    EXPECT_FALSE(shown(3, "dropState"));
}

TEST_F(PlayerProfiles, OneTurnRingAndOneDealerMarkAtATime) {
    sit(0, 77, "Guest");
    sit(1, 11, "Asha");
    seats->startTurnRing(1, 20, 30);
    EXPECT_TRUE(shown(1, "TurnTimer/ColorFill"));
    seats->startTurnRing(0, 30, 30);
    EXPECT_TRUE(shown(0, "TurnTimer/ColorFill"));
    EXPECT_FALSE(shown(1, "TurnTimer/ColorFill"));
    seats->stopAllTurnRings();
    EXPECT_FALSE(shown(0, "TurnTimer/ColorFill"));

    seats->showDealer(1, false);
    seats->showDealer(0, false);
    EXPECT_TRUE(shown(0, "dealerIcon"));
    EXPECT_FALSE(shown(1, "dealerIcon"));
    seats->setMyScore(42);
    EXPECT_EQ(text(0, "handScore"), "42");
}

TEST_F(PlayerProfiles, AnotherPlayersPickFliesToTheChairAndTheDiscardOntoThePile) {
    sit(2, 11, "Asha");
    table::CardView* card = seats->flyingCard();
    ASSERT_TRUE(card);
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            engine.step(1.0f / 60);
    };
    const engine::Vec2 chair = RummyPlayerProfiles::PLAYER_POSITION[2];

    seats->pickACard(2, "4c", true);
    EXPECT_TRUE(card->node().activeSelf());
    EXPECT_EQ(card->cardPosition(), RummyGameData::Instance().openDeckPosition);
    EXPECT_TRUE(card->frontShown()) << "a card from the pile shows its face";
    run(0.27);
    EXPECT_EQ(card->cardPosition(), chair);
    run(0.1);
    EXPECT_FALSE(card->node().activeSelf()) << "hidden a moment after it arrives";

    seats->pickACard(2, "", false);
    EXPECT_FALSE(card->frontShown()) << "a card from the closed deck shows its back";
    run(0.5);

    int landed = 0;
    seats->discardACard(2, "9s", [&] { ++landed; });
    EXPECT_EQ(card->cardPosition(), chair);
    EXPECT_TRUE(card->frontShown());
    run(0.2);
    EXPECT_EQ(landed, 0);
    run(0.2);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(card->cardPosition().x, RummyHandCards::kPilePosition.x, 0.5f) << "moves end on whole pixels";
    EXPECT_NEAR(card->cardPosition().y, RummyHandCards::kPilePosition.y, 0.5f);
    EXPECT_FALSE(card->node().activeSelf());

    // An empty chair flies nothing, and the pile still takes the card.
    seats->discardACard(4, "9s", [&] { ++landed; });
    EXPECT_EQ(landed, 2);
    seats->pickACard(4, "9s", true);
    EXPECT_FALSE(card->node().activeSelf());
}

}  // namespace
}  // namespace rummy
