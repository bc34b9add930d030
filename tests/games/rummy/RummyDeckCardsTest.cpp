/*
 * Drives the closed stack, the open pile and the joker card through a deal, picks, discards and a
 * reshuffle. The usual order is setupDeck, which stores the cards, then createOpenCardAndJoker,
 * which lays them out and calls the given continuation. The deck's target positions and the wild
 * number are shared through the RummyGameData singleton, so tests read them there and the fixture
 * resets what would leak. Time moves just when a test steps the engine, which makes the animation
 * checks repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummyDeckCards.h"
#include "table/model/CardRules.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

// Builds a deck under a "Table" root and records its pick requests: false for the closed stack,
// true for the open pile.
class DeckCards : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // The singleton outlives a test, so a flag left set by an earlier one would change the
        // layout here.
        RummyGameData::Instance().everyOneDeclaring = false;
        // The card views ask the game's joker test, as under the rummy module.
        table::CardRules::current().isJokerCard = [](std::string_view code) {
            return RummyGameData::Instance().isJokerCard(code);
        };
        deck = &RummyDeckCards::create(engine.createRoot("Table"));
        deck->onPick = [this](bool isOpenCard) { picks.push_back(isOpenCard); };
        engine.step(1.0f / 60);
    }

    // The joker test was installed in an object shared by the whole process; resetting it keeps
    // later tests from using this one's rule.
    void TearDown() override {
        table::CardRules::current() = {};
        RummyFixture::TearDown();
    }

    // The result of find is dereferenced unchecked, so the path must name an existing node.
    engine::Node& node(const std::string& path) const { return *engine.find("Table/Deck/" + path); }
    const table::CardView& card(const std::string& path) const {
        return *node(path).getComponent<table::CardView>();
    }
    // The open pile's top card as a player sees it: its code while it shows, else "".
    std::string openTop() const {
        const engine::Node& open = node("OpenDeck/OpenCard1");
        return open.activeInHierarchy() && card("OpenDeck/OpenCard1").frontShown()
                   ? card("OpenDeck/OpenCard1").getCardData()
                   : "";
    }
    // Rounds up to whole steps of 0.1 seconds: 1.05 runs 11 steps, or 1.1 seconds. Rounding in the
    // sum can add a step too, as ten times 0.1 stays just under 1. Waits in the tests therefore
    // keep some distance from the moment they check.
    void stepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            engine.step(0.1f);
    }

    // Declaration order matters: the engine takes the clock and the input takes the engine, and
    // destruction runs in reverse.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Input input{engine};
    RummyDeckCards* deck = nullptr;
    std::vector<bool> picks;
};

// A limit belongs to the band above it: 4 percent gives one layer and a lift of -5, 5 percent
// gives two and 0. Likewise 79.9 stays at three layers and 0, while 80 reaches four and 5.
TEST_F(DeckCards, TheClosedStackShowsALayerForEachSizeStepAndSetsTheCardLift) {
    struct Case {
        float percent;
        int layers;
        int32_t height;
    };
    for (const Case& c : {Case{0, 0, -5}, Case{4, 1, -5}, Case{5, 2, 0}, Case{30, 3, 0}, Case{79.9f, 3, 0},
                          Case{80, 4, 5}, Case{100, 4, 5}}) {
        deck->setClosedDeckSize(c.percent, true);
        EXPECT_EQ(deck->shownLayers(), c.layers) << c.percent;
        EXPECT_EQ(RummyGameData::Instance().closedDeckHeight, c.height) << c.percent;
    }
    // Without redrawing only the size is kept.
    deck->setClosedDeckSize(4, false);
    // The four layers are left from the 100 percent of the last case; redrawn at 4 percent there
    // would be one.
    EXPECT_EQ(deck->shownLayers(), 4);
    EXPECT_FLOAT_EQ(deck->closedDeckPercent(), 4);
}

TEST_F(DeckCards, TheSetUpShowsNothingUntilTheOpenCardAndJokerAreTurnedUp) {
    const RummyGameData& data = RummyGameData::Instance();
    deck->setupDeck("j", {"7c", "9h"}, 50);
    EXPECT_EQ(data.jokerCardValue, "1");
    EXPECT_EQ(openTop(), "");
    EXPECT_FALSE(node("JokerCard").activeSelf());

    int done = 0;
    // In the middle the stack shows all four layers, whatever the size given to setupDeck. Without
    // animation the continuation runs inside the call, so no engine step is needed before the
    // checks.
    deck->displayCenterClosedDeck(false, [&] { ++done; });
    EXPECT_EQ(deck->shownLayers(), 4);
    EXPECT_FLOAT_EQ(node("ClosedDeck").localPosition().x, data.centerDeckPosition.x);
    // Moves the stack from the centre to its own place and redraws it for 50 percent, which gives
    // three layers. The top of the pile is the last code in the list, "9h".
    deck->createOpenCardAndJoker(false, 50, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(openTop(), "9h");
    EXPECT_EQ(deck->shownLayers(), 3);
    EXPECT_FLOAT_EQ(node("ClosedDeck").localPosition().x, data.closedDeckPosition.x);
    ASSERT_TRUE(node("JokerCard").activeSelf());
    EXPECT_EQ(node("JokerCard").localPosition().xy(), data.jokerCardPosition);
    EXPECT_EQ(card("JokerCard/Card").getCardData(), "j");
    EXPECT_TRUE(card("JokerCard/Card").frontShown());

    // A wild number other than the ace.
    deck->setupDeck("7h", {"7c"}, 50);
    EXPECT_EQ(data.jokerCardValue, "7");
}

// An empty joker code means there is nothing to turn up, so even the stored "7c" stays hidden. The
// continuation must run all the same, or the caller would wait forever.
TEST_F(DeckCards, WithoutAJokerTheDeckIsClearedAndTheCallerStillContinues) {
    deck->setupDeck("", {"7c"}, 50);
    bool done = false;
    deck->createOpenCardAndJoker(false, 50, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(openTop(), "");
    EXPECT_EQ(deck->shownLayers(), 0);
    EXPECT_FALSE(node("JokerCard").activeSelf());
}

TEST_F(DeckCards, ThePilesTopCardFollowsDiscardsAndPicks) {
    deck->setupDeck("5d", {"9h", "7c", "9h"}, 50);
    deck->createOpenCardAndJoker(false, 50, nullptr);
    EXPECT_EQ(openTop(), "9h");
    // The upper of two equal codes leaves.
    deck->removeCardFromOpenCard("9h");
    EXPECT_EQ(deck->openCards(), (std::vector<std::string>{"9h", "7c"}));
    EXPECT_EQ(openTop(), "7c");
    // A code that is not in the pile leaves it unchanged.
    deck->removeCardFromOpenCard("kd");
    EXPECT_EQ(deck->openCards(), (std::vector<std::string>{"9h", "7c"}));
    // A discard lands on the pile; it shows once the pile is redrawn.
    deck->addOpenCard("5d", false);
    EXPECT_EQ(openTop(), "7c");
    deck->refreshOpenCardView();
    EXPECT_EQ(openTop(), "5d");
    EXPECT_TRUE(card("OpenDeck/OpenCard1").face().jokerMark) << "the wild 5 is marked";
    deck->setOpenCardsList({}, true);
    EXPECT_EQ(openTop(), "");
}

// A cleared pile goes back to its resting place under the stack, from where the next deal's open
// card jumps out to the pile.
TEST_F(DeckCards, AClearedPileReturnsToItsRestingPlaceHidden) {
    deck->setupDeck("5d", {"7c"}, 50);
    deck->createOpenCardAndJoker(false, 50, nullptr);
    const engine::Vec3 shown = node("OpenDeck").localPosition();
    const engine::Vec2 pile = RummyGameData::Instance().openDeckPosition;
    // Node positions have a z as well, so just x and y are compared with the two-dimensional
    // target.
    EXPECT_EQ(std::pair(shown.x, shown.y), std::pair(pile.x, pile.y));
    deck->clearOpenDeck();
    const engine::Vec3 rest = node("OpenDeck").localPosition();
    EXPECT_EQ(std::pair(rest.x, rest.y), std::pair(0.0f, 30.0f));
    EXPECT_FALSE(node("OpenDeck").activeSelf());
    EXPECT_FALSE(node("OpenDeck/DiscardCardsButton").activeSelf());
}

// The taps go through the engine's input at the shared target positions, so this also proves that
// the tappable areas moved along with the piles.
TEST_F(DeckCards, ATapOnEitherDeckAsksForThatPick) {
    const RummyGameData& data = RummyGameData::Instance();
    deck->setupDeck("5d", {"7c"}, 50);
    deck->createOpenCardAndJoker(false, 50, nullptr);
    input.tap(data.closedDeckPosition);
    input.tap(data.openDeckPosition);
    EXPECT_EQ(picks, (std::vector<bool>{false, true}));
}

TEST_F(DeckCards, ThePickLoaderShowsOnlyWhenTheDeckStaysUnchangedForASecond) {
    deck->setupDeck("5d", {"7c"}, 50);
    deck->createOpenCardAndJoker(false, 50, nullptr);
    deck->addPickLoader(false);
    stepSeconds(0.5);
    // Half a second is too early. The next wait brings the total to about 1.2 seconds, past the
    // one-second delay.
    EXPECT_FALSE(deck->loaderShown(false));
    stepSeconds(0.7);
    EXPECT_TRUE(deck->loaderShown(false));
    // A redraw with a new size counts as the answer to the pick and takes the loader away.
    deck->setClosedDeckSize(45, true);
    EXPECT_FALSE(deck->loaderShown(false));

    deck->addPickLoader(true);
    stepSeconds(0.5);
    // The card leaves before the second is over, which cancels the waiting loader. The long wait
    // afterwards proves that it does not turn up late.
    deck->removeCardFromOpenCard("7c");
    stepSeconds(1.5);
    EXPECT_FALSE(deck->loaderShown(true));
}

// The continuation has to come after 1.1 seconds and by 1.4, as the two waits run 11 and 3 steps.
TEST_F(DeckCards, TheAnimatedDeckAppearsAfterASecondAndTheDealGoesOnWhenItHas) {
    int continued = 0;
    deck->displayCenterClosedDeck(true, [&] { ++continued; });
    EXPECT_EQ(deck->shownLayers(), 4);
    stepSeconds(1.05);
    EXPECT_EQ(continued, 0) << "the four layers fade in one after another first";
    stepSeconds(0.3);
    EXPECT_EQ(continued, 1);
}

// Whether the deck's move ends in the caller's continuation, for each way the deck is laid out
// after the deal: the continuation shows the joker marks and hides the drop button.
TEST_F(DeckCards, EveryLayoutAfterTheDealEndsInTheCallersContinuation) {
    struct Case {
        const char* name;
        bool animate;
        bool everyoneDeclaring;
        bool playing;
        // 0 means the continuation must have run before createOpenCardAndJoker returns. Any other
        // value is the time by which it must have run, and it must not have run at once.
        double atOnceOrBy;  // seconds
    };
    const Case cases[] = {
        {"turned up at once", false, false, true, 0},
        {"turned up with the jumps", true, false, true, 4},
        {"declaring at once", false, true, true, 0},
        {"declaring, joker moves to the middle", true, true, true, 1},
        {"declaring while watching", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deck->setupDeck("7h", {"4c"}, 60);
        RummyGameData::Instance().everyOneDeclaring = c.everyoneDeclaring;
        // A watcher gets no declaring animation: with playing false the joker is placed at once
        // although animate is true.
        deck->amIPlaying = [&] { return c.playing; };
        int continued = 0;
        deck->createOpenCardAndJoker(c.animate, 60, [&] { ++continued; });
        if (c.atOnceOrBy == 0) {
            EXPECT_EQ(continued, 1);
        } else {
            EXPECT_EQ(continued, 0);
            stepSeconds(c.atOnceOrBy);
            EXPECT_EQ(continued, 1);
            EXPECT_FALSE(deck->isAnimating());
        }
        if (!c.everyoneDeclaring) {
            EXPECT_EQ(openTop(), "4c");
            EXPECT_EQ(node("JokerCard").localPosition().x, RummyGameData::Instance().jokerCardPosition.x);
        } else {
            EXPECT_EQ(node("JokerCard").localPosition().x,
                      RummyGameData::Instance().jokerDeclarationPosition.x);
        }
        // Cleared before the next round, whose setupDeck must start from the normal layout.
        RummyGameData::Instance().everyOneDeclaring = false;
        deck->clearDeck();
    }
}

TEST_F(DeckCards, ThePickGlowPulsesWithBobbingArrowsUntilItIsRemoved) {
    bool playing = true;
    // Captured by reference, so changing the variable later switches between player and watcher
    // without setting the callback again.
    deck->amIPlaying = [&] { return playing; };
    // Asked for while the deck still stands in the middle for the deal, the glow waits for the
    // piles to be in place.
    deck->showPickCardGlow(0);
    stepSeconds(0.2);
    EXPECT_FALSE(deck->isGlowing()) << "no pile in place yet";
    deck->setupDeck("7h", {"4c"}, 60);
    deck->createOpenCardAndJoker(false, 60, nullptr);
    EXPECT_TRUE(deck->isGlowing()) << "the piles are in place";
    deck->removePickCardGlow();

    playing = false;
    deck->showPickCardGlow(0);
    stepSeconds(0.2);
    EXPECT_FALSE(deck->isGlowing()) << "a watcher is not invited to pick";

    playing = true;
    deck->showPickCardGlow(1);
    stepSeconds(0.5);
    EXPECT_FALSE(deck->isGlowing()) << "it waits for its delay";
    stepSeconds(0.6);
    ASSERT_TRUE(deck->isGlowing());
    engine::Node& arrow = node("ClosedDeckArrow");
    EXPECT_TRUE(arrow.activeSelf());
    // The arrow rests 35 above the closed stack and its bobbing is measured from there.
    const float rest = RummyGameData::Instance().closedDeckPosition.y + 35;
    // The arrow rises 40 over the deck and falls back, over and over.
    float low = 1e9f, high = -1e9f;
    // 150 frames are 2.5 seconds, enough to see both ends of the movement. A frame rarely falls
    // exactly on a turning point, hence the tolerance of 2 below.
    for (int i = 0; i < 150; ++i) {
        engine.step(1.0f / 60);
        low = std::min(low, arrow.localPosition().y);
        high = std::max(high, arrow.localPosition().y);
    }
    EXPECT_NEAR(high, rest + RummyDeckCards::ARROW_RISE, 2);
    EXPECT_NEAR(low, rest, 2);

    deck->removePickCardGlow();
    EXPECT_FALSE(deck->isGlowing());
    EXPECT_FALSE(arrow.activeSelf());
    stepSeconds(0.5);
    // Compared exactly: removal puts the arrow back at rest and stops the movement, so half a
    // second later it has not drifted.
    EXPECT_EQ(arrow.localPosition().y, rest);
}

// Two phases follow each other: the dummy pile slides away within 2.1 seconds, then the shuffle
// plays for up to 3.1 more. The new pile and the 95 percent stack with its four layers are checked
// at the end.
TEST_F(DeckCards, AReshuffleSlidesThePileAwayShowsTheShuffleAndEndsOnTheNewPile) {
    deck->setupDeck("7h", {"4c", "9d"}, 60);
    deck->createOpenCardAndJoker(false, 60, nullptr);
    ASSERT_EQ(openTop(), "9d");
    deck->onReshuffle(95, {"2s"});
    EXPECT_TRUE(deck->isReshuffling());
    EXPECT_TRUE(node("OpenDeck/OpenDeckDummy").activeSelf());
    stepSeconds(2.1);
    EXPECT_FALSE(node("OpenDeck/OpenDeckDummy").activeSelf());
    EXPECT_TRUE(node("CardShufflingAnim").activeSelf());
    stepSeconds(3.1);
    EXPECT_FALSE(deck->isReshuffling());
    EXPECT_FALSE(node("CardShufflingAnim").activeSelf());
    EXPECT_EQ(openTop(), "2s");
    EXPECT_EQ(deck->shownLayers(), 4);
}

// The second call comes in the middle of the turn-up and must cancel it. Its own continuation runs
// once, the first one never, and the four seconds of waiting cover the whole time the cancelled
// animation would have taken.
TEST_F(DeckCards, ALayoutWithoutTheAnimationEndsATurnUpStillRunning) {
    deck->setupDeck("7h", {"4c"}, 60);
    int animated = 0, atOnce = 0;
    deck->createOpenCardAndJoker(true, 60, [&] { ++animated; });
    stepSeconds(0.5);
    deck->createOpenCardAndJoker(false, 60, [&] { ++atOnce; });
    stepSeconds(4);
    EXPECT_EQ(atOnce, 1);
    EXPECT_EQ(animated, 0) << "the replaced animation neither finishes nor moves the deck again";
    EXPECT_EQ(openTop(), "4c");
    EXPECT_EQ(node("JokerCard").localPosition().x, RummyGameData::Instance().jokerCardPosition.x);
}

}  // namespace
}  // namespace rummy
