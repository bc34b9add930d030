/*
 * Checks how chip stacks travel on a rummy table: from a chair to the pot, and from the table to
 * the winner. The fixture supplies the player count, the chair positions and a recorder for
 * balance credits, and drives the engine in frames of a hundredth of a second. Tests start a
 * flight, step to a chosen time and then look at stack visibility, chip counts and credits. Those
 * times are absolute, counted from the end of SetUp, so each target in a test has to be later than
 * the one before to move anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummySingleChipStack.h"
#include "games/rummy/views/RummyTableChips.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

class TableChips : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // The flag lives in a shared instance, so it is set here and again in TearDown to keep
        // tests from affecting each other.
        RummyGameData::Instance().everyOneDeclaring = false;
        chips = &RummyTableChips::create(engine.createRoot("Table"));
        chips->playingPlayers = [this] { return playing; };
        chips->chairPosition = [](int chair) {
            return engine::Vec2{100.0f * static_cast<float>(chair), -50};
        };
        chips->addToBalance = [this](int chair, int64_t added) { credited.push_back({chair, added}); };
        engine.step(kFrame);
    }
    void TearDown() override {
        RummyGameData::Instance().everyOneDeclaring = false;
        RummyFixture::TearDown();
    }
    // Half a frame of tolerance keeps rounding in the running sum from adding or losing a frame. A
    // target that has already passed steps nothing.
    void stepTo(double seconds) {
        while (elapsed + kFrame / 2 < seconds) {
            engine.step(kFrame);
            elapsed += kFrame;
        }
    }
    std::string amount(const RummySingleChipStack* stack) const {
        return stack->node().find("txtChipCount")->getComponent<engine::Text>()->text();
    }

    static constexpr float kFrame = 1.0f / 100;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyTableChips* chips = nullptr;
    int playing = 3;
    double elapsed = 0;
    std::vector<std::pair<int, int64_t>> credited;
};

TEST_F(TableChips, AFlightsClockIsEasedOverItsWholeLengthWaitIncluded) {
    struct Case {
        float delay;
        bool shrink;
        double starts, arrives, hides;
    };
    // Real seconds after the call.
    const std::vector<Case> cases{
        {1.5f, false, 0.92, 2.5, 2.5}, {1.5f, true, 0.85, 1.63, 3.5}, {0, false, 0, 1, 1}};
    for (const Case& c : cases) {
        RummySingleChipStack& stack = *chips->playerStack(1);
        stack.createChips(3, 400, 0, 0, 0, false);
        bool arrived = false;
        const double start = elapsed;
        stack.moveChipsTo(
            c.delay, 200, 100, [&] { arrived = true; }, c.shrink);
        stepTo(start + c.starts - 0.03);
        EXPECT_EQ(stack.position().x, 0) << c.delay << c.shrink << ": still waiting";
        stepTo(start + c.starts + 0.05);
        EXPECT_GT(stack.position().x, 0) << c.delay << c.shrink << ": moving";
        stepTo(start + c.arrives - 0.03);
        EXPECT_FALSE(arrived) << c.delay << c.shrink;
        stepTo(start + c.arrives + 0.03);
        EXPECT_TRUE(arrived) << c.delay << c.shrink;
        stepTo(start + c.hides - 0.05);
        // Only the shrinking stack outlives its arrival. For the others this target is already
        // past, so nothing is stepped and the stack must be hidden by now.
        EXPECT_EQ(stack.isShown(), c.hides > c.arrives + 0.1) << c.delay << c.shrink;
        stepTo(start + c.hides + 0.05);
        EXPECT_FALSE(stack.isShown()) << c.delay << c.shrink;
    }
}

TEST_F(TableChips, ADropWithPointsPaysIntoThePotUnlessOnlyOnePlayerIsLeft) {
    chips->createChip(20, 400, 1, true, nullptr);
    RummySingleChipStack& stack = *chips->playerStack(1);
    EXPECT_TRUE(stack.isShown());
    EXPECT_EQ(stack.position(), RummyTableChips::PLAYER_CHIP_POS[1]);
    // The flight takes 2.5 s, a wait of 1.5 and one second of movement, so 2.6 is just after it
    // lands.
    stepTo(2.6);
    EXPECT_FALSE(stack.isShown()) << "flown to the pot";
    ASSERT_TRUE(chips->dealerStack()->isShown());
    EXPECT_EQ(chips->dealerStack()->currChipCount(), 400);
    chips->createChip(10, 200, 2, true, nullptr);
    // The second flight started at 2.6 and lands at about 5.1. The count is checked soon after
    // that, the caption not before 7 s.
    stepTo(5.5);
    EXPECT_EQ(chips->dealerStack()->currChipCount(), 600) << "the pot adds up";
    stepTo(7);
    EXPECT_EQ(amount(chips->dealerStack()), "600");

    // Only one player left: the stack stays at the chair.
    playing = 1;
    chips->createChip(20, 400, 3, true, nullptr);
    // Well past the 2.5 s a flight would need, so a stack still shown has not left.
    stepTo(11);
    EXPECT_TRUE(chips->playerStack(3)->isShown());
    // A reconnection copy of a drop adds to the pot at once.
    chips->updateDroppedChipOnReconnection(50);
    // 600 + 50: the 400 still lying at chair 3 is not part of the pot.
    EXPECT_EQ(chips->dealerStack()->currChipCount(), 650);

    chips->clearTableChips();
    EXPECT_FALSE(chips->playerStack(3)->isShown());
    EXPECT_FALSE(chips->dealerStack()->isShown());
}

TEST_F(TableChips, TheWinnerCollectsEverythingOnTheTable) {
    chips->createChip(20, 400, 1, true, nullptr);
    // The first 400 has reached the pot by now, while the 300 created next stays at its chair. The
    // collection has to gather both, 700 in all.
    stepTo(3);
    chips->createChip(15, 300, 2, false, nullptr);
    chips->collectAllChips(4, 700);
    RummySingleChipStack& collecting = *chips->collectingStack();
    EXPECT_TRUE(collecting.isShown());
    EXPECT_EQ(collecting.position(), RummyTableChips::CENTER_CHIP_POS);
    stepTo(10);
    EXPECT_EQ(credited, (std::vector<std::pair<int, int64_t>>{{4, 700}})) << "once, to the winner";
    EXPECT_FALSE(collecting.isShown());
    EXPECT_FALSE(chips->dealerStack()->isShown());
    EXPECT_FALSE(chips->playerStack(2)->isShown());

    // No chips on the table: the total shows at the centre and nothing flies to the winner.
    credited.clear();
    chips->collectAllChips(0, 900);
    // Six seconds are enough for a credit to arrive if one were coming, as the collection above
    // paid within seven.
    stepTo(16);
    EXPECT_TRUE(collecting.isShown());
    EXPECT_TRUE(credited.empty());
}

TEST_F(TableChips, AMaxBetsTableWithoutAPotCollectsNothing) {
    shell::LocalStorageUtility::storeLocally(
        shell::NameConstants::TABLE_TYPE,
        static_cast<int32_t>(RummyGameData::RummyGameTableType::EXTREME_STAKES_TABLE));
    auto features = std::make_shared<CommonMessage::ABFeatures>();
    features->maxBetsEnabled = true;
    shell::GameData::instance().setSocketMessage(features);
    // The rest of the test means nothing unless the stored table type and feature flag really
    // switch this mode on.
    ASSERT_TRUE(RummyGameData::isMaxBets());
    // The false keeps this stack at its chair, so there are chips on the table but the pot stays
    // empty.
    chips->createChip(20, 400, 1, false, nullptr);
    chips->collectAllChips(0, 400);
    stepTo(8);
    EXPECT_FALSE(chips->collectingStack()->isShown());
    EXPECT_TRUE(chips->playerStack(1)->isShown()) << "nothing flew";
    EXPECT_TRUE(credited.empty());
    // With a pot the collection runs.
    chips->updateDroppedChipOnReconnection(100);
    chips->collectAllChips(0, 500);
    stepTo(16);
    EXPECT_EQ(credited, (std::vector<std::pair<int, int64_t>>{{0, 500}}));
}

TEST_F(TableChips, BackFromTheBackgroundStacksGoToThePotOrEverythingClears) {
    // A chair's stack on its way: sent to the pot again at once.
    chips->createChip(20, 400, 1, true, nullptr);
    // At 1.2 s the stack is already moving, since its wait ends at about 0.92 s.
    stepTo(1.2);
    chips->resetView();
    // Sent again without a wait, the stack lands at about 2.2 s; the first flight would have taken
    // until 2.5. The pot must hold 400 and not 800, so the replaced flight may not pay in as well.
    stepTo(2.3);
    EXPECT_FALSE(chips->playerStack(1)->isShown());
    EXPECT_EQ(chips->dealerStack()->currChipCount(), 400);
    // The pot at rest stays.
    chips->resetView();
    EXPECT_TRUE(chips->dealerStack()->isShown());
    // A collection under way: everything clears.
    chips->collectAllChips(2, 400);
    stepTo(3);
    chips->resetView();
    EXPECT_FALSE(chips->collectingStack()->isShown());
    EXPECT_FALSE(chips->dealerStack()->isShown());
    // Long enough for the cleared collection to have paid, had it still been running.
    stepTo(10);
    EXPECT_TRUE(credited.empty());
}

TEST_F(TableChips, ALeaversChipsFlyToThePotAtOnceBeforeTheChairEmpties) {
    struct Case {
        const char* what;
        bool chairPlays, chipsOut;
        int players;
        bool flies;
    };
    for (const Case& c : {
             Case{"a playing leaver with chips out", true, true, 3, true},
             Case{"the last two playing", true, true, 2, true},
             Case{"no chips out", true, false, 3, false},
             Case{"a watcher's chair", false, true, 3, false},
             Case{"the only one playing", true, true, 1, false},
         }) {
        // Each round starts with an empty pot, so the 400 checked at the end comes from this round
        // alone.
        chips->clearTableChips();
        playing = c.players;
        // The callback refers to this round's case and must be set again in each round.
        chips->chairPlaying = [&](int) { return c.chairPlays; };
        if (c.chipsOut)
            chips->createChip(20, 400, 2, false, nullptr);
        int emptied = 0;
        const double start = elapsed;
        chips->moveLeaverChipsToDealer(2, [&] { ++emptied; });
        if (!c.flies) {
            // No frame has been stepped since the call, so the callback has to run inside it.
            EXPECT_EQ(emptied, 1) << c.what << ": the chair empties at once";
            EXPECT_EQ(chips->playerStack(2)->isShown(), c.chipsOut) << c.what << ": nothing flies";
            continue;
        }
        // No wait but the caption's fade (0.25 s on the flight's eased clock).
        stepTo(start + 0.3);
        EXPECT_NE(chips->playerStack(2)->position(), RummyTableChips::PLAYER_CHIP_POS[2])
            << c.what << ": on its way";
        // The whole flight lasts 1.25 s, the 0.25 s fade and one second of movement, so 1.2 and
        // 1.3 lie on either side of the landing.
        stepTo(start + 1.2);
        EXPECT_EQ(emptied, 0) << c.what << ": the chair waits for its chips";
        stepTo(start + 1.3);
        EXPECT_EQ(emptied, 1) << c.what;
        EXPECT_FALSE(chips->playerStack(2)->isShown()) << c.what;
        EXPECT_EQ(chips->dealerStack()->currChipCount(), 400) << c.what << ": in the pot";
    }
}

TEST_F(TableChips, AReplacedFlightNeverArrives) {
    RummySingleChipStack& stack = *chips->playerStack(0);
    stack.createChips(3, 100, 0, 0, 0, false);
    int first = 0, second = 0;
    stack.moveChipsTo(
        0, 100, 0, [&] { ++first; }, false);
    // Halfway through its one second. The second flight starts from here and lands at 1.5 s, so by
    // 2 s both would have reported if the first were still alive.
    stepTo(0.5);
    stack.moveChipsTo(
        0, -100, 0, [&] { ++second; }, false);
    stepTo(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace rummy
