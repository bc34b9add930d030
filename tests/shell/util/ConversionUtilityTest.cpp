/*
 * Pins the exact text that amounts turn into: short forms with K, L and Cr or with K, M, B and T,
 * digit grouping and rounding, plus list joining and the greatest common divisor. Expected strings
 * are compared whole, so a change in suffix, cut or rounding shows up. The short form combines
 * several of these rules: it divides by a unit, fits the quotient to a length and groups a large
 * crore count.
 */
#include "shell/util/ConversionUtility.h"

#include <gtest/gtest.h>

#include <limits>

namespace shell {
namespace {

struct ShortCase {
    int64_t number;
    const char* text;
};

// The common short-form call: two decimal places, four characters, rounding on.
TEST(ConversionUtility, ShortFormAcrossThresholds) {
    // The unit is picked before rounding, so 99,999 becomes 99.999 and then 100K, not 1L. The
    // character limit counts the point: 12,345 is 12.345, and four characters leave 12.3. From
    // 1,000 crore the quotient is grouped without decimals (12,345,678,900 gives 1,234), and from
    // one lakh crore it is shortened again: 1,000,000,000,000 / 10,000,000 = 100,000 reads 1L Cr.
    const ShortCase cases[] = {
        {0, "0K"},
        {500, "0.5K"},
        {999, "1K"},
        {1'000, "1K"},
        {1'234, "1.23K"},
        {1'999, "2K"},
        {12'345, "12.3K"},
        {15'000, "15K"},
        {99'999, "100K"},
        {100'000, "1L"},
        {150'000, "1.5L"},
        {999'999, "10L"},
        {9'999'999, "100L"},
        {10'000'000, "1Cr"},
        {25'000'000, "2.5Cr"},
        {987'654'321, "98.8Cr"},
        {9'999'999'999, "999.9Cr"},
        {10'000'000'000, "1,000Cr"},
        {12'345'678'900, "1,234Cr"},
        {999'990'000'000, "99,999Cr"},
        {999'999'999'999'999, "10Cr Cr"},
        {1'000'000'000'000, "1L Cr"},
        {100'000'000'000'000, "1Cr Cr"},
        {-1'500, "-1.5K"},
        {-987'654'321, "-98.8Cr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionUtility::getNormalizedNumber(c.number, 2, 4), c.text) << c.number;
}

TEST(ConversionUtility, ShortFormWithoutRoundingCutsAfterThePoint) {
    // "12." ends on the point, so the cut keeps one more digit; digits are cut, not rounded.
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(12'345, 2, 3, false), "12.3K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(12'999, 2, 3, false), "12.9K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(1'999, 2, 4, false), "1.99K");
    // A longer valueLength shows more of the quotient.
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(1'234'567, 2, 6), "12.35L");
}

TEST(ConversionUtility, ShortFormOfTheExtremesDoesNotOverflow) {
    const int64_t most = std::numeric_limits<int64_t>::max();
    // The least value has no positive int64_t counterpart, so negating it directly would overflow.
    // Both magnitudes, about 9.22e18, divided twice by 10,000,000 leave 92,233, hence the same
    // digits.
    const int64_t least = std::numeric_limits<int64_t>::min();
    const std::string top = ConversionUtility::getNormalizedNumber(most, 2, 4);
    EXPECT_EQ(top, "92,233Cr Cr");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(least, 2, 4), "-" + top);
}

TEST(ConversionUtility, HandleLastZeroDropsEmptyDecimals) {
    // Without rounding a cut can end on zeros: 1.005 becomes "1.00", 1.001 becomes "1.0".
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(1'005, 2, 4, false, false), "1.00K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(1'005, 2, 4, false, true), "1K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(1'001, 2, 3, false, true), "1K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(1'500, 2, 4, true, true), "1.5K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(10'000, 2, 4, true, true), "10K");
    EXPECT_EQ(ConversionUtility::getNormalizedNumber(-1'005, 2, 4, false, true), "-1K");
}

struct GroupCase {
    double value;
    const char* indian;
};

TEST(ConversionUtility, IndianGroupingBoundaries) {
    // The last three digits form one group and the rest go in pairs: 7654321 gives 76,54,321.
    // Fractions are cut toward zero, so -7,654,321.8 ends in 321, not 322.
    const GroupCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1'000, "1,000"},
        {1'234.56, "1,234"},
        {99'999, "99,999"},
        {100'000, "1,00,000"},
        {7'654'321, "76,54,321"},
        {10'000'000, "1,00,00,000"},
        {1'000'000'001, "1,00,00,00,001"},
        {-7'654'321.8, "-76,54,321"},
        {-5, "-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionUtility::getLocalizedNumber(c.value), c.indian) << c.value;
}

TEST(ConversionUtility, InternationalGroupingHasTwoDecimals) {
    EXPECT_EQ(ConversionUtility::getLocalizedNumber(7'654'321.891, false), "7,654,321.89");
    EXPECT_EQ(ConversionUtility::getLocalizedNumber(0, false), "0.00");
    EXPECT_EQ(ConversionUtility::getLocalizedNumber(999.995, false), "1,000.00");
    // 0.125 is exact in binary, so this is a true tie, and here it goes away from zero.
    EXPECT_EQ(ConversionUtility::getLocalizedNumber(0.125, false), "0.13");
    EXPECT_EQ(ConversionUtility::getLocalizedNumber(-1'234.5, false), "-1,234.50");
    // A negative amount that rounds to zero loses its sign.
    EXPECT_EQ(ConversionUtility::getLocalizedNumber(-0.001, false), "0.00");
}

TEST(ConversionUtility, RoundingCanShortenTheText) {
    // Four characters leave two decimals after "9.", so the value rounds to 10.00 and the empty
    // decimals are dropped.
    EXPECT_EQ(ConversionUtility::getRoundedString("9.99999", 4), "10");
    EXPECT_EQ(ConversionUtility::getRoundedString("12.345", 4), "12.3");
    EXPECT_EQ(ConversionUtility::getRoundedString("12", 4), "12");
    // Halves go to the even neighbour.
    EXPECT_EQ(ConversionUtility::getRoundedString("0.125", 5), "0.12");
    // The whole part and the point are taken off the length: 2 - 4 falls below zero and becomes 0,
    // while 4 - 2 leaves 2.
    EXPECT_EQ(ConversionUtility::getDecimalLength("123.45", 2), 0);
    EXPECT_EQ(ConversionUtility::getDecimalLength("1.2345", 4), 2);
}

TEST(ConversionUtility, InternationalShortForm) {
    // Below 1,000 no suffix applies and the result is empty, unlike the Indian form, which turns
    // 500 into 0.5K.
    EXPECT_EQ(ConversionUtility::getInternationalNormalizedNumber(999, 2, 4), "");
    EXPECT_EQ(ConversionUtility::getInternationalNormalizedNumber(1'500, 2, 4), "1.5K");
    EXPECT_EQ(ConversionUtility::getInternationalNormalizedNumber(2'500'000, 2, 4), "2.5M");
    EXPECT_EQ(ConversionUtility::getInternationalNormalizedNumber(7'000'000'000, 2, 4), "7B");
    EXPECT_EQ(ConversionUtility::getInternationalNormalizedNumber(3'000'000'000'000, 2, 4), "3T");
}

TEST(ConversionUtility, ListJoins) {
    EXPECT_EQ(ConversionUtility::stringListToString(std::vector<std::string>{"a", "b"}), "a, b");
    EXPECT_EQ(ConversionUtility::stringListToString(std::nullopt), "");
    EXPECT_EQ(ConversionUtility::stringListToString(std::vector<std::string>{}), "");
    const std::string items[] = {"x"};
    EXPECT_EQ(ConversionUtility::stringArrayToString(items), "x");
}

TEST(ConversionUtility, GreatestCommonDivisor) {
    EXPECT_EQ(ConversionUtility::GCD(1'000, 250), 250);
    EXPECT_EQ(ConversionUtility::GCD(1'000, 0), 1'000);
    EXPECT_EQ(ConversionUtility::GCD(0, 7), 7);
    // Remainders keep the dividend's sign in C++: -12 % 18 is -12, 18 % -12 is 6 and -12 % 6 is 0,
    // which leaves 6.
    EXPECT_EQ(ConversionUtility::GCD(-12, 18), 6);
    // The least int64_t % -1 is undefined in C++ because the quotient overflows, so this pair must
    // not reach a plain remainder. The result keeps the divisor's sign.
    EXPECT_EQ(ConversionUtility::GCD(std::numeric_limits<int64_t>::min(), -1), -1);
}

}  // namespace
}  // namespace shell
