/*
 * Runs the four 64-bit operations over one table of operand pairs and checks that a result past
 * either end of the range stops at that end. Only exactMul tells a clamped product from a true
 * one, by answering nullopt.
 */
#include "engine/AmountMath.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AmountMath;

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
}  // namespace

TEST(AmountMath, ResultsThatDoNotFitStopAtTheNearestEnd) {
    struct Case {
        int64_t a, b, sum, difference, product;
        // Needed because the product alone cannot tell: kMax * 1 is truly kMax, while kMax * 2
        // stops at the same value, and exactMul must answer differently for the two.
        bool exact;  // the product fits
    };
    const Case cases[] = {
        {2, 3, 5, -1, 6, true},
        {kMax, 1, kMax, kMax - 1, kMax, true},
        {kMax, kMax, kMax, 0, kMax, false},
        {kMax, 2, kMax, kMax - 2, kMax, false},
        {kMin, -1, kMin, kMin + 1, kMax, false},  // -(min) does not fit either
        {kMin, 2, kMin + 2, kMin, kMin, false},
        {kMax, -2, kMax - 2, kMax, kMin, false},
        {-3, kMax, kMax - 3, kMin, kMin, false},
        {0, kMin, kMin, kMax, 0, true},
        {kMin, kMin, kMin, 0, kMax, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(AmountMath::add(c.a, c.b), c.sum);
        EXPECT_EQ(AmountMath::sub(c.a, c.b), c.difference);
        EXPECT_EQ(AmountMath::mul(c.a, c.b), c.product);
        EXPECT_EQ(AmountMath::exactMul(c.a, c.b), c.exact ? std::optional(c.product) : std::nullopt);
    }
}
