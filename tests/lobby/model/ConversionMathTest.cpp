/*
 * Pins down the arithmetic and text rules behind the lobby's conversion display: ratios, coin
 * amounts, row order and shortened names. The cases concentrate on the edges, namely rates that
 * are zero, negative, NaN or huge, lists too short to order, and names around the length limit.
 */
#include "lobby/model/ConversionMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lobby {
namespace {

TEST(ConversionMathTest, RatioReducesTheRateAgainstAThousandCoins) {
    // The ratio is coins to chips, starting from 1000 coins. A rate of 2.5 gives 1000:2500, which
    // reduces to 2:5. At 1.005 the product is cut to 1004, and 1000:1004 reduces to 250:251.
    struct Case {
        double rate;
        ConversionMath::Ratio ratio;
    };
    const Case cases[] = {
        {2.5, {2, 5}},
        {0.75, {4, 3}},
        {100, {1, 100}},
        {1, {1, 1}},
        // The double product is just below 1005.
        {1.005, {250, 251}},
        // No whole chip per thousand coins.
        {0.0001, {1, 0}},
        {0, {1, 1}},
        {-3, {1, 1}},
        {std::nan(""), {1, 1}},
        {1e30, {1000, std::numeric_limits<int64_t>::max()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversionMath::ratio(c.rate), c.ratio) << c.rate;
}

TEST(ConversionMathTest, CoinsOfABalanceTreatAZeroRateAsOne) {
    EXPECT_EQ(ConversionMath::coinsFor(2500999, 1000), 2500);
    EXPECT_EQ(ConversionMath::coinsFor(2500999, 0), 2500999);
    EXPECT_EQ(ConversionMath::coinsFor(2500999, -2), 2500999);
    // The quotient is far beyond int64, so the result is held at the maximum.
    EXPECT_EQ(ConversionMath::coinsFor(std::numeric_limits<int64_t>::max(), 1e-9),
              std::numeric_limits<int64_t>::max());
}

TEST(ConversionMathTest, TheTeenPattiRowLeadsOnlyWhenItComesFirst) {
    EXPECT_FALSE(ConversionMath::twoRowOrder({}));
    EXPECT_FALSE(ConversionMath::twoRowOrder({2}));
    // The results are positions in the given list, not ids. In both lists here `first` is the
    // position of id 1, so {2, 1, 3} gives 1 and then 0.
    const auto teenPattiFirst = ConversionMath::twoRowOrder({1, 2});
    ASSERT_TRUE(teenPattiFirst);
    EXPECT_EQ(teenPattiFirst->first, 0u);
    const auto rummyFirst = ConversionMath::twoRowOrder({2, 1, 3});
    ASSERT_TRUE(rummyFirst);
    EXPECT_EQ(rummyFirst->first, 1u);
    EXPECT_EQ(rummyFirst->second, 0u);
}

TEST(ConversionMathTest, ProfileNamesAreCutBetweenWholeCharacters) {
    EXPECT_EQ(profileName("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
    // The limit is fifteen characters. A longer name keeps fourteen and gains three dots.
    EXPECT_EQ(profileName("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMN...");
    // Fifteen two-byte letters fit; sixteen keep fourteen of them whole.
    std::string fifteen, sixteen;
    for (int i = 0; i < 15; ++i)
        fifteen += "\xC3\xA9";
    sixteen = fifteen + "\xC3\xA9";
    EXPECT_EQ(profileName(fifteen), fifteen);
    // Fourteen two-byte letters take 28 bytes, so the cut falls between letters.
    EXPECT_EQ(profileName(sixteen), fifteen.substr(0, 28) + "...");
    EXPECT_EQ(profileName(""), "");
}

}  // namespace
}  // namespace lobby
