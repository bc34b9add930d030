// The flop, turn and river timings for every number of cards received and shown, and the winning
// hand's split of the community cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/poker/model/CommunityCardPlan.h"

namespace {

using poker::CommunityCardPlan;
using Card = CommunityCardPlan::Card;

TEST(CommunityCardPlanTest, DealsTheMissingStreetsWithTheirDelays) {
    const std::vector<Card> flop = {{0, 0.0f, 0.0f}, {1, 0.0f, 0.15f}, {2, 0.0f, 0.3f}};
    auto with = [](std::vector<Card> cards, std::vector<Card> more) {
        cards.insert(cards.end(), more.begin(), more.end());
        return cards;
    };
    struct Case {
        std::size_t received, shown;
        std::vector<Card> cards;
        bool reset;
    };
    const Case cases[] = {
        {3, 0, flop, false},
        {3, 3, {}, true},
        {4, 0, with(flop, {{3, 0.0f, 0.0f}}), false},
        {4, 3, {{3, 0.0f, 0.0f}}, false},
        {4, 4, {}, true},
        // All five on a fresh table: the turn at 1.2 s and the river at 2.1 s.
        {5, 0, with(flop, {{3, 1.2f, 0.0f}, {4, 2.1f, 0.0f}}), false},
        // After the flop: the turn at 0.1 s and the river at 0.9 s.
        {5, 3, {{3, 0.1f, 0.0f}, {4, 0.9f, 0.0f}}, false},
        {5, 4, {{4, 0.0f, 0.0f}}, false},
        {5, 1, {{4, 0.0f, 0.0f}}, false},
        {5, 5, {}, true},
        {2, 0, {}, false},
        {6, 0, {}, false},
        {0, 0, {}, false},
    };
    for (const auto& c : cases) {
        const auto deal = CommunityCardPlan::deal(c.received, c.shown);
        EXPECT_EQ(deal.cards, c.cards) << c.received << " received, " << c.shown << " shown";
        EXPECT_EQ(deal.resetWinAnimation, c.reset) << c.received << " received, " << c.shown << " shown";
    }
}

TEST(CommunityCardPlanTest, TheWinningHandLiftsItsCardsAndDimsTheOthers) {
    const std::vector<std::string> board = {"4d", "11s", "8c", "9d", "3h"};
    auto split = CommunityCardPlan::highlight(board, {"11s", "9d", "14h", "13h", "3h"});
    EXPECT_EQ(split.winning, (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(split.losing, (std::vector<int32_t>{0, 2}));
    // Hole cards alone: every community card is dimmed.
    split = CommunityCardPlan::highlight(board, {"14h", "13h"});
    EXPECT_TRUE(split.winning.empty());
    EXPECT_EQ(split.losing.size(), 5u);
    // An unreadable card never counts as winning, and nothing past five slots is looked at.
    split = CommunityCardPlan::highlight({"", "4d", "5d", "6d", "7d", "8d"}, {"", "8d"});
    EXPECT_TRUE(split.winning.empty());
    EXPECT_EQ(split.losing, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

}  // namespace
