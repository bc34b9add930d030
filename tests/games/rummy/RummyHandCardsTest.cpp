/*
 * Runs the hand's views in an engine on a manual clock: pointer events go in, and the tests check
 * card positions, the grouping and the messages that come out. Gestures change the grouping in the
 * shared hand model, and the card views and group bars are laid out from it again. Animations
 * advance only when step() moves the clock, so a test settles before it reads a final position.
 * What the hand sends or tracks is collected in lists on the fixture. Flags and callbacks in the
 * shared game data outlive a test and are put back at its end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Discard.h"
#include "games/rummy/messages/RummyMessage/Finish.h"
#include "games/rummy/views/RummyDropOnHandCards.h"
#include "games/rummy/views/RummyGroupHolder.h"
#include "games/rummy/views/RummyHandCards.h"
#include "shell/state/GameData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyFixture.h"
#include "transport/ClientServices.h"

namespace rummy {
namespace {

// The hand's card views under the engine's pointer input: presses, drags and releases on the
// screen reach the gestures, and the views follow the grouping.
class HandCardsView : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // Installed before the hand is created. The lambda captures the fixture, so TearDown() has
        // to clear it from the singleton before the engine goes away.
        RummyGameData::Instance().makeCardView = [this]() -> engine::Node* {
            engine::Node& holder = engine.createRoot("RummyCardMeasure");
            holder.setActive(false);
            return &table::CardView::create(holder, "RummyCardView").node();
        };
        engine::Node& table = engine.createRoot("Table");
        hand = &RummyHandCards::create(table);
        holder = &RummyGroupHolder::create(table);
        hand->setGroupHolder(*holder);
        hand->send = [this](CommonLibrary::AbstractMessage& message) {
            if (auto* discard = dynamic_cast<RummyMessage::Discard*>(&message))
                discards.push_back(*discard);
            if (auto* finish = dynamic_cast<RummyMessage::Finish*>(&message))
                finishes.push_back(*finish);
        };
        hand->track = [this](const CommonLibrary::TrackingEvent& event) { events.push_back(event.name); };
        engine.step(1.0f / 60);
        deal({{"1s", "2s", "3s"}, {"7h", "8h", "9h"}});
        hand->setTouchEnabled(true);
    }
    void TearDown() override {
        RummyGameData::Instance().makeCardView = nullptr;
        RummyGameData::Instance().cardPicked = false;
        RummyGameData::Instance().isObjectiveToolTip3Shown = false;
        RummyFixture::TearDown();
    }

    std::string codes() const {
        std::string out;
        // cards() can hold more views than the hand shows, so the loop stops at shownCount().
        for (std::size_t i = 0; i < hand->shownCount(); ++i)
            out += (out.empty() ? "" : " ") + hand->cards()[i]->getCardData();
        return out;
    }
    engine::Vec2 cardAt(const std::string& code) const {
        const table::CardView* card = hand->findCard(code);
        // A missing card fails the test without stopping it, so the origin is returned instead of
        // reading through null.
        EXPECT_TRUE(card) << code;
        return card ? card->cardPosition() : engine::Vec2{};
    }
    // Frames until every card of the hand has arrived (about 2 s at most).
    void settle() {
        // The cap keeps an animation that never ends from hanging the test; one further frame runs
        // even when nothing was moving.
        for (int i = 0; i < 120 && hand->isAnimating(); ++i)
            step();
        step();
    }
    void step(float seconds = 1.0f / 60) { engine.step(seconds); }
    // The hand as the server deals it on a rejoin: no animation.
    void deal(const CardGroups& cards) {
        hand->setHandCards(cards, 0);
        hand->dealCards(cards, false, nullptr);
        settle();
    }
    // A press on the card, a drag by (dx, dy) in a few steps, and the release there.
    void drag(const std::string& code, float dx, float dy) {
        const engine::Vec2 from = cardAt(code);
        input.pointerDown(0, input.toScreen(from));
        // The loop variable hides the step() method, and drag() runs no frame between the events.
        // For dx = 100 the pointer visits 25, 50, 75 and 100, and the release comes at that last
        // point.
        for (int step = 1; step <= 4; ++step)
            input.pointerMove(0, input.toScreen({from.x + dx * step / 4, from.y + dy * step / 4}));
        input.pointerUp(0, input.toScreen({from.x + dx, from.y + dy}));
        settle();
    }
    void tap(const std::string& code) {
        input.tap(cardAt(code));
        settle();
    }
    static float gap() { return RummyHandCardsModel::Instance().getCardGap(); }
    static float line() { return static_cast<float>(RummyGameData::CARD_START_Y); }

    // The order of these three matters: members are built from top to bottom, the engine takes the
    // clock and the input takes the engine.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Input input{engine};
    RummyHandCards* hand = nullptr;
    RummyGroupHolder* holder = nullptr;
    std::vector<RummyMessage::Discard> discards;
    std::vector<RummyMessage::Finish> finishes;
    std::vector<std::string> events;
};

TEST_F(HandCardsView, ACardDraggedPastItsNeighbourTakesItsPlace) {
    const float w = RummyGameData::Instance().cardWidth();
    ASSERT_GT(w, 0);
    ASSERT_EQ(codes(), "1s 2s 3s 7h 8h 9h");
    EXPECT_FLOAT_EQ(cardAt("1s").y, line());

    // Short of the neighbour's x - 0.3 w the order stays.
    drag("1s", gap() - 0.3f * w - 5, 0);
    EXPECT_EQ(codes(), "1s 2s 3s 7h 8h 9h");
    // Slides end on whole design pixels.
    EXPECT_NEAR(cardAt("1s").x, RummyGameData::CARD_START_X, 0.5f);

    // Ten pixels further than the first drag, the card passes the threshold and swaps with 2s
    // inside its group.
    drag("1s", gap() - 0.3f * w + 5, 0);
    EXPECT_EQ(hand->handCardsData(), (CardGroups{{"2s", "1s", "3s"}, {"7h", "8h", "9h"}}));
    EXPECT_EQ(codes(), "2s 1s 3s 7h 8h 9h");
    EXPECT_NEAR(cardAt("1s").x, RummyGameData::CARD_START_X + gap(), 0.5f);
    EXPECT_FLOAT_EQ(cardAt("1s").y, line());

    // Into the other group, over two neighbours.
    drag("3s", 2 * gap(), 0);
    // 3s starts in slot 2 and is dropped at slot 4, where 8h stood: 7h and 8h move one slot left,
    // and the card joins the group of its new neighbours.
    EXPECT_EQ(hand->handCardsData(), (CardGroups{{"2s", "1s"}, {"7h", "8h", "3s", "9h"}}));
    EXPECT_TRUE(discards.empty());
}

TEST_F(HandCardsView, ATapRaisesTheCardAndASecondTapLowersIt) {
    const float h = RummyGameData::Instance().cardHeight();
    tap("8h");
    EXPECT_FLOAT_EQ(cardAt("8h").y, line() + 0.3f * h);
    EXPECT_EQ(hand->gestures().selectedCards().size(), 1u);
    tap("8h");
    EXPECT_FLOAT_EQ(cardAt("8h").y, line());
    EXPECT_TRUE(hand->gestures().selectedCards().empty());
    EXPECT_EQ(codes(), "1s 2s 3s 7h 8h 9h");
}

TEST_F(HandCardsView, ACardThrownAfterThePickIsSentAsTheDiscardAndLeavesOnTheConfirmation) {
    RummyGameData::Instance().myCurrentStake = 40;
    hand->pickACard("kd", false);
    // This flag goes with the pick and lets a throw through; the next test has neither, and its
    // card comes back.
    RummyGameData::Instance().cardPicked = true;
    settle();
    ASSERT_EQ(codes(), "1s 2s 3s 7h 8h 9h kd");

    int thrown = 0;
    hand->onThrown = [&] { ++thrown; };
    drag("8h", 0, 2 * RummyGameData::Instance().cardHeight());
    EXPECT_EQ(thrown, 1);
    ASSERT_EQ(discards.size(), 1u);
    EXPECT_EQ(discards[0].discardCard, "8h");
    // The grouping sent with the discard is already without 8h, though the view still holds the
    // card. The lone kd travels as a group of its own.
    EXPECT_EQ(GroupCards::fromWire(discards[0].groupCards),
              (CardGroups{{"1s", "2s", "3s"}, {"7h", "9h"}, {"kd"}}));
    ASSERT_TRUE(discards[0].stakeUpdateReq);
    EXPECT_EQ(discards[0].stakeUpdateReq->stakeVal, 40);
    // It waits on the pile, still in the hand, and no second throw goes out meanwhile.
    EXPECT_EQ(cardAt("8h"), RummyHandCards::kPilePosition);
    drag("9h", 0, 300);
    EXPECT_EQ(discards.size(), 1u);
    // A server slow to confirm: the waiting card shows it is busy.
    table::CardView* waiting = hand->findCard("8h");
    for (int i = 0; i < 2 * 60 + 5; ++i)
        step();
    EXPECT_TRUE(waiting->loadingCircleShown());

    // The confirmation is what takes the card out of the hand and ends its loading circle; until
    // then the view is only parked on the pile.
    hand->discardACard("8h", nullptr);
    settle();
    EXPECT_EQ(codes(), "1s 2s 3s 7h 9h kd");
    EXPECT_FALSE(waiting->loadingCircleShown());
}

TEST_F(HandCardsView, ACardThrownBeforeThePickGoesBackAndNothingIsSent) {
    drag("9h", 0, 300);
    EXPECT_TRUE(discards.empty());
    EXPECT_EQ(codes(), "1s 2s 3s 7h 8h 9h");
    EXPECT_FLOAT_EQ(cardAt("9h").y, line());
}

TEST_F(HandCardsView, EachGroupHasABarGreenUnderAMeldAndRedOrYellowByPlaceUnderTheRest) {
    using Colour = RummyGroupHolder::Colour;
    auto colours = [this] {
        std::vector<Colour> out;
        for (const auto& bar : holder->activeHolders())
            out.push_back(bar.colour);
        return out;
    };
    // kd 2h is no meld in either deal; its bar is yellow when the pair stands last, at index 3,
    // and red when it stands first.
    deal({{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"4c", "5c", "6c"}, {"kd", "2h"}});
    EXPECT_EQ(colours(), (std::vector<Colour>{Colour::Green, Colour::Green, Colour::Green, Colour::Yellow}));
    deal({{"kd", "2h"}, {"1s", "2s", "3s"}, {"7h", "8h", "9h"}});
    EXPECT_EQ(colours(), (std::vector<Colour>{Colour::Red, Colour::Green, Colour::Green}));

    // The bars span the screen edge to edge and meet between the groups.
    const auto bars = holder->activeHolders();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_FLOAT_EQ(bars[0].left, static_cast<float>(shell::GameData::LEFT_END));
    EXPECT_FLOAT_EQ(bars[2].right, static_cast<float>(shell::GameData::RIGHT_END));
    EXPECT_FLOAT_EQ(bars[0].right, bars[1].left);
    EXPECT_FLOAT_EQ(bars[1].right, bars[2].left);
    // 2h ends the first group and 1s starts the second, so the border between their bars has to
    // fall between these two cards.
    EXPECT_GT(cardAt("2h").x, bars[0].left);
    EXPECT_LT(cardAt("2h").x, bars[0].right);
    EXPECT_GT(cardAt("1s").x, bars[1].left);
}

TEST_F(HandCardsView, AnAddHereButtonRisesOntoItsBarAndSinksOutOfPlayOnceItsGroupHoldsARaisedCard) {
    const engine::Node& button = *engine.find("Table/GroupHolders/RummyGroupHolder0/AddHere");
    constexpr float kDown = RummyGroupHolder::ADD_HERE_DOWN;
    ASSERT_FALSE(button.activeSelf());
    EXPECT_FLOAT_EQ(button.localPosition().y, kDown) << "waiting below its bar";

    // The fixture's tap() would settle and could use up the rise, so the raw tap is followed by
    // single counted steps.
    input.tap(cardAt("8h"));
    step();
    EXPECT_TRUE(button.activeSelf());
    // 0.07 s falls short of the 0.15 s rise, and the 0.1 s after it goes past the end; the sinking
    // below is sampled the same way.
    step(0.07f);
    EXPECT_GT(button.localPosition().y, kDown);
    EXPECT_LT(button.localPosition().y, 0) << "on its way up";
    step(0.1f);
    EXPECT_FLOAT_EQ(button.localPosition().y, 0) << "up in 0.15 s";

    // A card of the first group raised too: that group no longer takes them.
    input.tap(cardAt("2s"));
    step();
    step(0.07f);
    EXPECT_TRUE(button.activeSelf()) << "in sight while it sinks";
    EXPECT_LT(button.localPosition().y, 0);
    EXPECT_GT(button.localPosition().y, kDown);
    step(0.1f);
    EXPECT_FLOAT_EQ(button.localPosition().y, kDown);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(HandCardsView, RaisedCardsGoIntoTheGroupWhoseAddHereButtonIsPressed) {
    tap("8h");
    tap("9h");
    // Only a group without a raised card offers itself.
    EXPECT_TRUE(holder->addHereShown(0));
    EXPECT_FALSE(holder->addHereShown(1));
    engine.find("Table/GroupHolders/RummyGroupHolder0/AddHere")->getComponent<engine::Button>()->press();
    settle();
    EXPECT_EQ(hand->handCardsData(), (CardGroups{{"1s", "2s", "3s", "8h", "9h"}, {"7h"}}));
    EXPECT_EQ(codes(), "1s 2s 3s 8h 9h 7h");
    EXPECT_FALSE(holder->addHereShown(0)) << "the layout drops the selection";

    // Into a new group at the left; a group of one joins the loose cards at the right.
    tap("2s");
    hand->groupSelected(-1);
    settle();
    EXPECT_EQ(hand->handCardsData(), (CardGroups{{"1s", "3s", "8h", "9h"}, {"2s", "7h"}}));
}

// The deal's times are placed on one timeline that is eased out-quadratically as a whole: the
// leftmost card, 12 steps of 0.65 / 7 s into the timeline, leaves the deck after about 0.69 s
// of the player's time rather than 1.11 s; the flip starts when the timeline ends (1.76 s) and
// the sort 2 s later.
TEST_F(HandCardsView, TheDealRunsOnOneEasedTimelineThenFlipsAndSorts) {
    const CardGroups dealt{{"9h", "2s", "kd", "5c", "1s", "3h", "7d", "4s", "jc", "6h", "8s", "2d", "qh"}};
    const engine::Vec2 deckAt{RummyGameData::Instance().centerDeckPosition.x,
                              RummyGameData::Instance().centerDeckPosition.y +
                                  static_cast<float>(RummyGameData::Instance().closedDeckHeight)};
    int done = 0;
    hand->setHandCards(dealt, 0);
    hand->dealCards(dealt, true, [&] { ++done; });
    const double start = engine.timeSinceStart();
    // Times count from the deal, so calls do not add up. A run overshoots by about one frame at
    // most: runTo(1.74) stops near 1.75 s, still ahead of the timeline's end at 1.76 s.
    auto runTo = [&](double t) {
        while (engine.timeSinceStart() - start < t)
            step();
    };
    auto leftmost = [&] { return hand->findCard("9h"); };
    ASSERT_TRUE(leftmost());
    EXPECT_EQ(leftmost()->cardPosition(), deckAt);
    EXPECT_FALSE(leftmost()->frontShown());
    EXPECT_EQ(codes(), "9h 2s kd 5c 1s 3h 7d 4s jc 6h 8s 2d qh");

    // With the easing, 0.66 s of 1.76 s gives 1 - (1 - 0.375)^2 = 0.61 of the timeline, about 1.07
    // s, still before the card's turn at 1.11 s. At 0.75 s it is 0.67, about 1.18 s, and the card
    // is on its way.
    runTo(0.66);
    EXPECT_EQ(leftmost()->cardPosition(), deckAt) << "its turn on the timeline has not come";
    runTo(0.75);
    EXPECT_NE(leftmost()->cardPosition(), deckAt) << "on a plain clock it would wait until 1.11 s";
    runTo(1.74);
    EXPECT_FALSE(hand->findCard("qh")->frontShown()) << "no card turns up before the timeline ends";
    EXPECT_NEAR(leftmost()->cardPosition().x, RummyGameData::CARD_START_X, 0.5f);
    runTo(2.9);
    EXPECT_TRUE(leftmost()->frontShown());
    EXPECT_EQ(codes(), "9h 2s kd 5c 1s 3h 7d 4s jc 6h 8s 2d qh") << "the sort waits 2 s after the flip";
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(hand->gestures().touchEnabled);
    // 1.76 s of dealing plus 2 s puts the sort at 3.76 s, between the samples at 2.9 s and 3.9 s.
    runTo(3.9);
    EXPECT_NE(codes(), "9h 2s kd 5c 1s 3h 7d 4s jc 6h 8s 2d qh");
    EXPECT_EQ(done, 1) << "the deck turns up the open card once the hand is laid out";
    settle();
    runTo(6);
    EXPECT_TRUE(hand->gestures().touchEnabled) << "touches come back once the bars are up";
    EXPECT_EQ(done, 1);
}

TEST_F(HandCardsView, AGroupedHandDealtWithTheAnimationKeepsItsGroupsAndTakesTouchesAfterwards) {
    const CardGroups dealt{{"1s", "2s", "3s"}, {"9h", "9h"}};
    int done = 0;
    hand->dealCards(dealt, true, [&] { ++done; });
    EXPECT_FALSE(hand->gestures().touchEnabled);
    // Five seconds of frames, because settle() gives up after about two and could return before
    // touches are back on.
    for (int i = 0; i < 5 * 60; ++i)
        step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(hand->handCardsData(), dealt);
    EXPECT_TRUE(hand->gestures().touchEnabled);
}

TEST_F(HandCardsView, TheNextTablesHandStartsEmptyThoughTheLastOneLeftMidGame) {
    // The hand model is shared by all tables, so unless a new hand resets it, the six cards of the
    // old table would show up here.
    engine.find("Table")->destroy();
    step();
    engine::Node& next = engine.createRoot("NextTable");
    RummyHandCards& fresh = RummyHandCards::create(next);
    fresh.setGroupHolder(RummyGroupHolder::create(next));
    EXPECT_TRUE(fresh.handCardsData().empty());
    EXPECT_FALSE(fresh.isShowing());
    // The helpers read through this pointer, and the old hand went with its table.
    hand = &fresh;
    deal({{"4c", "5c", "6c"}});
    EXPECT_EQ(codes(), "4c 5c 6c");
}

TEST_F(HandCardsView, AClosedDeckPickFliesInFaceDownAndTakesTouchesOnlyOnceTurnedUp) {
    hand->pickACard("kd", false);
    table::CardView* picked = hand->findCard("kd");
    ASSERT_TRUE(picked);
    EXPECT_FALSE(picked->frontShown());
    // Without listeners the model treats the card as flying and keeps it rightmost, which codes()
    // shows at once.
    EXPECT_FALSE(picked->hasListeners());
    EXPECT_EQ(codes(), "1s 2s 3s 7h 8h 9h kd");
    for (int i = 0; i < 12; ++i)
        step();
    EXPECT_FALSE(picked->hasListeners()) << "still flying in";
    settle();
    EXPECT_TRUE(picked->frontShown());
    EXPECT_TRUE(picked->hasListeners());
    EXPECT_TRUE(hand->gestures().touchEnabled);
    EXPECT_EQ(codes(), "1s 2s 3s 7h 8h 9h kd") << "the picked card stays rightmost";
}

TEST_F(HandCardsView, AConfirmedDiscardFliesOntoThePileAndContinuesWhenItLands) {
    hand->pickACard("kd", true);
    RummyGameData::Instance().cardPicked = true;
    settle();
    int landed = 0;
    // Hand and picture part here: the code leaves the hand at once, while the view still flies and
    // the callback waits for the landing.
    hand->discardACard("kd", [&] { ++landed; });
    EXPECT_EQ(codes(), "1s 2s 3s 7h 8h 9h");
    EXPECT_EQ(landed, 0);
    settle();
    EXPECT_EQ(landed, 1);
    // Card6 is the seventh view, counted from 0; it is switched off and stays in the tree.
    EXPECT_FALSE(engine.find("Table/HandCards/Card6")->activeSelf());
    // Replayed after the background: no flight, the pile still redraws.
    hand->pickACard("5c", true);
    settle();
    hand->isReplaying = [] { return true; };
    // While replaying, the callback runs inside the call, so no frame is needed before the count
    // is read.
    hand->discardACard("5c", [&] { ++landed; });
    EXPECT_EQ(landed, 2);
}

// A discard that would leave no points waits behind the finish hint; Finish pressed meanwhile
// takes its place, and the waiting discard never goes out.
TEST_F(HandCardsView, FinishDuringTheFinishHintsWaitReplacesTheWaitingDiscard) {
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finish pressed" : "left to wait");
        // The stored mark and the one in memory are both taken back, so the hint can appear in the
        // second pass too.
        shell::LocalStorageUtility::storeLocally("Rummy_Objective_ToolTip3_Shown", false);
        RummyGameData::Instance().isObjectiveToolTip3Shown = false;
        discards.clear();
        finishes.clear();
        RummyGameUtils::Instance().savePlayerTurnTimer(30000, 10000);
        deal({{"1s", "2s", "3s"}, {"7h", "8h", "9h"}});
        hand->pickACard("kd", true);
        RummyGameData::Instance().cardPicked = true;
        settle();
        std::vector<bool> hints;
        hand->onFinishHint = [&](bool show) { hints.push_back(show); };
        // The hand is made to count exactly what kd is worth, so throwing kd leaves 0 points, the
        // case that raises the hint. It is set after settling, because an evaluation of the hand
        // writes this value.
        RummyHandCardsModel::Instance().currentHandScore = hand->findCard("kd")->cardData()->cardScore();

        tap("kd");
        hand->sendSelected(false);
        EXPECT_EQ(hints, std::vector<bool>{true});
        EXPECT_TRUE(discards.empty());
        if (finish)
            hand->sendSelected(true);
        // Nine seconds take the turn past the moment, 2 s before its end, when a waiting discard
        // leaves. A finish sent earlier has replaced it, so each pass ends with one message, of a
        // different kind.
        for (int i = 0; i < 9 * 60; ++i)
            step();
        EXPECT_EQ(discards.size(), finish ? 0u : 1u) << "the discard goes out 2 s before the turn ends";
        EXPECT_EQ(finishes.size(), finish ? 1u : 0u);
        EXPECT_FALSE(hints.back());
    }
    // Shown once per run: a third discard goes out at once.
    EXPECT_EQ(shell::LocalStorageUtility::getIntValue("Rummy_Objective_ToolTip3_Count"), 2);
}

TEST_F(HandCardsView, GroupingAndAddingAreTrackedWithTheNumberOfCards) {
    tap("8h");
    tap("9h");
    // The pair becomes the group at index 0 and 1s 2s 3s moves to index 1, so with 1s raised the
    // button of group 0 is on offer.
    hand->groupSelected(-1);
    settle();
    tap("1s");
    engine.find("Table/GroupHolders/RummyGroupHolder0/AddHere")->getComponent<engine::Button>()->press();
    EXPECT_EQ(events, (std::vector<std::string>{"HandGroup", "HandAdd"}));
}

TEST_F(HandCardsView, AfterTheDropAVeilCoversTheHandUntilItIsCleared) {
    RummyDropOnHandCards& veil = RummyDropOnHandCards::create(*engine.find("Table"));
    // The hand shows and hides the veil it is given here: playerDropped() raises it and
    // clearCards() takes it away.
    hand->setDropOverlay(veil);
    int switches = 0;
    veil.onSwitch = [&] { ++switches; };
    hand->playerDropped();
    EXPECT_TRUE(veil.isShowing());
    engine.find("Table/DropOnHandCards/switchButton")->getComponent<engine::Button>()->press();
    EXPECT_EQ(switches, 1);
    hand->clearCards();
    EXPECT_FALSE(veil.isShowing());
}

}  // namespace
}  // namespace rummy
