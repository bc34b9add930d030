/*
 * Checks how a card code splits into number, suit and score, and how the joker mark changes the
 * score. Generated faces and hand-picked odd codes run through the same expectations; the other
 * tests change one card's flags or replace the joker rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "table/model/CardData.h"
#include "table/model/CardRules.h"

namespace table {
namespace {

TEST(CardData, ReadsNumberSuitAndScoreFromTheCode) {
    struct Case {
        std::string code;
        int32_t number;
        std::string suit;
        int32_t score;
        bool face;
    };
    // Aces and 11 to 13 score 10, the others their number: 7 scores 7 and 12 scores 10. The loops
    // give 4 x 13 = 52 rows.
    std::vector<Case> cases;
    // Every face of every suit.
    for (const char* suit : {"s", "h", "c", "d"})
        for (int n = 1; n <= 13; ++n)
            cases.push_back({std::to_string(n) + suit, n, suit, n == 1 || n > 10 ? 10 : n, true});
    // The suit is the last character even when the code is no face, so "5" has suit "5". The
    // printed joker has a face but number 0. The eleven-digit code is past int32_t and must give
    // 0, not a wrapped number.
    const Case odd[] = {
        {"j", 0, "j", 0, true},
        // Codes that name no face: blank, nothing read past the end or outside the 13 faces.
        {"", 0, "", 0, false},
        {"5", 0, "5", 0, false},
        {"xh", 0, "h", 0, false},
        {"-3h", 0, "h", 0, false},
        {"1 s", 0, "s", 0, false},
        {"0s", 0, "s", 0, false},
        {"14d", 0, "d", 0, false},
        {"99999999999h", 0, "h", 0, false},
        {"5x", 0, "x", 0, false},
        {"jj", 0, "j", 0, false},
        {"J", 0, "J", 0, false},
    };
    cases.insert(cases.end(), std::begin(odd), std::end(odd));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CardData card(c.code, false, true);
        EXPECT_EQ(card.cardValue(), c.code);
        EXPECT_EQ(card.cardNumber(), c.number);
        EXPECT_EQ(card.cardSuit(), c.suit);
        EXPECT_EQ(card.cardScore(), c.score);
        EXPECT_EQ(card.hasFace(), c.face);
    }
}

TEST(CardData, AJokerScoresNothingUntilItStopsBeingOne) {
    // The same card goes from 0 to 5 points, so the score has to follow the current joker flag,
    // not the one it was built with.
    CardData card("5h", true, true);
    EXPECT_TRUE(card.isJoker());
    EXPECT_EQ(card.cardScore(), 0);
    card.setIsJoker(false);
    EXPECT_EQ(card.cardScore(), 5);
    EXPECT_TRUE(card.isOpenCard());
    card.setIsOpenCard(false);
    EXPECT_FALSE(card.isOpenCard());
    // The printed joker scores 0 as soon as it is marked one.
    EXPECT_EQ(CardData("j", true, true).cardScore(), 0);
}

TEST(CardRules, OnlyThePrintedJokerCountsUntilAGameSaysOtherwise) {
    CardRules rules;
    EXPECT_TRUE(rules.isJoker("j"));
    EXPECT_FALSE(rules.isJoker("5h"));
    // The rule names "j" itself so that the printed joker still counts under it. It calls front(),
    // so it must be given a code that is not empty.
    rules.isJokerCard = [](std::string_view code) { return code == "j" || code.front() == '5'; };
    EXPECT_TRUE(rules.isJoker("5h"));
    EXPECT_FALSE(rules.isJoker("6h"));
}

}  // namespace
}  // namespace table
