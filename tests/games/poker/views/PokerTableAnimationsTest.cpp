// The poker table's looks on the manual clock: the banner naming the winning hand, cards turning
// over, a fold closing the hole cards up, players joining and leaving, the dealer mark, the
// winner's stars and ray, the pot's chips bouncing, a refill's chips and the chip counter's
// glow; and a resume that ends each of them in its final look.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/views/MainChipContainer.h"
#include "games/poker/views/PokerChipFlights.h"
#include "games/poker/views/PokerCommunityCards.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBets.h"
#include "games/poker/views/PokerTableBoard.h"
#include "games/poker/views/PokerWinBanner.h"
#include "shell/controller/ControllerServices.h"
#include "table/widgets/CardView.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/ShapeArt.h"
#include "table/widgets/WinSparkles.h"

namespace {

namespace PM = PokerMessage;
using poker::PokerSeatView;
using poker::PokerTableBoard;
using poker::PokerWinBanner;
using States = poker::PokerPlayerView::PlayerStates;

constexpr float kFrame = 0.02f;

class PokerTableAnimationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        engine::Node& root = engine.createRoot("PokerGameController");
        engine::Node& layer2 = root.addChild("layer2");
        views = PokerTableBoard::build(layer2, {[](int32_t, int64_t) {}, [](bool) {}});
        board = dynamic_cast<PokerTableBoard*>(views.table);
        for (std::size_t c = 0; c < 5; ++c)
            seats[c] = dynamic_cast<PokerSeatView*>(views.seats[c]);
        engine.step(kFrame);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.step(kFrame);
    }
    PokerWinBanner& banner() const { return *board->winBanner(); }
    static PM::PotWinners winner(std::vector<std::string> cards, int32_t type) {
        PM::PotWinners w;
        w.winnerCardType = type;
        w.winnerCardList.emplace();
        w.winnerCardList->playerHandCard =
            std::vector<std::optional<std::string>>(cards.begin(), cards.end());
        return w;
    }
    static float scaleX(const engine::Node& n) { return n.localScale().x; }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    poker::PokerGameController::Views views;
    PokerTableBoard* board = nullptr;
    std::array<PokerSeatView*, 5> seats{};
};

TEST(PokerWinBannerNames, EachWinningHandTypeHasItsNameAndOthersNone) {
    const std::pair<int32_t, const char*> cases[] = {
        {1, "Royal Flush"}, {2, "Straight Flush"},
        {8, "Two Pair"},    {10, "High Card"},
        {11, "Winner"},     {0, ""},
        {12, ""},           {-786, ""},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(PokerWinBanner::handName(type), name) << type;
}

// The banner grows in over 0.4 s with its ring, holds, shrinks and fades from 3 s on, and stays
// there faded until the table stops it.
TEST_F(PokerTableAnimationsTest, TheWinBannerGrowsInHoldsThenFadesAndStaysUntilStopped) {
    banner().startBannerAnim(8);
    EXPECT_TRUE(banner().shown());
    EXPECT_EQ(banner().typeText()->text(), "Two Pair");
    EXPECT_FLOAT_EQ(banner().alpha(), 0);
    EXPECT_FLOAT_EQ(scaleX(banner().node()), 0);
    EXPECT_FALSE(banner().ring()->activeSelf());
    step(0.5f);
    EXPECT_FLOAT_EQ(banner().alpha(), 1);
    EXPECT_FLOAT_EQ(scaleX(banner().node()), 1);
    EXPECT_TRUE(banner().ring()->activeSelf());
    step(2.0f);
    EXPECT_LT(banner().ringAngle(), -90) << "the ring turns";
    // By its kept turned pictures: nothing in it is turned for the window to turn every frame.
    engine::Node* burst = banner().ring()->find("Ray0");
    engine::Node* rays = banner().ring()->find("Ray1");
    ASSERT_TRUE(burst && rays);
    for (engine::Node* n : {banner().ring(), burst, rays})
        EXPECT_FLOAT_EQ(n->localRotation(), 0) << n->name();
    EXPECT_EQ(burst->getComponent<engine::Image>()->sprite()->texture,
              table::ShapeArt::turnedBurst(banner().ringAngle()).texture);
    EXPECT_EQ(rays->getComponent<engine::Image>()->sprite()->texture,
              table::ShapeArt::turnedRays(banner().ringAngle() + 45).texture);
    EXPECT_FLOAT_EQ(banner().alpha(), 1);
    step(1.0f);
    EXPECT_FLOAT_EQ(banner().alpha(), 0);
    EXPECT_FLOAT_EQ(scaleX(banner().node()), 0.5f);
    EXPECT_FALSE(banner().ring()->activeSelf());
    EXPECT_TRUE(banner().shown()) << "faded, not gone";
    banner().stopBannerAnim();
    EXPECT_FALSE(banner().shown());
    EXPECT_FLOAT_EQ(banner().ringAngle(), 0);
}

// The table shows the banner for a winner with cards, none for a hand won without them, and
// takes it away when the pot is paid or the next hand starts.
TEST_F(PokerTableAnimationsTest, TheTableShowsTheBannerWhileAWinningHandIsRaised) {
    PM::DealCards river;
    river.dealType = 1000;
    river.communityCard = std::vector<std::optional<std::string>>{"14h", "14c", "13d", "11c", "4d"};
    board->showCommunityCards(river);
    int handedOn = 0;
    board->performWinAnimation(winner({}, 3), [&] { ++handedOn; });
    EXPECT_EQ(handedOn, 1);
    EXPECT_FALSE(banner().shown()) << "no cards, no banner";

    board->performWinAnimation(winner({"14h", "14c", "13d", "11c", "4d"}, 9), [&] { ++handedOn; });
    step(0.5f);
    EXPECT_TRUE(banner().shown());
    EXPECT_EQ(banner().typeText()->text(), "One Pair");
    board->payOutPot(0);
    EXPECT_FALSE(banner().shown());

    board->performWinAnimation(winner({"14h"}, 2), [&] { ++handedOn; });
    EXPECT_TRUE(banner().shown());
    board->clearTable();
    EXPECT_FALSE(banner().shown());
}

// The same five cards dealt again while a winning hand is raised put the cards back in place,
// and the highlight still hands the sequence on when its time is up.
TEST_F(PokerTableAnimationsTest, ARepeatedDealDuringAHighlightStillHandsTheSequenceOn) {
    PM::DealCards river;
    river.dealType = 1000;
    river.communityCard = std::vector<std::optional<std::string>>{"14h", "14c", "13d", "11c", "4d"};
    board->showCommunityCards(river);
    int handedOn = 0;
    board->performWinAnimation(winner({"14h", "14c", "13d", "11c", "4d"}, 9), [&] { ++handedOn; });
    step(1.0f);
    board->showCommunityCards(river);
    step(poker::PokerCommunityCards::kHighlightSeconds);
    EXPECT_EQ(handedOn, 1);
}

// A board card arrives face down and turns over when it lands, bouncing to 1.2 on the way; the
// player's own cards turn over when dealt in view and show at once when redrawn.
TEST_F(PokerTableAnimationsTest, CardsTurnOverWhenTheyOpenInView) {
    PM::DealCards flop;
    flop.communityCard = std::vector<std::optional<std::string>>{"4d", "11c", "2s"};
    board->showCommunityCards(flop);
    table::CardView& first = *board->communityCards()->card(0);
    step(0.3f);
    EXPECT_TRUE(first.node().activeSelf());
    EXPECT_FALSE(first.frontShown()) << "on its way, face down";
    step(0.26f);  // landed at 0.5 s, the edge reached at 0.56 s
    float widest = 0;
    bool openSeen = false;
    for (int f = 0; f < 20; ++f) {
        widest = std::max(widest, scaleX(first.node()));
        openSeen = openSeen || first.frontShown();
        engine.step(kFrame);
    }
    EXPECT_TRUE(openSeen);
    EXPECT_NEAR(widest, 1.2f, 0.05f);
    EXPECT_FLOAT_EQ(scaleX(first.node()), 1);

    PokerSeatView& me = *seats[2];
    me.setState(States::BLIND);
    me.showMyCards({"14h", "10c"}, true);
    EXPECT_FALSE(me.holeCard(0)->frontShown()) << "still turning";
    step(0.04f);
    EXPECT_LT(scaleX(me.holeCard(0)->node()), 0.5f);
    step(0.1f);
    EXPECT_TRUE(me.holeCard(0)->frontShown());
    EXPECT_FLOAT_EQ(scaleX(me.holeCard(0)->node()), 1);

    PokerSeatView& other = *seats[3];
    other.setState(States::BLIND);
    other.setOpenCardsDataVrell({"12d", "3s"}, false);
    EXPECT_TRUE(other.holeCard(1)->frontShown()) << "a replayed showdown opens at once";
}

// A fold closes the two cards up by 10 units over 0.5 s, the right-hand card moving on chairs 2
// to 4 and the left-hand card on chairs 0 and 1; a replayed fold lies closed up at once.
TEST_F(PokerTableAnimationsTest, AFoldClosesTheHoleCardsUp) {
    struct Case {
        int32_t chair;
        bool animate;
        std::array<float, 2> moved;
    };
    const Case cases[] = {
        {1, true, {10, 0}},
        {3, true, {0, -10}},
        {2, true, {0, -10}},
        {0, false, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chair);
        PokerSeatView& seat = *seats[static_cast<std::size_t>(c.chair)];
        seat.setState(States::BLIND);
        seat.animatePlayerState = c.animate;
        seat.setState(States::FOLD);
        EXPECT_TRUE(seat.animatePlayerState) << "back on for the next change";
        for (int32_t i = 0; i < 2; ++i) {
            const float rest = PokerSeatView::holeCardPosition(c.chair, i).x;
            const float x0 = seat.holeCard(i)->node().localPosition().x;
            EXPECT_FLOAT_EQ(x0, c.animate ? rest : rest + c.moved[static_cast<std::size_t>(i)]) << i;
        }
        step(0.25f);
        if (c.animate && c.moved[1] != 0) {
            const float x = seat.holeCard(1)->node().localPosition().x;
            const float rest = PokerSeatView::holeCardPosition(c.chair, 1).x;
            EXPECT_LT(x, rest);
            EXPECT_GT(x, rest - 10);
        }
        step(0.3f);
        for (int32_t i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(
                seat.holeCard(i)->node().localPosition().x,
                PokerSeatView::holeCardPosition(c.chair, i).x + c.moved[static_cast<std::size_t>(i)])
                << i;
        EXPECT_TRUE(seat.holeCard(0)->greyedOut());
    }
}

// A player sitting down: the picture grows and the seat fades in over 0.3 s, then the chips
// appear over 0.2 s. Leaving fades the seat out over 0.5 s before the empty chair shows again.
TEST_F(PokerTableAnimationsTest, PlayersJoinAndLeaveWithTheirSeatFading) {
    PokerSeatView& seat = *seats[4];
    engine::Node& picture = seat.picture()->node();
    engine::Node& chips = *seat.balanceNode();
    for (const PokerSeatView* s : seats)
        EXPECT_FALSE(s->node().activeSelf()) << "an empty chair is not drawn, chair " << s->chair();
    seat.setState(States::JOINED);
    EXPECT_TRUE(seat.node().activeSelf());
    EXPECT_FLOAT_EQ(seat.seatAlpha(), 0);
    EXPECT_FLOAT_EQ(scaleX(picture), 0);
    EXPECT_FLOAT_EQ(scaleX(chips), 0);
    step(0.16f);
    EXPECT_GT(seat.seatAlpha(), 0.3f);
    EXPECT_LT(seat.seatAlpha(), 0.7f);
    step(0.16f);
    EXPECT_FLOAT_EQ(seat.seatAlpha(), 1);
    EXPECT_FLOAT_EQ(scaleX(picture), 1);
    EXPECT_LT(scaleX(chips), 1) << "the chips come after";
    step(0.24f);
    EXPECT_FLOAT_EQ(scaleX(chips), 1);

    seat.setState(States::LEFT);
    step(0.26f);
    EXPECT_LT(seat.seatAlpha(), 0.6f);
    EXPECT_LT(scaleX(picture), 1);
    EXPECT_TRUE(seat.node().activeSelf()) << "still fading";
    step(0.3f);
    EXPECT_FALSE(seat.node().activeSelf()) << "the empty chair goes";
    EXPECT_FLOAT_EQ(seat.seatAlpha(), 1);
    EXPECT_FLOAT_EQ(scaleX(picture), 1);
    // A seat that is not drawn leaves at once.
    seats[0]->setState(States::LEFT);
    EXPECT_FALSE(seats[0]->node().activeSelf());

    // A replayed join (the resume's redraw) shows the seat at once.
    seat.animatePlayerState = false;
    seat.setState(States::JOINED);
    EXPECT_FLOAT_EQ(seat.seatAlpha(), 1);
    EXPECT_FLOAT_EQ(scaleX(chips), 1);
}

// The dealer mark drops from five times its size, then bounces to 1.5 and settles.
TEST_F(PokerTableAnimationsTest, TheDealerMarkDropsOntoTheSeatAndBounces) {
    PokerSeatView& seat = *seats[1];
    engine::Node& mark = *seat.dealerMark();
    seat.setDealer(true);
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_FLOAT_EQ(scaleX(mark), 5);
    float widestAfterLanding = 0;
    step(0.4f);
    for (int f = 0; f < 10; ++f) {
        widestAfterLanding = std::max(widestAfterLanding, scaleX(mark));
        engine.step(kFrame);
    }
    EXPECT_NEAR(widestAfterLanding, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(scaleX(mark), 1);
    seat.setDealer(false);
    EXPECT_FLOAT_EQ(scaleX(mark), 1);
}

// A winner's celebration in order on the manual clock: the stars at once, the particles and the
// turning ray 0.5 s later, the pot's chips leaving 1 s after that, landing (credited) 1.2 s into
// their flight and fading 0.9 s more before the next pot may start; the next state change takes
// the stars and the ray away.
TEST_F(PokerTableAnimationsTest, AWinnersCelebrationRunsStarsParticlesFlightAndFadeInTurn) {
    PokerSeatView& seat = *seats[0];
    seat.setState(States::OPENCARDS);
    std::vector<std::string> moments;
    float now = 0;
    const auto at = [&moments](const char* what) { return [&moments, what] { moments.push_back(what); }; };
    seat.ShowWinning_Stars_Vrell(300, {at("fly"), at("arrived"), at("done")});
    ASSERT_TRUE(seat.stars()->activeSelf());
    const auto& calls = seat.stars()->getComponent<engine::Animator>()->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "Mine");
    const auto sparkling = [&seat] { return !seat.sparkles()->effect()->system().particles().empty(); };
    struct Check {
        float until;
        std::size_t moments;
    };
    // Each row: the clock runs to `until`; that many of fly, arrived and done have come.
    const Check timeline[] = {
        {0.45f, 0}, {0.6f, 0}, {1.45f, 0}, {1.55f, 1}, {2.65f, 1}, {2.75f, 2}, {3.55f, 2}, {3.65f, 3},
    };
    for (const Check& c : timeline) {
        while (now < c.until - 1e-4f) {
            engine.step(kFrame);
            now += kFrame;
        }
        SCOPED_TRACE(c.until);
        EXPECT_EQ(moments.size(), c.moments);
        if (c.until < 0.5f) {
            EXPECT_FALSE(sparkling()) << "the particles wait for the stars";
            EXPECT_FLOAT_EQ(seat.ray()->getComponent<table::RayEffect>()->angle(), 0) << "the ray waits too";
        } else if (c.until < 2.7f) {
            EXPECT_TRUE(sparkling());
        }
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"fly", "arrived", "done"}));
    EXPECT_TRUE(seat.ray()->activeSelf());
    EXPECT_LT(seat.ray()->getComponent<table::RayEffect>()->angle(), -90);
    EXPECT_TRUE(seat.stars()->activeSelf()) << "the stars stay until the next hand";
    seat.setState(States::JOINED);
    EXPECT_FALSE(seat.stars()->activeSelf());
    EXPECT_FALSE(seat.ray()->activeSelf());
}

// A seat's own marks come and go with its player: a chat line stays 5 s and a line of spaces
// hides the bubble; the player's own cards pulse the first time they show in a hand only; a
// chair that empties takes its bet and its "All In" with it.
TEST_F(PokerTableAnimationsTest, ASeatsChatPulseAndBetComeAndGoWithItsPlayer) {
    PokerSeatView& me = *seats[2];
    engine::Node& bubble = me.chatText()->node();
    me.showChatText("nice hand");
    step(4.9f);
    EXPECT_TRUE(bubble.activeSelf());
    step(0.2f);
    EXPECT_FALSE(bubble.activeSelf());
    me.showChatText("gg");
    me.showChatText("   ");
    EXPECT_FALSE(bubble.activeSelf()) << "nothing to say hides the bubble";

    const auto widest = [this](PokerSeatView& seat) {
        float most = 0;
        for (int f = 0; f < 60; ++f) {
            engine.step(kFrame);
            most = std::max(most, scaleX(*seat.holeCard(0)->cardFront()));
        }
        return most;
    };
    me.setState(States::JOINED);
    me.setState(States::DEALME);
    me.showMyCards({"14s", "14h"}, true);
    EXPECT_NEAR(widest(me), 1.25f, 0.05f) << "the first reveal pulses";
    me.setState(States::BLIND);
    me.showMyCards({"14s", "14h"}, true);
    EXPECT_FLOAT_EQ(widest(me), 1) << "not again in the same hand";
    me.setState(States::JOINED);
    me.setState(States::DEALME);
    me.showMyCards({"2s", "2h"}, true);
    EXPECT_GT(widest(me), 1.2f) << "the next hand pulses again";

    poker::PokerTableBets& bets = *board->tableBets();
    seats[3]->setState(States::JOINED);
    bets.playPlayerBet(3, 500, 500, 7, false);
    EXPECT_EQ(bets.caption(3), "All In");
    seats[3]->setState(States::LEFT);
    EXPECT_EQ(bets.caption(3), "");
    EXPECT_FALSE(bets.getIsBetAmtVisible(3));
}

// Bets still flying when the pot update lands make the main pot's chips bounce once; a replayed
// update, with nothing in the air, does not.
TEST_F(PokerTableAnimationsTest, BetsLandingOnThePotMakeItsChipsBounce) {
    board->tableBets()->playPlayerBet(3, 40, 40, 5, false);
    PM::GamePlayNotif pot;
    pot.notifType = 10;
    pot.potSize = std::vector<int64_t>{40};
    board->onGamePlayNotif(pot);
    const engine::Animator& pile = *board->potHolder()->node().getComponent<engine::Animator>();
    const auto bounces = [&pile] {
        int n = 0;
        for (const auto& call : pile.calls())
            n += call.kind == engine::Animator::Call::Kind::Trigger && call.name == "playpotchips";
        return n;
    };
    EXPECT_EQ(bounces(), 0);
    step(PokerTableBoard::kPotUpdateSeconds + kFrame);
    EXPECT_EQ(bounces(), 1);
    step(0.1f);
    EXPECT_GT(scaleX(*board->potHolder()->potChip(0)), 1);
    step(0.4f);
    EXPECT_FLOAT_EQ(scaleX(*board->potHolder()->potChip(0)), 1);

    pot.recon = true;
    board->onGamePlayNotif(pot);
    step(1.0f);
    EXPECT_EQ(bounces(), 1);
}

// The app comes back while everything runs: every look ends as it would have ended.
TEST_F(PokerTableAnimationsTest, AResumeEndsEveryLookInItsFinalState) {
    PokerSeatView& me = *seats[2];
    PokerSeatView& other = *seats[3];
    me.setState(States::JOINED);
    other.setState(States::BLIND);
    me.setDealer(true);
    other.setState(States::FOLD);
    me.setState(States::BLIND);
    me.showMyCards({"14h", "10c"}, true);
    board->performWinAnimation(winner({"14h"}, 1), [] {});
    step(0.1f);
    engine.tweens().killGroup(poker::PokerTableView::kTweenGroup);
    board->endAllAnimations();
    for (PokerSeatView* s : seats)
        s->endAnimations();
    EXPECT_FLOAT_EQ(me.seatAlpha(), 1);
    EXPECT_FLOAT_EQ(scaleX(*me.dealerMark()), 1);
    EXPECT_TRUE(me.holeCard(0)->frontShown());
    EXPECT_FLOAT_EQ(scaleX(me.holeCard(0)->node()), 1);
    EXPECT_FLOAT_EQ(other.holeCard(1)->node().localPosition().x,
                    PokerSeatView::holeCardPosition(3, 1).x + PokerSeatView::packOffset(3, 1));
    EXPECT_FALSE(banner().shown());
}

// A refill's chips leave the header's chip icon and land on the seat's chips in the time given;
// a new hand or a resume ends the flight where it is.
TEST_F(PokerTableAnimationsTest, RefillChipsFlyFromTheChipIconToTheSeatAndStopWithTheHand) {
    engine::Node& header = engine.createRoot("Header");
    poker::MainChipContainer& counter = poker::MainChipContainer::create(header, {});
    counter.show(1000);
    engine::Node& chips = *board->chipFlights()->refillChips();
    const engine::Vec3 from = counter.chipIcon()->position(), to = seats[4]->balanceNode()->position();
    struct Case {
        const char* name;
        void (*cut)(PokerTableBoard&);
    };
    const Case cases[] = {
        {"lands", nullptr},
        {"new hand", [](PokerTableBoard& b) { b.clearTable(); }},
        {"resume", [](PokerTableBoard& b) { b.stopChipFlight(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->flyRefillChips(*counter.chipIcon(), *seats[4], 1.0f);
        EXPECT_TRUE(chips.activeSelf());
        EXPECT_NEAR(chips.position().x, from.x, 0.01f);
        EXPECT_NEAR(chips.position().y, from.y, 0.01f);
        step(0.5f);
        ASSERT_TRUE(chips.activeSelf()) << "still on its way";
        const engine::Vec3 mid = chips.position();
        EXPECT_GT(std::hypot(mid.x - from.x, mid.y - from.y), 20);
        EXPECT_GT(std::hypot(mid.x - to.x, mid.y - to.y), 20);
        if (c.cut) {
            c.cut(*board);
            EXPECT_FALSE(chips.activeSelf());
            step(0.6f);
            EXPECT_FALSE(chips.activeSelf()) << "nothing brings it back";
            continue;
        }
        step(0.48f);
        EXPECT_TRUE(chips.activeSelf());
        step(0.1f);
        EXPECT_FALSE(chips.activeSelf()) << "gone once it lands";
        EXPECT_NEAR(chips.position().x, to.x, 0.01f);
        EXPECT_NEAR(chips.position().y, to.y, 0.01f);
    }
}

// The chip counter's glow: half a second's wait, then two pulses of 0.8 s up and 0.8 s down; it
// shows only while it runs, a second pot starts it over and a resume takes it away at once.
TEST_F(PokerTableAnimationsTest, TheChipCounterGlowsTwiceAfterAWaitAndAResumeEndsIt) {
    engine::Node& header = engine.createRoot("Header");
    poker::MainChipContainer& counter = poker::MainChipContainer::create(header, {});
    engine::Image& glow = *counter.parts().glowImg;
    EXPECT_FALSE(glow.node().activeSelf()) << "no glow before a pot";
    counter.glowAnimation();
    EXPECT_TRUE(glow.node().activeSelf());
    // Elapsed time and the glow's opacity then.
    const std::pair<float, float> timeline[] = {{0.4f, 0}, {1.3f, 1}, {2.1f, 0}, {2.9f, 1}};
    float at = 0;
    for (const auto& [when, alpha] : timeline) {
        step(when - at);
        at = when;
        EXPECT_NEAR(glow.color().a, alpha, 0.05f) << "at " << when << " s";
        EXPECT_TRUE(glow.node().activeSelf());
    }
    step(0.7f);
    EXPECT_TRUE(glow.node().activeSelf()) << "still fading";
    EXPECT_GT(glow.color().a, 0);
    EXPECT_LT(glow.color().a, 0.3f);
    step(0.2f);
    EXPECT_FALSE(glow.node().activeSelf()) << "gone after the second pulse";

    counter.glowAnimation();
    step(1.0f);
    counter.glowAnimation();
    step(1.3f);
    EXPECT_NEAR(glow.color().a, 1, 0.05f) << "the second pot started it over";
    counter.FadeGlowAnimation();
    EXPECT_FALSE(glow.node().activeSelf());
    EXPECT_FLOAT_EQ(glow.color().a, 0);
    step(4.0f);
    EXPECT_FALSE(glow.node().activeSelf()) << "nothing of the glow was left running";
}

// A check mark lasts its street: the next community cards take it away, as they take the bets.
TEST_F(PokerTableAnimationsTest, TheNextCommunityCardsTakeTheCheckMarksAway) {
    seats[3]->playerID = 12;
    seats[3]->setState(States::BLIND);
    PM::GamePlayNotif check;
    check.notifType = 8;
    check.playingUser = 12;
    board->onGamePlayNotif(check);
    ASSERT_TRUE(seats[3]->checkShown());
    PM::DealCards flop;
    flop.dealType = 1000;
    flop.communityCard.emplace(std::vector<std::optional<std::string>>{"2s", "3s", "4s"});
    board->showCommunityCards(flop);
    EXPECT_FALSE(seats[3]->checkShown());
}

// A second pot update within the wait replaces the first: the first wait shows the second's pots,
// and the second wait finds nothing more to show.
TEST_F(PokerTableAnimationsTest, ASecondPotUpdateWithinTheWaitShowsWithTheFirstWait) {
    const auto mainPot = [this] {
        const engine::Node* pot = board->potHolder()->potNode(0);
        return pot && pot->activeSelf() ? pot->find("Amount")->getComponent<engine::Text>()->text()
                                        : std::string("none");
    };
    PM::GamePlayNotif pot;
    pot.notifType = 10;
    pot.potSize = std::vector<int64_t>{40};
    board->onGamePlayNotif(pot);
    step(0.3f);
    pot.potSize = std::vector<int64_t>{90};
    board->onGamePlayNotif(pot);
    step(PokerTableBoard::kPotUpdateSeconds - 0.3f + kFrame);
    EXPECT_NE(mainPot(), "none") << "shown 0.65 s after the first update";
    step(0.5f);
    EXPECT_EQ(mainPot(), "90");
}

// A pot carried to its winner lands on the seat's chips and then sinks below them as it fades.
TEST_F(PokerTableAnimationsTest, APotCarriedToItsWinnerSinksAsItFades) {
    PokerSeatView& seat = *seats[1];
    seat.setState(States::OPENCARDS);
    board->potHolder()->handlePotUpdate({300}, true);
    board->flyPotToSeat(0, seat, 300);
    const engine::Node& chips = *board->chipFlights()->movingBet(1);
    const engine::Vec3 landing = seat.balanceNode()->position();
    step(PokerSeatView::kPotFlightSeconds + kFrame);
    EXPECT_NEAR(chips.position().y, landing.y, 2.0f) << "on the seat's chips";
    step(poker::PokerChipFlights::kPotFadeSeconds / 2);
    ASSERT_TRUE(chips.activeSelf());
    EXPECT_LT(chips.position().y, landing.y - 5) << "sinking";
    EXPECT_NEAR(chips.position().x, landing.x, 0.5f);
    step(poker::PokerChipFlights::kPotFadeSeconds / 2 + kFrame);
    EXPECT_FALSE(chips.activeSelf());
}

}  // namespace
