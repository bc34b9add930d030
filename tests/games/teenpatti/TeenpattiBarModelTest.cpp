/*
 * Drives the betting bar's model without a view: turns and presses go in, and the state, button
 * looks, stake and resulting action are read back. The tests that need a bar start from dealt(),
 * which is out of turn, and pass turns to updateBottomBar. Its second argument tells the player's
 * actual turn from one that just sets what may be ticked in advance. On an actual turn a press
 * returns the action to send; out of turn it ticks a box, and the next actual turn can return that
 * action from updateBottomBar itself.
 */
#include "games/teenpatti/model/TeenpattiBarModel.h"

#include <gtest/gtest.h>

namespace teenpatti {
namespace {

using Model = TeenpattiBarModel;
using States = Model::States;
using Button = Model::Button;
using Action = Model::Action;

// The first amount is the opening stake and the second the ceiling that plus may reach. The flags
// stay at their defaults, so a test sets those it needs on the result.
Model::Turn turn(std::vector<int64_t> amounts, int32_t multiplier = 2) {
    Model::Turn t;
    t.betAmounts = std::move(amounts);
    t.betAmountMultiplier = multiplier;
    return t;
}

// A bar dealt in for a round, waiting for its first turn.
Model dealt() {
    Model bar;
    bar.reset();
    bar.showInfoBar(false);
    // Must come after reset, which leaves the bar in ALL_DISABLED.
    bar.setState(States::PACK_BLIND);
    // Puts the bar out of turn, so that a press ticks a box instead of returning an action.
    bar.setUserTurn(false);
    return bar;
}

TEST(TeenpattiBarModelTest, EachTurnShowsTheButtonsOfItsFlags) {
    struct Case {
        bool blind, show, sideShow;
        States state;
        const char* label;
        bool showShown, sideShowShown;
    };
    // Show beats side show when both are offered, and a side-show turn reads "Chaal" even with the
    // blind flag set, as the last row checks.
    const Case cases[] = {
        {true, false, false, States::PACK_BLIND, "Blind", false, false},
        {false, false, false, States::PACK_CHAAL, "Chaal", false, false},
        {true, true, false, States::PACK_BLIND_SHOW, "Blind", true, false},
        {false, true, true, States::PACK_CHAAL_SHOW, "Chaal", true, false},  // show wins
        {true, false, true, States::PACK_CHAAL_SIDESHOW, "Chaal", false, true},
    };
    for (const Case& c : cases) {
        Model bar = dealt();
        Model::Turn t = turn({100, 200});
        t.blind = c.blind, t.show = c.show, t.sideShow = c.sideShow;
        bar.updateBottomBar(t, true);
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(bar.state(), c.state);
        EXPECT_EQ(bar.blindLabel(), c.label);
        EXPECT_TRUE(bar.look(Button::Pack).enabled);
        EXPECT_TRUE(bar.look(Button::Blind).enabled);
        EXPECT_EQ(bar.look(Button::Show).shown, c.showShown);
        EXPECT_EQ(bar.look(Button::SideShow).shown, c.sideShowShown);
        // An actual turn with nothing ticked hands control to the player, so the buttons act at
        // once and the check boxes go.
        EXPECT_TRUE(bar.myTurn());
        EXPECT_FALSE(bar.checkBoxesShown());
    }
}

TEST(TeenpattiBarModelTest, DisabledStatesKeepTheLabelAndOnlyPackMayBePressed) {
    Model bar = dealt();
    Model::Turn chaal = turn({100, 200});
    bar.updateBottomBar(chaal, true);
    // Called after the turn is in place: it narrows the buttons to Pack but keeps the label the
    // turn chose.
    bar.updateButtonsForInsufficientChips();
    EXPECT_EQ(bar.state(), States::ONLY_PACK);
    EXPECT_EQ(bar.blindLabel(), "Chaal");
    EXPECT_FALSE(bar.look(Button::Blind).enabled);
    EXPECT_FALSE(bar.plusEnabled());
    EXPECT_EQ(bar.press(Button::Blind), std::nullopt) << "a disabled button sends nothing";
    // Pack still carries the turn's first stake, 100, though no bet can be made.
    EXPECT_EQ(bar.press(Button::Pack), (Action{Model::PACK, 100}));

    bar.reset();
    EXPECT_EQ(bar.state(), States::ALL_DISABLED);
    EXPECT_FALSE(bar.look(Button::Pack).enabled);
    // Disabled and hidden are separate: after a reset Pack is shown but dead, while Show is not
    // shown.
    EXPECT_TRUE(bar.look(Button::Pack).shown);
    EXPECT_FALSE(bar.look(Button::Show).shown);
}

// The force side-show button follows the bar: a side-show turn in turn mode offers it, a turn
// left with only Pack takes it away, and the other turns leave it as it was.
TEST(TeenpattiBarModelTest, TheForceSideShowButtonFollowsTheTurnsState) {
    struct Case {
        const char* name;
        bool sideShow, lowBal, preselect;
        // No value means the turn has nothing to tell about the button, which differs from false,
        // an order to take it away.
        std::optional<bool> force;
    };
    const Case cases[] = {
        {"side show turn", true, false, false, true},
        {"low balance side show turn", true, true, false, false},
        {"plain turn", false, false, false, std::nullopt},
        {"low balance plain turn", false, true, false, false},
        {"pre-selected side show plays itself", true, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model bar = dealt();
        // The bar is out of turn here, so this ticks Pack. The actual turn then plays the tick and
        // never enters turn mode, which is why no force button is offered.
        if (c.preselect)
            bar.press(Button::Pack);
        (void)bar.takeForceButton();
        Model::Turn t = turn({100, 200});
        t.sideShow = c.sideShow;
        t.lowBal = c.lowBal;
        // Set before the turn is handed over, so the shortage already holds while updateBottomBar
        // decides what to do.
        bar.setInsufficientChips(c.lowBal);
        bar.updateBottomBar(t, true);
        if (c.lowBal)
            bar.updateButtonsForInsufficientChips();
        // What the deal left pending was taken before the turn, so this value comes from the turn
        // alone. Taking it clears it, hence the empty second read.
        EXPECT_EQ(bar.takeForceButton(), c.force);
        EXPECT_EQ(bar.takeForceButton(), std::nullopt) << "told once";
    }
}

// The stake over a two-stake turn: plus doubles it to the ceiling, minus halves it back, and a
// chaal sends a raise only above the first stake.
TEST(TeenpattiBarModelTest, PlusAndMinusStepBetweenTheTwoAllowedStakes) {
    Model bar = dealt();
    bar.updateBottomBar(turn({100, 200}), true);
    EXPECT_EQ(bar.shownStake(), 100);
    EXPECT_FALSE(bar.minusEnabled());
    EXPECT_TRUE(bar.plusEnabled());
    bar.plus();
    EXPECT_EQ(bar.shownStake(), 200);
    EXPECT_FALSE(bar.plusEnabled());
    EXPECT_TRUE(bar.minusEnabled());
    // The stake of 200 is above the first one, so the blind button's id gives a raise. Acting does
    // not end the turn in the model, so minus still works below.
    EXPECT_EQ(bar.act("blind"), (Action{Model::RAISE, 200}));
    bar.minus();
    EXPECT_EQ(bar.shownStake(), 100);
    EXPECT_FALSE(bar.minusEnabled());
    // Back at the first stake the same button gives a plain bet.
    EXPECT_EQ(bar.act("blind"), (Action{Model::BET, 100}));

    Model single = dealt();
    // With a single amount there is no ceiling to step towards, so both steps stay off.
    single.updateBottomBar(turn({100}), true);
    EXPECT_FALSE(single.plusEnabled());
    EXPECT_FALSE(single.minusEnabled());
    EXPECT_EQ(single.press(Button::Blind), (Action{Model::BET, 100}));
}

// Plus multiplies and minus divides by the turn's factor: the stakes offered are the first one
// times a power of the factor, up to the second allowed stake and never past it.
TEST(TeenpattiBarModelTest, PlusMultipliesTowardsTheCeilingAndMinusDividesBack) {
    struct Case {
        std::vector<int64_t> amounts;
        int32_t multiplier;
        std::vector<int64_t> up;  // the stake after each plus until plus goes off
    };
    // In the second row 100 doubles to 200, and 400 would pass 250, so plus stops at 200 and 250
    // itself is never offered. In the third row a factor of 3 gives 300 and then 900, which meets
    // the ceiling exactly.
    const Case cases[] = {
        {{100, 400}, 2, {200, 400}},
        {{100, 250}, 2, {200}},
        {{100, 900}, 3, {300, 900}},
        {{50, 800}, 2, {100, 200, 400, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amounts[1]);
        Model bar = dealt();
        bar.updateBottomBar(turn(c.amounts, c.multiplier), true);
        std::vector<int64_t> up;
        // The size limit ends the loop if plus never goes off; the longest row needs four steps.
        while (bar.plusEnabled() && up.size() < 10) {
            bar.plus();
            up.push_back(bar.shownStake());
        }
        EXPECT_EQ(up, c.up);
        bar.plus();
        EXPECT_EQ(bar.shownStake(), c.up.back()) << "plus past the ceiling changes nothing";
        EXPECT_EQ(bar.act("blind"), (Action{Model::RAISE, c.up.back()}));
        std::vector<int64_t> down;
        while (bar.minusEnabled() && down.size() < 10) {
            bar.minus();
            down.push_back(bar.shownStake());
        }
        // The top stake is skipped because down records a stake after each minus. For 50 to 800
        // the way back is 400, 200, 100, and the first stake, 50, is added below.
        std::vector<int64_t> back(c.up.rbegin() + 1, c.up.rend());
        back.push_back(c.amounts[0]);
        EXPECT_EQ(down, back);
        EXPECT_TRUE(bar.plusEnabled());
    }
}

TEST(TeenpattiBarModelTest, PlusIsGuardedAgainstBadMultipliersHugeStakesAndFewChips) {
    struct Case {
        std::vector<int64_t> amounts;
        int32_t multiplier;
        std::optional<int64_t> chips;
        bool plus;
    };
    // Half of INT64_MAX plus one, doubled, is one more than INT64_MAX, so the limit has to be
    // checked without doing the multiplication. Chips of 199 do not cover the next stake of 200
    // while 200 do, and unknown chips set no limit.
    const Case cases[] = {
        {{100, 200}, 0, std::nullopt, false},  // no stake of 0
        {{100, 200}, -2, std::nullopt, false},
        {{100, 200}, 1, std::nullopt, false},
        {{100, 200}, 3, std::nullopt, false},  // overshoots the ceiling
        {{INT64_MAX / 2 + 1, INT64_MAX}, 2, std::nullopt, false},
        {{100, 200}, 2, 199, false},
        {{100, 200}, 2, 200, true},
        {{100, 200}, 2, std::nullopt, true},
        {{200, 100}, 2, std::nullopt, false},  // ceiling below the floor
    };
    for (const Case& c : cases) {
        Model bar = dealt();
        bar.setChips(c.chips);
        bar.updateBottomBar(turn(c.amounts, c.multiplier), true);
        SCOPED_TRACE(c.multiplier);
        EXPECT_EQ(bar.plusEnabled(), c.plus);
        // Both steps are tried in every row. Where plus is allowed the stake goes from 100 to 200
        // and back; elsewhere neither may move it, so the first stake is expected throughout.
        bar.plus();
        bar.minus();  // a guarded minus divides by nothing
        EXPECT_EQ(bar.shownStake(), c.amounts[0]);
        EXPECT_GT(bar.act("blind")->betAmount, 0);
    }
}

// Out of turn a press ticks one check box; the next actual turn plays it, unless chips are short.
TEST(TeenpattiBarModelTest, APreSelectionIsPlayedOnTheNextActualTurn) {
    struct Case {
        Button ticked;
        bool lowBal;
        bool show;
        std::optional<Action> sent;
        bool turnMode;
    };
    const Case cases[] = {
        {Button::Pack, false, false, Action{Model::PACK, 100}, false},
        {Button::Blind, false, false, Action{Model::BET, 100}, false},
        {Button::Blind, true, false, std::nullopt, true},
        {Button::Show, false, false, std::nullopt, true},  // show no longer offered: the player acts
        {Button::Show, false, true, Action{Model::SHOW, 100}, false},
    };
    for (const Case& c : cases) {
        Model bar = dealt();
        // Show can be ticked only if the waiting turn offers it, so that case gets a turn with the
        // show flag; the others get a plain turn. Neither needs amounts, as nothing is sent yet.
        bar.updateBottomBar(c.ticked == Button::Show ? [] {
            Model::Turn t = turn({});
            t.show = true;
            return t;
        }()
                                                     : turn({}),
                            false);
        bar.press(c.ticked);
        ASSERT_TRUE(bar.ticked(c.ticked));
        Model::Turn mine = turn({100, 200});
        mine.show = c.show;
        mine.lowBal = c.lowBal;
        bar.setInsufficientChips(c.lowBal);
        // This tells whether a tick may be played, not whether one will be: it is true for a
        // ticked Show that is no longer offered, though nothing is sent.
        EXPECT_EQ(bar.isAutoCheck(mine, true), !c.lowBal);
        EXPECT_EQ(bar.updateBottomBar(mine, true), c.sent);
        EXPECT_EQ(bar.myTurn(), c.turnMode);
        // The choice is used up whether it was played or dropped, so it cannot fire on a later
        // turn.
        EXPECT_EQ(bar.preselected(), "");
    }
}

TEST(TeenpattiBarModelTest, OneBoxIsTickedAtATimeAndUntickingClearsTheChoice) {
    Model bar = dealt();
    bar.press(Button::Pack);
    bar.press(Button::Blind);
    EXPECT_FALSE(bar.ticked(Button::Pack));
    EXPECT_EQ(bar.preselected(), "blind");
    // A second press on the ticked box removes the tick and the choice together.
    bar.press(Button::Blind);
    EXPECT_EQ(bar.preselected(), "");

    // A turn during the deal brings the boxes back unticked: the choice goes with its tick.
    bar.press(Button::Pack);
    bar.updateBottomBar(turn({}), false);
    bar.setState(States::PACK_BLIND);
    bar.setUserTurn(false);
    EXPECT_FALSE(bar.ticked(Button::Pack));
    // Nothing is sent because the choice went with its tick, so the turn goes to the player.
    EXPECT_EQ(bar.updateBottomBar(turn({100}), true), std::nullopt);
    EXPECT_TRUE(bar.myTurn());
}

TEST(TeenpattiBarModelTest, APreSelectedSideShowBecomesAShowWhenShowIsOffered) {
    Model bar = dealt();
    Model::Turn side = turn({});
    side.sideShow = true;
    bar.updateBottomBar(side, false);
    bar.press(Button::SideShow);
    // With side show still on offer there is nothing to convert.
    EXPECT_FALSE(bar.takeShowTickDue());
    Model::Turn show = turn({});
    show.show = true;
    bar.updateBottomBar(show, false);
    // The change comes in two halves: this tells that it is due and tickShowAfterSideShow carries
    // it out, which lets the caller wait in between.
    ASSERT_TRUE(bar.takeShowTickDue());
    bar.tickShowAfterSideShow();
    EXPECT_EQ(bar.preselected(), "show");
    EXPECT_TRUE(bar.ticked(Button::Show));
    Model::Turn mine = turn({100, 200});
    mine.show = true;
    EXPECT_EQ(bar.updateBottomBar(mine, true), (Action{Model::SHOW, 100}));
    // Played already: the late half changes nothing.
    bar.tickShowAfterSideShow();
    EXPECT_EQ(bar.preselected(), "");
}

TEST(TeenpattiBarModelTest, TheKeptStakeIsDroppedOnTheNextRealTurn) {
    Model bar = dealt();
    bar.updateBottomBar(turn({100, 200}), true);
    bar.plus();
    bar.setUserTurn(false);  // the server took some other action
    // Ending the turn keeps the raised stake; the next actual turn replaces it. Otherwise 200
    // would go out while the new turn opens at 150.
    EXPECT_EQ(bar.bettedAmount(), 200);
    bar.updateBottomBar(turn({150, 300}), true);
    EXPECT_EQ(bar.shownStake(), 150);
    EXPECT_EQ(bar.act("blind"), (Action{Model::BET, 150})) << "the stake shown is the stake sent";
}

TEST(TeenpattiBarModelTest, SideShowAndShowPressesFollowTheTurnFlags) {
    Model bar = dealt();
    Model::Turn t = turn({100, 200});
    t.sideShow = true;
    bar.updateBottomBar(t, true);
    bar.plus();
    // Plus had raised the stake to 200, but a side show is sent at the turn's first stake.
    EXPECT_EQ(bar.press(Button::SideShow), (Action{Model::SIDE_SHOW, 100})) << "at the first stake";
    EXPECT_EQ(bar.act("show"), std::nullopt) << "show not offered";
    EXPECT_EQ(bar.act("chat_btn"), std::nullopt);
    t.sideShow = false;
    bar.updateBottomBar(t, true);
    EXPECT_EQ(bar.act("sideshow"), std::nullopt);
    EXPECT_TRUE(bar.myTurn());
    EXPECT_EQ(bar.act("pack"), (Action{Model::PACK, 100}));
    Model empty = dealt();
    empty.updateBottomBar(turn({}), false);
    // Without amounts there is no stake to bet, so blind gives nothing, while pack needs none and
    // goes out with 0.
    EXPECT_EQ(empty.act("blind"), std::nullopt);
    EXPECT_EQ(empty.act("pack"), (Action{Model::PACK, 0}));
}

TEST(TeenpattiBarModelTest, ButtonIdsMapObjectNames) {
    EXPECT_EQ(Model::buttonId("sideShowButton"), "sideshow");
    EXPECT_EQ(Model::buttonId("betActiveButton"), "raise");
    EXPECT_EQ(Model::buttonId("nothing"), "");
}

}  // namespace
}  // namespace teenpatti
