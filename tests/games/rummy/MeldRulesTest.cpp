#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/rummy/model/MeldRules.h"
#include "table/model/CardData.h"

namespace rummy {
namespace {

std::vector<table::CardData> cards(const std::vector<std::string>& codes, const std::string& wild) {
    std::vector<table::CardData> out;
    for (const auto& code : codes)
        out.emplace_back(code, MeldRules::isJokerCard(code, wild), true);
    return out;
}

struct MeldCase {
    std::vector<std::string> codes;
    std::string wild;
    bool pure, impure, set;
};

std::string describe(const MeldCase& c) {
    std::string text;
    for (const auto& code : c.codes)
        text += code + " ";
    return text + "wild '" + c.wild + "'";
}

TEST(MeldRules, PureImpureAndSetTestsOnOneGroup) {
    const MeldCase cases[] = {
        // Runs of one suit; the ace low or high, never both.
        {{"9s", "10s", "11s"}, "", true, true, false},
        {{"12s", "13s", "1s"}, "", true, true, false},
        {{"1s", "2s", "3s"}, "", true, true, false},
        {{"13s", "1s", "2s"}, "", false, false, false},
        {{"3s", "1s", "2s"}, "", true, true, false},
        {{"10h", "11h", "12h", "13h", "1h"}, "", true, true, false},
        {{"9s", "10s", "11h"}, "", false, false, false},
        {{"9s", "9s", "10s"}, "", false, false, false},
        // Two aces: one plays high, the other stays low.
        {{"1s", "1s", "2s", "13s", "12s"}, "", false, false, false},
        // Jokers fill gaps of any size as long as there are enough of them.
        {{"5h", "7s", "6h"}, "7", false, true, false},
        {{"5h", "7s", "8h"}, "7", false, false, false},
        {{"5h", "7s", "7h"}, "7", false, true, true},
        {{"5h", "6h", "7h"}, "7", true, true, false},
        {{"3d", "j", "j", "6d"}, "", false, true, false},
        {{"3d", "j", "9d"}, "", false, false, false},
        {{"12c", "j", "1c"}, "", false, true, false},
        // A wild joker counts as its own number and suit in a pure sequence.
        {{"4c", "5c", "6c"}, "5", true, true, false},
        // Groups of jokers only, or jokers and one card.
        {{"j", "j", "j"}, "", false, true, true},
        {{"j", "5h", "j"}, "", false, true, true},
        {{"j", "j", "j", "j"}, "", false, true, true},
        // Sets: three or four of one number, suits all different.
        {{"7h", "7s", "7d"}, "", false, false, true},
        {{"7h", "7s", "7d", "7c"}, "", false, false, true},
        {{"7h", "7s", "7d", "7c", "7h"}, "", false, false, false},
        {{"7h", "7h", "7d"}, "", false, false, false},
        {{"7h", "j", "7d"}, "", false, false, true},
        {{"7h", "8h", "7d"}, "", false, false, false},
        {{"7h", "7s"}, "", false, false, false},
        // Printed jokers never match a suit in a pure sequence.
        {{"j", "1s", "2s"}, "", false, true, false},
    };
    for (const MeldCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const auto group = cards(c.codes, c.wild);
        EXPECT_EQ(MeldRules::isPureSequence(group), c.pure);
        EXPECT_EQ(MeldRules::isSecondSequence(group), c.impure);
        EXPECT_EQ(MeldRules::isSet(group), c.set);
    }
}

TEST(MeldRules, RunTestLeavesItsNumbersAsTheyWere) {
    const std::vector<int32_t> numbers = {13, 1, 12};
    auto copy = numbers;
    EXPECT_TRUE(MeldRules::hasSequence(copy, 0));
    EXPECT_EQ(copy, numbers);
    EXPECT_TRUE(MeldRules::hasSequence(std::vector<int32_t>{7}, 0));
    EXPECT_TRUE(MeldRules::hasSequence(std::vector<int32_t>{}, 0));
    // Jokers left over are allowed; a duplicate number can never be placed.
    EXPECT_TRUE(MeldRules::hasSequence(std::vector<int32_t>{4, 5}, 3));
    EXPECT_FALSE(MeldRules::hasSequence(std::vector<int32_t>{4, 4}, 3));
    // Longer than the small buffer.
    std::vector<int32_t> long_run;
    for (int32_t n = 1; n <= 20; ++n)
        long_run.push_back(21 - n);
    EXPECT_TRUE(MeldRules::hasSequence(long_run, 0));
    long_run.push_back(25);
    EXPECT_FALSE(MeldRules::hasSequence(long_run, 3));
    EXPECT_TRUE(MeldRules::hasSequence(long_run, 4));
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
