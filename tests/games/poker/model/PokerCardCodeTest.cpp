/*
 * Feeds raw card strings to toCardCode and compares each result with the expected lower-case code,
 * or with the empty string when the input names no card.
 */
#include "games/poker/model/PokerCardCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using poker::PokerCardCode;

TEST(PokerCardCode, ReadsTheServersCodesAsTheSharedCardViewsDo) {
    // Rank 14 folds onto 1, so "14s" and "1s" agree; ranks 0 and 15 fall just outside the range.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"14s", "1s"},
        {"1s", "1s"},
        {"11h", "11h"},
        {"4d", "4d"},
        {"10C", "10c"},
        {"13H", "13h"},
        {"2x", "2s"},
        {"7S", "7s"},
        {"j", "j"},
        {"J", "j"},
        // No card: the empty code, never a face and never a winner.
        {"", ""},
        {"s", ""},
        {"As", ""},
        {"0h", ""},
        {"15d", ""},
        {"-3c", ""},
        {"1 h", ""},
        {"100s", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PokerCardCode::toCardCode(c.in), c.out) << c.in;
}

}  // namespace
