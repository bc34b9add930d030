// The community cards, the pots and the seats' hole cards on the headless engine and the manual
// clock: when each card of the flop, turn and river lands, what a winning hand lifts, the pots a
// list shows, and which hole cards a player sees face up.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/views/PokerCommunityCards.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBets.h"
#include "shell/controller/ControllerServices.h"
#include "table/widgets/CardView.h"
#include "table/widgets/TurnTimer.h"

namespace {

namespace PM = PokerMessage;
using poker::PokerCommunityCards;
using poker::PokerPotHolder;
using poker::PokerSeatView;
using poker::PokerTableBets;
using States = poker::PokerPlayerView::PlayerStates;

constexpr float kFrame = 0.05f;

class PokerTableViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        root = &engine.createRoot("PokerTable");
        cards = &PokerCommunityCards::create(*root, {0, 20});
        pots = &PokerPotHolder::create(*root);
        bets = &PokerTableBets::create(*root);
        for (int32_t c = 0; c < 5; ++c)
            seats[static_cast<std::size_t>(c)] = &PokerSeatView::create(*root, c);
        engine.step(kFrame);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.step(kFrame);
    }
    static PM::DealCards deal(const std::vector<std::string>& codes, int32_t dealType = 0) {
        PM::DealCards d;
        d.dealType = dealType;
        d.communityCard.emplace(codes.begin(), codes.end());
        return d;
    }
    bool shown(int32_t slot) const { return cards->card(slot)->node().activeSelf(); }
    bool open(int32_t slot) const { return shown(slot) && cards->card(slot)->frontShown(); }
    float y(const table::CardView& c) const { return c.node().localPosition().y; }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node* root = nullptr;
    PokerCommunityCards* cards = nullptr;
    PokerPotHolder* pots = nullptr;
    PokerTableBets* bets = nullptr;
    std::array<PokerSeatView*, 5> seats{};
};

const std::vector<std::string> kBoard{"14s", "13h", "4d", "11c", "2s"};

// When each slot's card first shows, stepping the clock from the message on.
TEST_F(PokerTableViewsTest, FlopTurnAndRiverLandOnTheirTiming) {
    struct Case {
        const char* name;
        std::size_t alreadyShown;  // the flop dealt by an earlier message, without animation
        std::size_t received;
        std::array<float, 5> appears;  // -1: not dealt by this message
    };
    const Case cases[] = {
        {"five on a fresh table", 0, 5, {0, 0, 0, 1.2f, 2.1f}},
        {"five after the flop", 3, 5, {-1, -1, -1, 0.1f, 0.9f}},
        {"four after the flop", 3, 4, {-1, -1, -1, 0, -1}},
        {"the flop", 0, 3, {0, 0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cards->reset();
        if (c.alreadyShown)
            cards->handleCommunityCards(deal({kBoard.begin(), kBoard.begin() + 3}, 1000));
        cards->handleCommunityCards(deal({kBoard.begin(), kBoard.begin() + static_cast<long>(c.received)}));
        std::array<float, 5> seen{-1, -1, -1, -1, -1};
        for (int f = 0; f <= 80; ++f) {
            for (int32_t s = 0; s < 5; ++s)
                if (shown(s) && seen[static_cast<std::size_t>(s)] < 0)
                    seen[static_cast<std::size_t>(s)] = static_cast<float>(f) * kFrame;
            engine.step(kFrame);
        }
        for (std::size_t s = c.alreadyShown; s < 5; ++s)
            EXPECT_NEAR(seen[s], c.appears[s], kFrame + 1e-3f) << "slot " << s;
        // Every card dealt ends open in its slot, the ace read as the shared views' "1s".
        // The slots from the left, 76 apart on the view's line 45.
        constexpr std::array<float, 5> kSlotX{-155, -79, -3, 73, 149};
        for (int32_t s = 0; s < static_cast<int32_t>(c.received); ++s) {
            EXPECT_TRUE(open(s)) << "slot " << s;
            EXPECT_FLOAT_EQ(cards->card(s)->node().localPosition().x, kSlotX[static_cast<std::size_t>(s)]);
            EXPECT_FLOAT_EQ(y(*cards->card(s)), 45) << "slot " << s;
        }
        EXPECT_EQ(cards->code(0), "1s");
        EXPECT_EQ(cards->communityCardSize(), static_cast<int32_t>(c.received));
    }
}

TEST_F(PokerTableViewsTest, AReplayedDealPlacesTheCardsOpenAtOnceAndARepeatDealsNothingMore) {
    cards->handleCommunityCards(deal(kBoard, 1000));
    for (int32_t s = 0; s < 5; ++s)
        EXPECT_TRUE(open(s)) << s;
    cards->handleCommunityCards(deal(kBoard));
    EXPECT_EQ(cards->communityCardSize(), 5);
    // Too few or too many codes deal nothing.
    cards->reset();
    cards->handleCommunityCards(deal({"2s", "3s"}));
    cards->handleCommunityCards(deal({"2s", "3s", "4s", "5s", "6s", "7s"}));
    step(3);
    EXPECT_EQ(cards->communityCardSize(), 0);
    EXPECT_FALSE(shown(0));
}

TEST_F(PokerTableViewsTest, AWinningHandLiftsItsCardsDimsTheRestAndHandsOnWhenTheySettle) {
    cards->handleCommunityCards(deal(kBoard, 1000));
    int done = 0;
    cards->performWinAnimation({"14S", "4d", "9h"}, [&done] { ++done; });
    step(1);
    EXPECT_EQ(done, 0);
    // The winning cards rise from the slots' line 45 to 76.
    EXPECT_NEAR(y(*cards->card(0)), 76, 0.01f);
    EXPECT_NEAR(y(*cards->card(2)), 76, 0.01f);
    EXPECT_FLOAT_EQ(y(*cards->card(1)), 45);
    EXPECT_TRUE(cards->card(1)->greyedOut());
    EXPECT_FALSE(cards->card(0)->greyedOut());
    step(2.6f);
    EXPECT_EQ(done, 1);
    for (int32_t s = 0; s < 5; ++s) {
        EXPECT_FALSE(cards->card(s)->greyedOut()) << s;
        EXPECT_FLOAT_EQ(y(*cards->card(s)), 45) << s;
    }

    // Nothing to lift: the sequence goes on at once, an unreadable code matching nothing.
    done = 0;
    cards->performWinAnimation({}, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    cards->performWinAnimation({"9h", "Xs", ""}, [&done] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(cards->card(0)->greyedOut()) << "the board's cards dimmed";
}

TEST_F(PokerTableViewsTest, PotsShowTheMainPotAndUpToThreeSidePots) {
    const auto shownPots = [this] {
        std::vector<int32_t> out;
        for (int32_t t = 0; t < 4; ++t)
            if (pots->potNode(t)->activeSelf())
                out.push_back(t);
        return out;
    };
    for (std::size_t n = 1; n <= 4; ++n) {
        std::vector<int64_t> sizes;
        for (std::size_t i = 0; i < n; ++i)
            sizes.push_back(100 * static_cast<int64_t>(i + 1));
        pots->handlePotUpdate(sizes, false);
        EXPECT_EQ(pots->getNoOfPots(), static_cast<int32_t>(n));
        EXPECT_EQ(shownPots().size(), n);
    }
    step(1);
    EXPECT_EQ(pots->potNode(3)->find("Amount")->getComponent<engine::Text>()->text(), "400");
    // Each pot has a place of its own.
    for (int32_t a = 0; a < 4; ++a)
        for (int32_t b = a + 1; b < 4; ++b) {
            const engine::Vec2 pa = PokerPotHolder::potPosition(a), pb = PokerPotHolder::potPosition(b);
            EXPECT_TRUE(pa.x != pb.x || pa.y != pb.y) << a << " " << b;
        }

    // More than four entries: the four pots, nothing past them.
    pots->handlePotUpdate({10, 20, 30, 40, 50, 60}, false);
    EXPECT_EQ(pots->getNoOfPots(), 4);
    // A replayed update skips empty pots; a live one shows them.
    pots->handlePotUpdate({500, 0}, true);
    EXPECT_EQ(shownPots(), (std::vector<int32_t>{0}));
    pots->handlePotUpdate({500, 0}, false);
    EXPECT_EQ(shownPots(), (std::vector<int32_t>{0, 1}));

    // The pot being paid stands out, and goes when its chips leave; a bad type changes nothing.
    pots->animateSidePot(1);
    EXPECT_FLOAT_EQ(pots->potNode(1)->getComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_LT(pots->potNode(0)->getComponent<engine::CanvasGroup>()->alpha(), 0.5f);
    pots->animateSidePot(7);
    pots->potAnimation(-1);
    pots->potAnimation(1);
    EXPECT_EQ(shownPots(), (std::vector<int32_t>{0}));
}

TEST_F(PokerTableViewsTest, BetsShowEachChairsRoundTotalUntilTheNextCardsWhereOnlyAnAllInStays) {
    const struct {
        int32_t type;
        const char* caption;
    } captions[] = {{2, "S.Blind"}, {3, "B.Blind"}, {5, "Call"}, {6, "Raise"}, {7, "All In"},
                    {8, "Check"},   {13, "Bet"},    {4, ""},     {1, ""},      {99, ""}};
    for (const auto& c : captions)
        EXPECT_EQ(PokerTableBets::getBetDisplayStr(c.type), c.caption) << c.type;

    bets->playPlayerBet(1, 20, 20, 3, false);
    bets->playPlayerBet(1, 60, 40, 6, false);
    EXPECT_TRUE(bets->getIsBetAmtVisible(1));
    EXPECT_EQ(bets->betNode(1)->find("Amount")->getComponent<engine::Text>()->text(), "60");
    EXPECT_EQ(bets->caption(1), "Raise");
    // An action of no chips (a fold, a check) leaves the bet alone; so does a chair that is none.
    bets->playPlayerBet(1, 0, 0, 4, false);
    bets->playPlayerBet(3, 0, 0, 8, false);
    bets->playPlayerBet(7, 50, 50, 5, false);
    EXPECT_EQ(bets->amount(1), 60);
    EXPECT_FALSE(bets->getIsBetAmtVisible(3));
    // While the chair's turn runs its caption waits.
    bets->clearBetTypeOnTurn(1);
    bets->playPlayerBet(1, 100, 40, 5, true);
    EXPECT_EQ(bets->caption(1), "");
    bets->playPlayerBet(4, 900, 900, 7, false);

    bets->resetBetView();
    EXPECT_FALSE(bets->getIsBetAmtVisible(1));
    ASSERT_TRUE(bets->getIsBetAmtVisible(4));
    EXPECT_EQ(bets->caption(4), "All In");
    EXPECT_FALSE(bets->betNode(4)->find("Chip")->activeSelf()) << "the all-in keeps only its caption";
    bets->BetViewAllInReset();
    EXPECT_FALSE(bets->getIsBetAmtVisible(4));
    EXPECT_EQ(bets->caption(4), "");
}

TEST_F(PokerTableViewsTest, HoleCardsShowFaceUpOnlyToTheirPlayerUntilTheShowdown) {
    PokerSeatView& me = *seats[2];
    PokerSeatView& other = *seats[3];
    struct Hand {
        bool shown;
        bool open;
        bool dimmed;
    };
    const auto hand = [](const PokerSeatView& s) {
        const table::CardView& c = *s.holeCard(0);
        return Hand{c.node().activeSelf(), c.frontShown(), c.greyedOut()};
    };
    const auto expectHand = [&](const PokerSeatView& s, Hand want, const char* when) {
        const Hand got = hand(s);
        EXPECT_EQ(got.shown, want.shown) << when;
        EXPECT_EQ(got.open, want.open) << when;
        EXPECT_EQ(got.dimmed, want.dimmed) << when;
    };
    for (PokerSeatView* s : {&me, &other})
        s->setState(States::DEALME);
    expectHand(me, {false, false, false}, "waiting for the deal");
    for (PokerSeatView* s : {&me, &other})
        s->setState(States::BLIND);
    expectHand(other, {true, false, false}, "dealt: backs");
    me.showMyCards({"14h", "10c"}, true);
    // They turn over.
    step(0.2f);
    expectHand(me, {true, true, false}, "the player's own cards");
    EXPECT_EQ(me.holeCard(0)->getCardData(), "1h");
    EXPECT_EQ(me.holeCard(1)->getCardData(), "10c");

    me.setState(States::FOLD);
    other.setState(States::FOLD);
    expectHand(me, {true, true, true}, "the player's fold: face up, dimmed");
    expectHand(other, {true, false, true}, "another's fold: face down");

    // The showdown: the cards turn up, the winning one rises, the other dims, for 3.5 s.
    other.setOpenCardsDataVrell({"12d", "3s"}, true);
    step(0.2f);
    expectHand(other, {true, true, false}, "revealed");
    other.HighLightFinalCards({"12D", "11d", "10d", "9d", "8d"}, false);
    const float rest = other.holeCard(1)->node().localPosition().y;
    step(0.5f);
    EXPECT_GT(other.holeCard(0)->node().localPosition().y, rest);
    EXPECT_TRUE(other.holeCard(1)->greyedOut());
    EXPECT_FALSE(other.holeCard(0)->greyedOut());
    step(3.1f);
    EXPECT_FLOAT_EQ(other.holeCard(0)->node().localPosition().y, rest);
    EXPECT_FALSE(other.holeCard(1)->greyedOut());

    // The hand's end leaves the showdown on the table; the next hand puts the seat to watching.
    other.ResetPlayerForNewGame();
    expectHand(other, {true, true, false}, "the hand over, its cards still shown");
    EXPECT_EQ(other.state(), States::OPENCARDS);
    other.animatePlayerState = false;
    other.setState(States::JOINED);
    expectHand(other, {false, false, false}, "the next hand");
}

TEST_F(PokerTableViewsTest, TheTurnRingRunsAndAPauseThatOutlastsItEndsIt) {
    PokerSeatView& other = *seats[4];
    other.setState(States::BLIND);
    other.setTurn(true, 15);
    step(2);
    EXPECT_TRUE(other.turnTimer()->isAnimating());
    EXPECT_FALSE(other.turnTimer()->isMainPlayer());
    // Away 5.9 s: whole seconds count, the ring goes on.
    other.shiftTurnTimer(5900);
    EXPECT_TRUE(other.isTurn());
    EXPECT_TRUE(other.turnTimer()->isAnimating());
    other.shiftTurnTimer(60000);
    EXPECT_FALSE(other.isTurn());
    EXPECT_FALSE(other.turnTimer()->isAnimating());
    // A turn of no time, or a negative one, runs no ring.
    other.setTurn(true, -3);
    EXPECT_FALSE(other.turnTimer()->isAnimating());
}

TEST_F(PokerTableViewsTest, NamesAreCutToNineCharactersNotBytes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"Ravishankar1", "Ravishank"}, {"Asha", "Asha"}, {"ÄäÖöÜüßéèê", "ÄäÖöÜüßéè"}, {"", ""}};
    for (const auto& c : cases) {
        seats[1]->setPlayerName(c.in);
        EXPECT_EQ(seats[1]->nameText()->text(), c.out) << c.in;
    }
}

// The others' chairs are drawn a tenth smaller than the player's: the picture, the chips and
// their figures, the ray; their fold mark at 0.82. The name is the same size at every chair.
TEST_F(PokerTableViewsTest, TheOthersChairsAreDrawnSmallerThanThePlayers) {
    const PokerSeatView& mine = *seats[PokerSeatView::kMyChair];
    const auto size = [](const PokerSeatView& seat, const char* part) {
        return seat.node().find(part)->rectSize();
    };
    for (const int32_t c : {0, 1, 3, 4}) {
        const PokerSeatView& other = *seats[static_cast<std::size_t>(c)];
        for (const auto& [part, ratio] : {std::pair<const char*, float>{"Picture", 0.9f},
                                          {"Balance", 0.9f},
                                          {"RayEffect", 0.9f},
                                          {"Pack", 0.82f}}) {
            EXPECT_NEAR(size(other, part).x, size(mine, part).x * ratio, 0.01f)
                << "chair " << c << " " << part;
            EXPECT_NEAR(size(other, part).y, size(mine, part).y * ratio, 0.01f)
                << "chair " << c << " " << part;
        }
        const auto font = [](const PokerSeatView& seat, const char* part) {
            return static_cast<float>(seat.node().find(part)->getComponent<engine::Text>()->fontSize());
        };
        EXPECT_NEAR(font(other, "Balance"), font(mine, "Balance") * 0.9f, 0.5f) << "chair " << c;
        EXPECT_NEAR(font(other, "Pack/Text"), font(mine, "Pack/Text") * 0.82f, 0.5f) << "chair " << c;
        EXPECT_EQ(font(other, "Name"), font(mine, "Name")) << "chair " << c;
        EXPECT_EQ(size(other, "CheckLabel"), size(mine, "CheckLabel")) << "chair " << c;
    }
}

// The hand's place in each seat, and what comes forward at the showdown: one winning card grows
// by half and steps up a quarter of its height and a quarter of its width towards the table's
// middle, the card it would cover half a width aside; both winning cards go forward as one hand.
// After 3.5 s all is back.
TEST_F(PokerTableViewsTest, WinningHoleCardsComeForwardTowardsTheMiddleAndGoBack) {
    // Where each chair's two cards lie in its seat.
    constexpr std::array<engine::Vec2, 5> kHand{{{-53, -26}, {-53, -17}, {194, -14}, {144, -16}, {144, -26}}};
    for (int32_t c = 0; c < 5; ++c) {
        const engine::Vec3 at = seats[static_cast<std::size_t>(c)]->node().find("HoleCards")->localPosition();
        EXPECT_FLOAT_EQ(at.x, kHand[static_cast<std::size_t>(c)].x) << "chair " << c;
        EXPECT_FLOAT_EQ(at.y, kHand[static_cast<std::size_t>(c)].y) << "chair " << c;
    }
    struct Case {
        int32_t chair;
        std::vector<std::string> winning;
        // The moves in card widths and heights: the first card, the second, the whole hand.
        engine::Vec2 first, second, hand;
        float firstScale, secondScale, handScale;
    };
    const Case cases[] = {
        {3, {"12d"}, {0.25f, 0.25f}, {0.5f, 0}, {0, 0}, 1.5f, 1, 1},
        {4, {"3s"}, {0, 0}, {0.25f, 0.25f}, {0, 0}, 1, 1.5f, 1},
        {1, {"12d"}, {-0.25f, 0.25f}, {0, 0}, {0, 0}, 1.5f, 1, 1},
        {0, {"3s"}, {-0.5f, 0}, {-0.25f, 0.25f}, {0, 0}, 1, 1.5f, 1},
        {2, {"12d", "3s"}, {0, 0}, {0, 0}, {0.875f, 0.25f}, 1, 1, 1.5f},
        {1, {"3s", "12d"}, {0, 0}, {0, 0}, {0, 0.25f}, 1, 1, 1.5f},
    };
    for (const Case& c : cases) {
        PokerSeatView& seat = *seats[static_cast<std::size_t>(c.chair)];
        seat.setOpenCardsDataVrell({"12d", "3s"}, false);
        std::vector<std::string> board = c.winning;
        board.insert(board.end(), {"9c", "8c", "7h"});
        seat.HighLightFinalCards(board, false);
        step(0.55f);
        const engine::Vec2 size = PokerSeatView::holeCardSize(c.chair);
        const engine::Node& hand = *seat.node().find("HoleCards");
        const auto expectAt = [&](const engine::Node& n, engine::Vec2 rest, engine::Vec2 move, float scale,
                                  const char* what) {
            EXPECT_NEAR(n.localPosition().x, rest.x + move.x * size.x, 0.01f)
                << what << ", chair " << c.chair;
            EXPECT_NEAR(n.localPosition().y, rest.y + move.y * size.y, 0.01f)
                << what << ", chair " << c.chair;
            EXPECT_NEAR(n.localScale().x, scale, 0.01f) << what << ", chair " << c.chair;
        };
        expectAt(seat.holeCard(0)->node(), PokerSeatView::holeCardPosition(c.chair, 0), c.first, c.firstScale,
                 "the first card");
        expectAt(seat.holeCard(1)->node(), PokerSeatView::holeCardPosition(c.chair, 1), c.second,
                 c.secondScale, "the second card");
        expectAt(hand, kHand[static_cast<std::size_t>(c.chair)], c.hand, c.handScale, "the hand");
        step(3.0f);
        expectAt(hand, kHand[static_cast<std::size_t>(c.chair)], {0, 0}, 1, "the hand back");
        expectAt(seat.holeCard(0)->node(), PokerSeatView::holeCardPosition(c.chair, 0), {0, 0}, 1,
                 "the first card back");
        expectAt(seat.holeCard(1)->node(), PokerSeatView::holeCardPosition(c.chair, 1), {0, 0}, 1,
                 "the second card back");
    }
}

// A chair's second action flies only the added chips in from beside the seat's chips; once they
// land the bet counts up from its old total to the new one and takes the action's caption.
TEST_F(PokerTableViewsTest, ASecondBetFliesTheAddedChipsInAndCountsUp) {
    const engine::Node& from = *seats[1]->balanceNode();
    const auto amountText = [this] {
        return bets->betNode(1)->find("Amount")->getComponent<engine::Text>()->text();
    };
    engine::Node& small = *bets->smallBetNode(1);
    bets->playPlayerBet(1, 20, 20, 3, false, &from);
    EXPECT_FALSE(small.activeSelf()) << "a first bet carries itself";
    step(PokerTableBets::kBetFlightSeconds + kFrame);
    const engine::Vec2 place = PokerTableBets::betPosition(1);
    EXPECT_FLOAT_EQ(bets->betNode(1)->localPosition().x, place.x);
    EXPECT_EQ(amountText(), "20");

    bets->playPlayerBet(1, 60, 40, 6, false, &from);
    ASSERT_TRUE(small.activeSelf());
    EXPECT_EQ(small.find("Amount")->getComponent<engine::Text>()->text(), "40");
    EXPECT_NEAR(small.position().x, from.position().x + 40, 0.5f);
    EXPECT_EQ(amountText(), "20") << "the total waits for the added chips";
    EXPECT_FLOAT_EQ(bets->betNode(1)->localPosition().x, place.x) << "the bet itself stays put";
    step(PokerTableBets::kBetFlightSeconds / 2);
    EXPECT_GT(std::abs(small.localPosition().x - place.x), 1.0f) << "on its way";
    step(PokerTableBets::kBetFlightSeconds / 2 + kFrame);
    EXPECT_FALSE(small.activeSelf()) << "landed";
    const std::string counting = amountText();
    EXPECT_NE(counting, "60") << "it counts up, not at once";
    step(0.5f);
    EXPECT_EQ(amountText(), "60");
    EXPECT_EQ(bets->caption(1), "Raise");
}

}  // namespace
