/*
 * Plays scripts of pointer and table events against the rummy hand's gesture handling and compares
 * the outcome with the expected grouping, drawing order and callbacks. A script is a list of Step
 * values; the fixture's run() turns each into a call on the gestures object, keeping the pointer
 * position and a manual clock between calls. The clock moves only in Wait steps, so a script
 * decides exactly how fast a drag is. The gestures work on a card model shared by the whole
 * process, so the fixture initialises it and deals a known hand before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/model/RummyHandGestures.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

// One pointer or table event of a gesture script. Pointer moves are relative to the last pointer
// position; a touch starts on the card's own position.
struct Step {
    // Decides which of the other fields count: Down and Pick read code, Move reads dx and dy, Wait
    // reads seconds, Group reads group. The helpers below fill the struct by position, so a field
    // added in the middle would shift their arguments.
    enum Kind { Down, Move, Wait, Up, Pick, Land, Group, TouchOn } kind;
    std::string code{};
    float dx = 0, dy = 0;
    double seconds = 0;
    int32_t group = -1;
};

Step down(std::string code) {
    return {Step::Down, std::move(code)};
}
Step move(float dx, float dy) {
    return {Step::Move, "", dx, dy};
}
Step wait(double seconds) {
    return {Step::Wait, "", 0, 0, seconds};
}
Step up() {
    return {Step::Up};
}
Step pick(std::string code) {
    return {Step::Pick, std::move(code)};
}
Step land() {
    return {Step::Land};
}
// The controller turns touches on while a picked card is still in the air.
Step touchOn() {
    return {Step::TouchOn};
}
Step group(int32_t index) {
    return {Step::Group, "", 0, 0, 0, index};
}

// A 13-card hand in four groups, laid out as saved: card 100 x 140 design pixels, slots about 96
// pixels apart, the hand line at y = -290.
const CardGroups kHand = {
    {"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}};

class HandGestures : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        engine_ = std::make_unique<engine::Engine>(clock);
        RummyGameData::Instance().makeCardView = [this]() -> engine::Node* {
            engine::Node& view = engine_->createRoot("RummyCardView");
            view.setSize({100, 140});
            return &view;
        };
        model.Init(13);
        gestures.onThrow = [this](HandCardSlot& card, const CardGroups& groups) {
            thrown = card.data.cardValue();
            sentGroups = groups;
        };
        gestures.onPickFirst = [this] { ++pickFirstHints; };
        gestures.onSelectedCount = [this](int32_t count) { selectedCount = count; };
        gestures.deal(kHand, nullptr);
    }
    void TearDown() override {
        // The factory lives in a singleton and captures this fixture, so it is cleared before the
        // engine goes; left in place it would point to a destroyed object.
        RummyGameData::Instance().makeCardView = nullptr;
        engine_.reset();
        RummyFixture::TearDown();
    }

    // Looks only at shown slots, so a card whose slot went back to the pool is not found and gives
    // null. The cast is needed because slots() yields const references while pointerDown() takes a
    // mutable slot.
    HandCardSlot* slot(const std::string& code) {
        for (const HandCardSlot& s : gestures.slots())
            if (s.shown && s.data.cardValue() == code)
                return const_cast<HandCardSlot*>(&s);
        return nullptr;
    }

    // Can be called several times for one gesture: the clock and pointer position are members, so
    // a touch begun in one call can be held or released in the next. A missing card ends only this
    // call, since a fatal gtest assertion returns from the function it stands in; the calling test
    // goes on.
    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Down:
                    ASSERT_NE(slot(step.code), nullptr) << step.code;
                    px = slot(step.code)->x;
                    py = slot(step.code)->y;
                    gestures.pointerDown(*slot(step.code), px, py);
                    break;
                case Step::Move:
                    px += step.dx;
                    py += step.dy;
                    gestures.pointerDrag(px, py);
                    break;
                case Step::Wait:
                    // update() has to follow the clock, since a hold is noticed there and not by a
                    // pointer event.
                    clock.advance(step.seconds);
                    gestures.update();
                    break;
                case Step::Up:
                    gestures.pointerUp(px, py);
                    break;
                case Step::Pick:
                    gestures.turn.cardPicked = true;
                    gestures.pickCard(step.code, false);
                    break;
                case Step::Land:
                    gestures.landPicked();
                    break;
                case Step::Group:
                    gestures.groupSelected(step.group);
                    break;
                case Step::TouchOn:
                    // pickCard() switches touches off until landPicked(); this allows a touch in
                    // between.
                    gestures.touchEnabled = true;
                    break;
            }
        }
    }

    // Codes come in the order the cards were tapped, not their order in the hand: tapping 5d and
    // then 5c gives 5d, 5c although 5c lies further left.
    std::vector<std::string> selectedCodes() const {
        std::vector<std::string> out;
        for (const HandCardSlot* card : gestures.selectedCards())
            out.push_back(card->data.cardValue());
        return out;
    }

    engine::ManualClock clock;
    RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    // Must stay below clock and model, which it is built from: members are constructed in
    // declaration order.
    RummyHandGestures gestures{model, clock};
    std::optional<std::string> thrown;
    CardGroups sentGroups;
    int pickFirstHints = 0;
    int32_t selectedCount = -1;
    float px = 0, py = 0;

  private:
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(HandGestures, PointerSequencesRearrangeTheHand) {
    struct Case {
        const char* name;
        HandTurnState turn;
        std::vector<Step> steps;
        CardGroups grouping;
        std::optional<std::string> thrown = std::nullopt;
        int pickFirstHints = 0;
    };
    // The first flag is the only difference between the two: whether the player has already
    // picked, which decides if a high release throws the card or only gives the hint.
    const HandTurnState notPicked{false, true, false};
    const HandTurnState picked{true, true, false};
    // With slots about 96 apart, a neighbour's swap edge lies 96 - 30 = 66 from the start. Moving
    // 15 + 60 = 75 passes it, 15 + 40 = 55 does not. Into the next group, 135 passes the first
    // edge but not the second at 192 - 30 = 162, so 3s lands between 7h and 8h. For a flick, 50 up
    // in 0.05 s is 1000 per second and throws; the same 50 in 0.1 s is 500 and does not. The
    // sideways case repeats the fast flick but adds 160 to the left.
    const Case cases[] = {
        {"reorder inside a group: the card passes its neighbour's x - 0.3 w",
         notPicked,
         {down("1s"), move(15, 0), move(60, 0), wait(0.1), up()},
         {{"2s", "1s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}}},
        {"short of the swap area the order stays",
         notPicked,
         {down("1s"), move(15, 0), move(40, 0), up()},
         kHand},
        {"drag into the next group",
         notPicked,
         {down("3s"), move(15, 0), move(40, 0), move(40, 0), move(40, 0), up()},
         {{"1s", "2s"}, {"7h", "3s", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}}},
        {"drag left into the previous group",
         notPicked,
         {down("7h"), move(-15, 0), move(-40, 0), move(-20, 0), up()},
         {{"1s", "2s", "7h", "3s"}, {"8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}}},
        {"dragged higher than a card height the card does not reorder",
         notPicked,
         {down("1s"), move(0, 150), move(200, 0), up()},
         kHand,
         std::nullopt,
         1},
        {"released high after picking it is thrown to the pile",
         picked,
         {pick("9c"), land(), down("4c"), move(0, 20), move(0, 150), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "10h", "6s"}, {"9c"}},
         "4c"},
        {"a quick upward flick throws although it ends below the throw line",
         picked,
         {pick("9c"), land(), down("4c"), wait(0.05), move(0, 50), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "10h", "6s"}, {"9c"}},
         "4c"},
        {"a flick released in the same millisecond is fast, not undefined",
         picked,
         {pick("9c"), land(), down("4c"), move(0, 50), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "10h", "6s"}, {"9c"}},
         "4c"},
        {"a slow upward drag is put back",
         picked,
         {pick("9c"), land(), down("4c"), wait(0.1), move(0, 50), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}, {"9c"}}},
        {"a flick too far sideways is put back where it was dragged",
         picked,
         {pick("9c"), land(), down("4c"), wait(0.05), move(0, 50), move(-160, 0), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "4c", "5s"}, {"12d", "10h", "6s"}, {"9c"}}},
        {"a throw before picking shows the hint and puts the card back",
         notPicked,
         {down("4c"), move(0, 20), move(0, 150), up()},
         kHand,
         std::nullopt,
         1},
        {"off the player's turn a throw before picking gives no hint",
         {false, false, false},
         {down("4c"), move(0, 20), move(0, 150), up()},
         kHand},
        {"select and group into a new group at the left",
         notPicked,
         {down("5c"), up(), down("12d"), up(), group(-1)},
         {{"5c", "12d"}, {"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5d", "5s"}, {"4c", "10h", "6s"}}},
        {"select and add to a group",
         notPicked,
         {down("5c"), up(), group(0)},
         {{"1s", "2s", "3s", "5c"}, {"7h", "8h", "9h"}, {"5d", "5s"}, {"12d", "4c", "10h", "6s"}}},
        {"the flying card stays rightmost: no reorder past it",
         picked,
         {pick("9c"), touchOn(), down("6s"), move(15, 0), move(60, 0), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}, {"9c"}}},
        {"the flying card stays rightmost: grouping keeps it last",
         picked,
         {pick("9c"), touchOn(), down("1s"), up(), group(-1)},
         {{"2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}, {"1s", "9c"}}},
        {"the flying card cannot be touched",
         picked,
         {pick("9c"), touchOn(), down("9c"), move(-200, 0), up()},
         {{"1s", "2s", "3s"}, {"7h", "8h", "9h"}, {"5c", "5d", "5s"}, {"12d", "4c", "10h", "6s"}, {"9c"}}},
    };
    // The cases share one fixture, so each begins with a fresh deal and clears the records it will
    // check. sentGroups is not cleared; it is read only where a throw is expected, and the
    // callback has written it by then.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gestures.deal(kHand, nullptr);
        gestures.turn = c.turn;
        thrown.reset();
        pickFirstHints = 0;
        run(c.steps);
        if (c.thrown) {
            ASSERT_EQ(thrown, c.thrown);
            // The discard carries the grouping without the thrown card; it leaves on confirmation.
            EXPECT_EQ(sentGroups, c.grouping);
            // Touches are off while the throw awaits its confirmation, so no second gesture can
            // start.
            EXPECT_FALSE(gestures.touchEnabled);
            EXPECT_TRUE(gestures.takeOff(*c.thrown));
        } else {
            EXPECT_EQ(thrown, std::nullopt);
        }
        EXPECT_EQ(gestures.grouping(), c.grouping);
        EXPECT_EQ(pickFirstHints, c.pickFirstHints);
        EXPECT_FALSE(gestures.isMoving());
        // Every card not held ends on its slot of the hand line.
        int32_t i = 0;
        // The slot number i runs on across groups: the hand line has no extra space between them,
        // so the first card after a group of three sits at CARD_START_X + 3 * gap.
        for (const auto& g : gestures.grouping())
            for (const std::string& code : g) {
                const HandCardSlot* card = slot(code);
                // movingCard() still names the last touched card after its release, and a tapped
                // card may be standing above the line, so that card is left out; a flying card has
                // not reached its slot yet.
                if (card != gestures.movingCard() && !card->flying) {
                    EXPECT_FLOAT_EQ(card->x, RummyGameData::CARD_START_X + i * model.getCardGap()) << code;
                    EXPECT_FLOAT_EQ(card->y, RummyGameData::CARD_START_Y) << code;
                }
                // Skipped cards are counted too, since they still take up a slot.
                ++i;
            }
    }
}

// Raised cards keep their drawing order while a layout sends them down to new places, and take
// their new place's order once there; the others take theirs at once.
TEST_F(HandGestures, RaisedCardsKeepTheirDrawingOrderUntilTheyAreBackOnTheLine) {
    run({down("7h"), up(), down("8h"), up()});
    ASSERT_EQ(selectedCodes(), (std::vector<std::string>{"7h", "8h"}));
    // 7h and 8h sit at 3 and 4 in the deal; the new group puts them at 0 and 1 and pushes 1s to 2.
    // No Wait step follows the grouping, so the checks see the hand before another update().
    const int32_t z7 = slot("7h")->z, z8 = slot("8h")->z;
    run({group(-1)});  // the two become a group of their own at the left end
    EXPECT_EQ(slot("7h")->z, z7);
    EXPECT_EQ(slot("8h")->z, z8);
    EXPECT_EQ(slot("7h")->restZ, 0);
    EXPECT_EQ(slot("8h")->restZ, 1);
    EXPECT_EQ(slot("1s")->z, 2) << "a card that was not raised";
    EXPECT_EQ(slot("1s")->restZ, 2);
}

TEST_F(HandGestures, LiftByTimeOrTravelElseTap) {
    HandCardSlot& card = *slot("5d");
    const float line = static_cast<float>(RummyGameData::CARD_START_Y);
    // Held still for 0.5 s: lifted, drawn on top, and released it goes back unselected.
    run({down("5d"), wait(0.49)});
    // Just short of the limit; the next run() continues the same touch and brings it to 0.49 +
    // 0.01 = 0.5.
    EXPECT_FALSE(gestures.isMoving());
    run({wait(0.01)});
    EXPECT_TRUE(gestures.isMoving());
    EXPECT_EQ(card.z, RummyHandGestures::MOVING_Z);
    run({up()});
    EXPECT_TRUE(selectedCodes().empty());
    EXPECT_FLOAT_EQ(card.y, line);

    // Ten pixels is still a tap; eleven lifts at once.
    run({down("5d"), move(10, -0), move(0, 10), up()});
    // The script moved 10 right and 10 up, about 14.1 in a straight line, and it still counts as a
    // tap.
    EXPECT_EQ(selectedCodes(), std::vector<std::string>{"5d"});
    EXPECT_FLOAT_EQ(card.y, line + 0.3f * 140);
    EXPECT_EQ(selectedCount, 1);
    EXPECT_EQ(gestures.movingCard(), &card);
    run({down("5c"), up()});
    EXPECT_EQ(selectedCodes(), (std::vector<std::string>{"5d", "5c"}));
    EXPECT_EQ(selectedCount, 2);
    // A second tap lowers it.
    run({down("5d"), up()});
    EXPECT_EQ(selectedCodes(), std::vector<std::string>{"5c"});
    EXPECT_FLOAT_EQ(card.y, line);
    // Lifting another card drops the selection.
    run({down("1s"), move(11, 0)});
    EXPECT_TRUE(gestures.isMoving());
    EXPECT_TRUE(selectedCodes().empty());
    EXPECT_EQ(selectedCount, 0);
    run({up()});

    // With touches off nothing starts.
    gestures.touchEnabled = false;
    // One second is twice the hold time, so only the switch can keep the card down.
    run({down("1s"), wait(1), up()});
    EXPECT_FALSE(gestures.isMoving());
    EXPECT_TRUE(selectedCodes().empty());
}

TEST_F(HandGestures, APooledSlotCarriesAnExplicitFlyingFlag) {
    gestures.turn.cardPicked = true;
    // The 13 dealt cards leave one of the pool's 14 slots free. The card picked here takes it, and
    // once that card is taken off the next pick can only get the same slot.
    HandCardSlot* first = gestures.pickCard("9c", false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->flying);
    EXPECT_FALSE(first->hasListeners());
    EXPECT_FALSE(gestures.touchEnabled);
    gestures.landPicked();
    EXPECT_FALSE(first->flying);
    EXPECT_TRUE(gestures.touchEnabled);
    // Discarded and confirmed: the slot goes back to the pool and the next pick reuses it.
    EXPECT_TRUE(gestures.takeOff("9c"));
    EXPECT_FALSE(first->shown);
    HandCardSlot* second = gestures.pickCard("8c", false);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->flying);
    // A new deal while a pick is still in the air leaves no card stuck as flying.
    gestures.deal(kHand, nullptr);
    for (const HandCardSlot& s : gestures.slots())
        EXPECT_FALSE(s.flying);
    EXPECT_EQ(slot("8c"), nullptr);
    // A confirmation for a card the hand does not hold takes nothing off.
    EXPECT_FALSE(gestures.takeOff("13c"));
    EXPECT_EQ(gestures.grouping(), kHand);
}

TEST_F(HandGestures, DealsNoMoreCardsThanThePoolHolds) {
    // Fifteen cards in one group, thirteen from the loop and two more, which is one over the
    // pool's size. The surplus card must be missing from both the slots and the model.
    CardGroups big(1);
    for (int n = 1; n <= 13; ++n)
        big[0].push_back(std::to_string(n) + "s");
    big[0].push_back("j");
    big[0].push_back("5h");
    gestures.deal(big, nullptr);
    size_t shown = 0;
    for (const HandCardSlot& s : gestures.slots())
        shown += s.shown ? 1 : 0;
    EXPECT_EQ(shown, RummyHandGestures::POOL_SIZE);
    EXPECT_EQ(model.getTotalCards(), 14);
    // One dealt group is sorted into suits.
    gestures.deal({{"5h", "2s", "4h", "1s"}}, nullptr);
    EXPECT_EQ(gestures.grouping(), (CardGroups{{"1s", "2s"}, {"4h", "5h"}}));
}

// A second hand on the shared model, as the table scene loaded again makes: the first hand's
// cards leave the model with it, and a hand the model holds from another view stays.
TEST_F(HandGestures, AHandThatGoesTakesItsCardsOutOfTheSharedModel) {
    {
        // Takes over the shared model: its deal replaces the hand dealt by the fixture, which is
        // why gestures reads as empty once this object is destroyed.
        RummyHandGestures gone{model, clock};
        gone.deal({{"1s", "2s", "3s"}}, nullptr);
        ASSERT_EQ(model.getTotalCards(), 3);
    }
    EXPECT_EQ(model.getTotalCards(), 0);
    EXPECT_EQ(gestures.grouping(), CardGroups{});
    // The second object never deals, so its destructor has no cards of its own to remove and must
    // leave these two in place.
    gestures.deal({{"5h", "6h"}}, nullptr);
    { RummyHandGestures other{model, clock}; }
    EXPECT_EQ(gestures.grouping(), (CardGroups{{"5h", "6h"}}));
}

}  // namespace
}  // namespace rummy
