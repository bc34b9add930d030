// The winner sequence's plan: pots in showing order, the time budget, and what a late list still
// shows, with every winner either shown or credited exactly once.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/poker/model/PotWinnerPlanner.h"

namespace {

using poker::PotWinnerPlanner;
using Winner = PotWinnerPlanner::Winner;
using Credit = PotWinnerPlanner::Credit;

Winner winner(std::size_t entry, int64_t player, int32_t potType, int64_t amount) {
    return {entry, player, potType, amount, 3};
}

// The worked example: a side pot won by player 11 and a main pot shared by 12 and 13.
std::vector<PotWinnerPlanner::Pot> example() {
    return PotWinnerPlanner::group({winner(0, 12, 0, 500), winner(1, 11, 1, 300), winner(2, 13, 0, 400)});
}

// "type:player,player*" with * for a short-form winner, pots separated by spaces.
std::string shownText(const PotWinnerPlanner::Plan& plan) {
    std::string text;
    for (const auto& pot : plan.shown) {
        text += (text.empty() ? "" : " ") + std::to_string(pot.potType) + ":";
        for (std::size_t i = 0; i < pot.winners.size(); ++i)
            text += (i ? "," : "") + std::to_string(pot.winners[i].playerId) +
                    (pot.winners[i].winnerCardType == PotWinnerPlanner::kShortFormMark ? "*" : "");
    }
    return text;
}

TEST(PotWinnerPlanner, GroupsByPotTypeHighestFirstKeepingTheReceivedOrder) {
    const auto pots = PotWinnerPlanner::group({winner(0, 1, 0, 10), winner(1, 2, 2, 20), winner(2, 3, 1, 30),
                                               winner(3, 4, 2, 40), winner(4, 5, 0, 50)});
    PotWinnerPlanner::Plan all = PotWinnerPlanner::whole(pots);
    EXPECT_EQ(shownText(all), "2:2,4 1:3 0:1,5");
    EXPECT_TRUE(all.credits.empty());
    EXPECT_TRUE(PotWinnerPlanner::group({}).empty());
}

TEST(PotWinnerPlanner, BudgetOfTheWorkedExample) {
    EXPECT_EQ(PotWinnerPlanner::budgetMs(example()), 19100);
    EXPECT_EQ(PotWinnerPlanner::budgetMs({}), 1400);
}

// Time left is the budget minus the wait, or the rejoin's elapsed time as the server gives it.
TEST(PotWinnerPlanner, LateListsShowWhatFitsAndCreditEveryOtherWinnerOnce) {
    struct Case {
        const char* what;
        int64_t timeLeftMs;
        std::string shown;
        std::vector<Credit> credits;
        std::vector<int32_t> cleared;
    };
    const int64_t budget = PotWinnerPlanner::budgetMs(example());
    const std::vector<Case> cases = {
        {"waited 5,000: the main pot whole, the side pot credited",
         budget - 5000,
         "0:12,13",
         {{1, 11, 300}},
         {1}},
        {"waited 10,000: the main pot's first winner only, the second paid directly",
         budget - 10000,
         "0:12",
         {{1, 11, 300}, {2, 13, 400}},
         {1}},
        {"waited 13,000: the main pot in the short form", budget - 13000, "0:12*,13*", {{1, 11, 300}}, {1}},
        {"a rejoin with 20,000 left: everything", 20000, "1:11 0:12,13", {}, {}},
        {"exactly the main pot and the side pot", 10600 + 7100, "1:11 0:12,13", {}, {}},
        {"exactly the main pot", 10600, "0:12,13", {{1, 11, 300}}, {1}},
        {"exactly the short form", 3600, "0:12*,13*", {{1, 11, 300}}, {1}},
        {"under 3.6 s: nothing shown, every pot credited",
         3599,
         "",
         {{1, 11, 300}, {0, 12, 500}, {2, 13, 400}},
         {1, 0}},
        {"waited longer than the budget", -50, "", {{1, 11, 300}, {0, 12, 500}, {2, 13, 400}}, {1, 0}},
        // The time left is the server's number and may be any.
        {"the least time there is", INT64_MIN, "", {{1, 11, 300}, {0, 12, 500}, {2, 13, 400}}, {1, 0}},
        {"the most time there is", INT64_MAX, "1:11 0:12,13", {}, {}},
    };
    for (const Case& c : cases) {
        const auto plan = PotWinnerPlanner::replay(example(), c.timeLeftMs);
        EXPECT_EQ(shownText(plan), c.shown) << c.what;
        EXPECT_EQ(plan.credits, c.credits) << c.what;
        EXPECT_EQ(plan.clearedPotTypes, c.cleared) << c.what;
    }
}

TEST(PotWinnerPlanner, ACutPotKeepsAsManyWinnersAsFit) {
    // A main pot of four winners with 12.0 s left: three highlights (14.1 s) do not fit, two do.
    const auto pots = PotWinnerPlanner::group(
        {winner(0, 1, 0, 1), winner(1, 2, 0, 2), winner(2, 3, 0, 3), winner(3, 4, 0, 4)});
    const auto plan = PotWinnerPlanner::replay(pots, 12000);
    EXPECT_EQ(shownText(plan), "0:1,2");
    EXPECT_EQ(plan.credits, (std::vector<Credit>{{2, 3, 3}, {3, 4, 4}}));
    EXPECT_TRUE(plan.clearedPotTypes.empty());
}

TEST(PotWinnerPlanner, ASeatThatWonTwoSkippedPotsGetsBoth) {
    const auto pots =
        PotWinnerPlanner::group({winner(0, 5, 0, 100), winner(1, 5, 1, 40), winner(2, 5, 2, 7)});
    const auto plan = PotWinnerPlanner::replay(pots, 1000);
    int64_t total = 0;
    for (const Credit& c : plan.credits)
        total += c.playerId == 5 ? c.amount : 0;
    EXPECT_EQ(total, 147);
    EXPECT_TRUE(plan.shown.empty());
}

TEST(PotWinnerPlanner, TheLedgerPaysEachEntryOnceAcrossReplays) {
    PotWinnerPlanner::Ledger ledger;
    int64_t paid = 0;
    // A first pass credits the side pot; the resume's second pass, with less time, again plans it.
    for (int64_t left : {14100, 3000})
        for (const Credit& c : PotWinnerPlanner::replay(example(), left).credits)
            if (ledger.pay(c.entry))
                paid += c.amount;
    EXPECT_EQ(paid, 300 + 500 + 400);
    EXPECT_TRUE(ledger.paid(0));
    ledger.clear();
    EXPECT_FALSE(ledger.paid(0));
}

}  // namespace
