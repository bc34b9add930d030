// The twenty-nine table's own view on the manual clock: how the trick's cards land and leave,
// and the light over the winners' amount.

#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/twentynine/views/TwentyNinePlayerView.h"
#include "games/twentynine/views/TwentyNineTableView.h"

namespace {

using twentynine::TwentyNineTableView;

struct Table {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    TwentyNineTableView* view = nullptr;
    Table() {
        view = &TwentyNineTableView::create(engine.createRoot("layer2"));
        engine.step(0.01f);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    }
    engine::Node* find(const std::string& path) const { return view->node().find(path); }
};

// Each card lands at its slot's angle and the trick gathers upright; the winning card leaves the
// centre only once its flip has laid it face down, and goes to the seat whose card won.
TEST(TwentyNineTableView, TrickCardsLandAtTheirAnglesAndTheWonCardGoesToItsSeatOnceItLiesFaceDown) {
    Table t;
    const char* cards[] = {"11s", "7c", "8c", "9c"};
    for (int slot = 0; slot < TwentyNineTableView::kChairs; ++slot)
        t.view->layCard(slot, cards[slot], slot, std::nullopt);
    t.run(1.3f);
    for (int slot = 0; slot < TwentyNineTableView::kChairs; ++slot)
        EXPECT_NEAR(t.view->trickCard(slot)->euler().z,
                    TwentyNineTableView::kTrickAngles[static_cast<std::size_t>(slot)], 0.01f)
            << "slot " << slot;

    // The top seat's card wins: its slot lies in the middle of the trick.
    constexpr int kWinner = 2;
    t.view->gatherTrick(kWinner);
    t.run(2.45f);  // the wait before gathering and the gathering
    table::CardView& won = *t.view->trickCard(kWinner);
    const engine::Vec3 centre = won.node().localPosition();
    EXPECT_NEAR(won.euler().z, 0, 0.01f) << "gathered upright";
    EXPECT_FALSE(t.view->trickCard(1)->node().activeSelf()) << "the others go at the centre";
    // The flip waits a quarter second and takes the card view's two halves.
    t.run(TwentyNineTableView::kFlipDelay + table::CardView::FLIP_DURATION * 2 - 0.1f);
    EXPECT_TRUE(won.node().activeSelf());
    EXPECT_EQ(won.node().localPosition().x, centre.x) << "the won card left before its flip ended";
    EXPECT_EQ(won.node().localPosition().y, centre.y);
    t.run(0.3f);
    EXPECT_FALSE(won.frontShown());
    // Face down, it flies to its winner's seat and goes there.
    const engine::Vec3 seat = t.view->seat(kWinner)->node().position();
    t.run(TwentyNineTableView::kFlightSeconds - 0.3f - 2.0f / 60);
    ASSERT_TRUE(won.node().activeSelf());
    EXPECT_NEAR(won.node().position().x, seat.x, 15);
    EXPECT_NEAR(won.node().position().y, seat.y, 15) << "the won card does not reach its seat";
    t.run(0.1f);
    EXPECT_FALSE(won.node().activeSelf());
}

// Once the service share is off the pot, the winners' amount shows with its light, which runs
// once and goes.
TEST(TwentyNineTableView, TheWinnersAmountLightsUpAsItShows) {
    Table t;
    t.view->playBootPot(100, 400, 40, 360);
    engine::Node* pot = t.find("WinnerPotDisplay");
    engine::Node* light = t.find("WinnerPotDisplay/WinnerPotLight");
    ASSERT_TRUE(pot && light);
    t.run(2.5f);
    EXPECT_FALSE(pot->activeSelf());
    t.run(0.3f);  // the share's shrinking ends at 2.7 s
    ASSERT_TRUE(pot->activeSelf());
    EXPECT_EQ(pot->getComponent<engine::Animator>()->currentState(), "Lighting29");
    EXPECT_TRUE(light->activeInHierarchy());
    t.run(1.3f);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_TRUE(pot->activeSelf());
}

}  // namespace
