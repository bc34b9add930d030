/*
 * Checks the rules behind the force side-show button as plain functions of a few figures, with no
 * table or view. A press is decided first; a yes to its confirmation is then decided again by a
 * second function, and the labels are built from the same kind of numbers.
 */
#include "games/teenpatti/model/ForceSideShowRules.h"

#include <gtest/gtest.h>

namespace teenpatti {
namespace {

using Outcome = ForceSideShowRules::Outcome;

// A press on the force side-show button, from the token figures: short tokens never send, the
// daily limit is checked before any confirmation, the first presses ask.
TEST(ForceSideShowRulesTest, APressSendsOnlyWithTokensUnderTheDailyLimitAfterTheConfirmations) {
    struct Case {
        const char* what;
        // In order: tokens held, price, daily limit, uses today and number of confirmations. So
        // {10, 8, 3, 1, 2} is ten tokens at a price of eight, one of three uses spent, and two
        // presses that ask first.
        ForceSideShowRules::Figures figures;
        int32_t shown;
        bool sale;
        Outcome outcome;
    };
    const Case cases[] = {
        {"short, sale off: told no tokens are left", {5, 8, 3, 0, 2}, 0, false, Outcome::OutOfTokens},
        {"short, sale on: the missing tokens kept", {5, 8, 3, 0, 2}, 0, true, Outcome::MissingRecorded},
        {"limit never received counts as 0", {10, 8, 0, 0, 2}, 0, false, Outcome::DailyLimit},
        {"limit reached: no confirmation first", {10, 8, 3, 3, 2}, 0, false, Outcome::DailyLimit},
        {"first press asks", {10, 8, 3, 0, 2}, 0, false, Outcome::Confirm},
        {"second press asks", {10, 8, 3, 1, 2}, 1, false, Outcome::Confirm},
        {"third press sends at once", {10, 8, 3, 2, 2}, 2, false, Outcome::Send},
        {"exactly the price", {8, 8, 3, 0, 0}, 0, false, Outcome::Send},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForceSideShowRules::press(c.figures, c.shown, c.sale), c.outcome) << c.what;
    // A yes checks the limit again: with 2 of 3 uses spent it sends, with 3 of 3 it is refused,
    // even though the question had already been asked.
    EXPECT_EQ(ForceSideShowRules::confirmYes({10, 8, 3, 2, 2}), Outcome::Send);
    EXPECT_EQ(ForceSideShowRules::confirmYes({10, 8, 3, 3, 2}), Outcome::DailyLimit);
    EXPECT_EQ(ForceSideShowRules::dailyLimitText(0), "Cannot use more than 0 times today.");
}

TEST(ForceSideShowRulesTest, CountsAndPricesShortenAtTheirThresholdsAndAShortPriceIsMarked) {
    // Counts are shortened sooner than prices: 2500 already becomes 2.5K, while a price keeps its
    // digits up to 9999 and turns to 10K at 10000.
    EXPECT_EQ(ForceSideShowRules::countLabel(999), "999");
    EXPECT_EQ(ForceSideShowRules::countLabel(2500), "2.5K");
    EXPECT_EQ(ForceSideShowRules::priceLabel(9999), "9999");
    EXPECT_EQ(ForceSideShowRules::priceLabel(10000), "10K");
    // Short means fewer tokens than the price; holding exactly 8 for a price of 8 is enough, as it
    // is for a press.
    EXPECT_TRUE(ForceSideShowRules::priceShort({5, 8, 0, 0, 0}));
    EXPECT_FALSE(ForceSideShowRules::priceShort({8, 8, 0, 0, 0}));
}

}  // namespace
}  // namespace teenpatti
