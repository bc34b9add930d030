#include <gtest/gtest.h>

#include <string>

#include "games/rummy/model/CardData.h"
#include "games/rummy/model/MeldRules.h"

namespace rummy {
namespace {

TEST(CardData, ReadsNumberSuitAndScoreFromTheCode) {
    struct Case {
        std::string code;
        int32_t number;
        std::string suit;
        int32_t score;
    };
    const Case cases[] = {
        {"10h", 10, "h", 10},
        {"1s", 1, "s", 10},
        {"7d", 7, "d", 7},
        {"13c", 13, "c", 10},
        {"j", 0, "j", 0},
        {"12s", 12, "s", 10},
        {"2c", 2, "c", 2},
        // Codes that carry no number: defined, nothing read past the end.
        {"", 0, "", 0},
        {"5", 0, "5", 0},
        {"xh", 0, "h", 0},
        {"-3h", 0, "h", 0},
        {"1 s", 0, "s", 0},
        {"99999999999h", 0, "h", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CardData card(c.code, false, true);
        EXPECT_EQ(card.cardValue(), c.code);
        EXPECT_EQ(card.cardNumber(), c.number);
        EXPECT_EQ(card.cardSuit(), c.suit);
        EXPECT_EQ(card.cardScore(), c.score);
    }
}

TEST(CardData, AJokerScoresNothingUntilItStopsBeingOne) {
    CardData card("5h", true, true);
    EXPECT_TRUE(card.isJoker());
    EXPECT_EQ(card.cardScore(), 0);
    card.setIsJoker(false);
    EXPECT_EQ(card.cardScore(), 5);
    EXPECT_TRUE(card.isOpenCard());
    card.setIsOpenCard(false);
    EXPECT_FALSE(card.isOpenCard());
}

TEST(MeldRules, JokerTestComparesTheNumberPartAsText) {
    struct Case {
        std::string code, wild;
        bool joker;
    };
    const Case cases[] = {
        // No joker known yet: only the printed joker.
        {"j", "", true},
        {"5h", "", false},
        {"5", "", false},
        {"", "", false},
        // The five of hearts turned up: every five.
        {"5h", "5", true},
        {"5s", "5", true},
        {"15s", "5", false},
        {"6h", "5", false},
        // The printed joker turned up: aces are wild, and "10h" is not an ace.
        {"1d", "1", true},
        {"10h", "1", false},
        {"11c", "1", false},
        {"j", "1", true},
        // Too short to carry a number.
        {"h", "1", false},
        {"", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeldRules::isJokerCard(c.code, c.wild), c.joker) << c.code << " wild " << c.wild;
}

}  // namespace
}  // namespace rummy
