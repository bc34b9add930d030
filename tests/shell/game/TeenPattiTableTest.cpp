/*
 * Checks the place code of a table: a variation gives TP_Var whatever its limits; otherwise a
 * limit of 0 or -1 gives TP_NL, and two positive limits give TP_FL.
 */
#include <gtest/gtest.h>

#include "shell/game/TeenPattiTable.h"

namespace shell {
namespace {

TEST(TeenPattiTable, PlaceCodesByVariationAndLimits) {
    struct Case {
        TeenPattiTable table;
        const char* code;
    };
    const Case cases[] = {
        {{true, 0, 0}, "TP_Var"},    {{true, 100, 1000}, "TP_Var"}, {{false, 0, 100}, "TP_NL"},
        {{false, 100, -1}, "TP_NL"}, {{false, 100, 1000}, "TP_FL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table.placeCode(), c.code) << c.table.chaalLimit << "/" << c.table.potLimit;
}

}  // namespace
}  // namespace shell
