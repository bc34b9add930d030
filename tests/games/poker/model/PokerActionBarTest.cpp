// The action bar without the engine: the face a turn's flags give, the pre-selection taken or
// dropped at the player's turn, and what each press sends.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/poker/model/PokerActionBar.h"

namespace {

using poker::PokerActionBar;
using Bar = PokerActionBar;
using Action = PokerActionBar::Action;
using Outcome = PokerActionBar::TurnOutcome;

// Flags as "fold check call raise allIn bet" letters: "FkcrAb".
Bar::Turn turn(const std::string& flags, int64_t callValue = 0, int64_t time = 15) {
    Bar::Turn t;
    t.fold = flags.find('F') != std::string::npos;
    t.check = flags.find('k') != std::string::npos;
    t.call = flags.find('c') != std::string::npos;
    t.raise = flags.find('r') != std::string::npos;
    t.allIn = flags.find('A') != std::string::npos;
    t.bet = flags.find('b') != std::string::npos;
    t.callValue = callValue;
    t.allInValue = 5000;
    t.betAmounts = {100, 1000, 50};
    t.time = time;
    return t;
}
Bar::Turn preview(const std::string& flags, int64_t callValue = 0) {
    return turn(flags, callValue, 0);
}

TEST(PokerActionBarTest, ARealTurnsFlagsChooseTheFirstMatchingFace) {
    struct Case {
        std::string flags;
        std::optional<Bar::State> state;
    };
    const Case cases[] = {
        {"Fkr", Bar::e_StateFoldCheckRaise},
        {"Fcr", Bar::e_StateFoldCallRaise},
        {"FkA", Bar::e_StateFoldCheckAllIn},
        {"Fkb", Bar::e_StateFoldCheckBet},
        {"Fcb", Bar::e_StateFoldCallBet},
        {"FcA", Bar::e_StateFoldCallAllIn},
        {"Fc", Bar::e_StateFoldCall},
        {"FA", Bar::e_StateFoldAllIn},
        {"Fk", Bar::e_StateFoldCheck},
        // Earlier rules win when several match.
        {"FkcrAb", Bar::e_StateFoldCheckRaise},
        {"FcAb", Bar::e_StateFoldCallBet},
        // No rule: fold alone, or anything without fold.
        {"F", std::nullopt},
        {"kcrAb", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bar::stateForTurn(turn(c.flags)), c.state) << c.flags;
}

TEST(PokerActionBarTest, FacesShowTheirButtonsAndPlaceTheAllInButton) {
    EXPECT_EQ(Bar::layoutOf(Bar::e_StateFoldCheckRaise).buttons,
              (std::vector<Bar::Button>{Bar::Fold, Bar::Check, Bar::Raise}));
    EXPECT_EQ(Bar::layoutOf(Bar::e_StateFoldAllIn).allInX, 352.0f);
    EXPECT_EQ(Bar::layoutOf(Bar::e_StateFoldCallAllIn).allInX, 498.0f);
    EXPECT_EQ(Bar::layoutOf(Bar::e_StateFoldCheckAllIn).allInX, 498.0f);
    EXPECT_FALSE(Bar::layoutOf(Bar::e_StateFoldCall).allInX);
    EXPECT_EQ(Bar::layoutOf(Bar::e_StateFoldCallAny).buttons,
              (std::vector<Bar::Button>{Bar::FoldBox, Bar::CallBox, Bar::CallAnyBox}));
    EXPECT_TRUE(Bar::layoutOf(Bar::e_StateFoldCallAny).checkCallLabel);
    EXPECT_TRUE(Bar::layoutOf(Bar::e_AllHidden).buttons.empty());
    EXPECT_TRUE(Bar::layoutOf(static_cast<Bar::State>(40)).buttons.empty());
    EXPECT_EQ(Bar::buttonId("checkChkButton"), "checkChk");
    EXPECT_EQ(Bar::buttonId("raiseAllInButton"), "allInRaise");
    EXPECT_EQ(Bar::buttonId("sideShowButton"), "");
}

TEST(PokerActionBarTest, AnUnknownTurnHidesTheEarlierFace) {
    Bar bar;
    EXPECT_EQ(bar.handleTurn(turn("Fcr", 40)), Outcome::Shown);
    EXPECT_EQ(bar.state(), Bar::e_StateFoldCallRaise);
    EXPECT_EQ(bar.handleTurn(turn("F", 40)), Outcome::UnknownFlags);
    EXPECT_EQ(bar.state(), Bar::e_AllHidden);
    EXPECT_TRUE(bar.myTurn());
    // The next good turn is drawn in full, even with the same call amount.
    EXPECT_EQ(bar.handleTurn(turn("Fcr", 40)), Outcome::Shown);
}

TEST(PokerActionBarTest, ARepeatedFaceRedrawsOnlyForANewCallAmount) {
    Bar bar;
    EXPECT_EQ(bar.handleTurn(turn("Fcr", 40)), Outcome::Shown);
    EXPECT_EQ(bar.betAmount(), 40);
    EXPECT_EQ(bar.handleTurn(turn("Fcr", 40)), Outcome::Unchanged);
    EXPECT_EQ(bar.handleTurn(turn("Fcr", 0)), Outcome::Unchanged);
    EXPECT_EQ(bar.handleTurn(turn("Fcr", 80)), Outcome::Shown);
    EXPECT_EQ(bar.betAmount(), 80);
    // The all-in face's label carries the all-in amount.
    EXPECT_EQ(bar.handleTurn(turn("FA", 80)), Outcome::Shown);
    EXPECT_EQ(bar.betAmount(), 5000);
}

TEST(PokerActionBarTest, OptionsOutOfTurnOfferTheBoxes) {
    Bar bar;
    EXPECT_EQ(bar.handleTurn(preview("Fc", 30)), Outcome::Shown);
    EXPECT_FALSE(bar.myTurn());
    EXPECT_EQ(bar.state(), Bar::e_StateFoldCallAny);
    EXPECT_EQ(bar.betAmount(), 30);
    EXPECT_EQ(bar.handleTurn(preview("Fk")), Outcome::Shown);
    EXPECT_EQ(bar.state(), Bar::e_StateCheckOrFoldCheckCallAny);
    EXPECT_EQ(bar.handleTurn(preview("FA")), Outcome::Nothing);
    EXPECT_EQ(bar.handleTurn(preview("c")), Outcome::Nothing);
    EXPECT_EQ(bar.handleTurn(preview("")), Outcome::Hidden);
    EXPECT_EQ(bar.state(), Bar::e_AllHidden);
}

TEST(PokerActionBarTest, ATickedCallAnyOrCheckOrFoldStaysTickedOnTheNextFace) {
    Bar bar;
    bar.handleTurn(preview("Fk"));
    bar.setPreselection("callAny", true);
    // The player's box counts as made: the next preview keeps it only once it is settled.
    bar.handleTurn(preview("Fk"));
    EXPECT_FALSE(bar.tickCallAny());
    bar.startPlayerTurn(false, 0);
    EXPECT_EQ(bar.handleTurn(preview("Fc", 20)), Outcome::Shown);
    EXPECT_TRUE(bar.tickCallAny());
    EXPECT_FALSE(bar.tickFoldBox());
}

TEST(PokerActionBarTest, APreselectionIsSentAtTheTurnOrDroppedWhenStale) {
    struct Case {
        std::string box;
        int64_t shownCall;  // the call amount of the face the box was ticked on
        int64_t toCall;     // what the player has to call when the turn comes
        std::optional<Action> sent;
    };
    const Case cases[] = {
        {"checkChk", 0, 0, Action{8, 0}},    {"checkChk", 0, 40, std::nullopt},  // somebody bet
        {"checkFold", 30, 30, Action{4, 0}}, {"checkCall", 30, 30, Action{5, 30}},
        {"checkCall", 30, 60, std::nullopt},  // the amount changed
        {"checkCall", 30, 0, std::nullopt},   // nothing to call
        {"callAny", 30, 0, Action{8, 0}},    {"callAny", 30, 90, Action{5, 90}},
        {"checkOrFold", 0, 0, Action{8, 0}}, {"checkOrFold", 0, 25, Action{4, 0}},
    };
    for (const auto& c : cases) {
        Bar bar;
        bar.handleTurn(preview(c.shownCall ? "Fc" : "Fk", c.shownCall));
        bar.setPreselection(c.box, true);
        EXPECT_EQ(bar.startPlayerTurn(true, c.toCall), c.sent) << c.box << " " << c.toCall;
        // A sent box leaves the real turn without buttons; a dropped one lets it show them.
        const Outcome real = bar.handleTurn(turn("Fcr", c.toCall));
        EXPECT_EQ(real, c.sent ? Outcome::PreSelectionTaken : Outcome::Shown) << c.box;
        EXPECT_EQ(bar.preselected(), c.sent ? "" : c.box) << c.box;
    }
}

TEST(PokerActionBarTest, AnotherPlayersTurnOrAnUntickedBoxSendsNothing) {
    Bar bar;
    bar.handleTurn(preview("Fk"));
    bar.setPreselection("checkChk", true);
    EXPECT_EQ(bar.startPlayerTurn(false, 0), std::nullopt);
    EXPECT_EQ(bar.preselected(), "checkChk");
    bar.setPreselection("checkChk", false);
    EXPECT_EQ(bar.startPlayerTurn(true, 0), std::nullopt);
    EXPECT_EQ(bar.handleTurn(turn("Fkr")), Outcome::Shown);
}

TEST(PokerActionBarTest, AfterAPotUpdateTheFirstTurnDiscardsEvenALaterPreselection) {
    Bar bar;
    bar.handleTurn(preview("Fk"));
    bar.clearPreSelections();
    bar.setPreselection("checkChk", true);
    EXPECT_EQ(bar.startPlayerTurn(true, 0), std::nullopt);
    // The discard is spent: the next box is taken.
    bar.setPreselection("checkChk", true);
    EXPECT_EQ(bar.startPlayerTurn(true, 0), (Action{8, 0}));
}

TEST(PokerActionBarTest, PressesSendTheTurnsAmounts) {
    Bar bar;
    bar.handleTurn(turn("FcrA", 70));
    struct Case {
        std::string id;
        std::optional<Action> sent;
    };
    const Case cases[] = {
        {"fold", Action{4, 0}},     {"check", Action{8, 0}},         {"call", Action{5, 70}},
        {"allIn", Action{7, 5000}}, {"allInRaise", Action{7, 1000}}, {"nonsense", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar.press(c.id, 0, false).send, c.sent) << c.id;
    EXPECT_TRUE(Bar::locksBar("call"));
    EXPECT_FALSE(Bar::locksBar("raise"));

    // Raise and bet open the slider; bet-active sends its amount as what opened it.
    EXPECT_TRUE(bar.press("raise", 0, false).openSlider);
    EXPECT_EQ(bar.press("betActive", 0, false).send, std::nullopt);  // the slider is not shown
    EXPECT_EQ(bar.press("betActive", 450, true).send, (Action{6, 450}));
    bar.press("bet", 0, false);
    EXPECT_EQ(bar.press("betActive", 300, true).send, (Action{13, 300}));
}

TEST(PokerActionBarTest, ACallWithoutAnAmountIsStillSentAndFlagged) {
    Bar bar;
    bar.handleTurn(turn("Fc", 0));
    const auto press = bar.press("call", 0, false);
    EXPECT_TRUE(press.callWithoutAmount);
    EXPECT_EQ(press.send, (Action{5, 0}));
    Bar empty;
    EXPECT_EQ(empty.press("allInRaise", 0, false).send, std::nullopt);
}

}  // namespace
