/*
 * Checks a table of texts against two conversions, to double and to 32-bit integer, which answer 0
 * rather than fail when the text does not fit the type.
 */
#include "shell/util/NumberText.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(NumberText, DeviceTextsReadZeroUnlessTheyAreNumbers) {
    struct Case {
        const char* text;
        double asDouble;
        int32_t asInt;
    };
    // The whole text must be a number of the wanted type: "18.52" gives integer 0, not 18, and
    // "1.5x" gives 0 for both. Surrounding spaces and one plus sign are accepted. 2147483648 is
    // one past the largest int32_t.
    const Case cases[] = {
        {"18.52", 18.52, 0},
        {"-73.9", -73.9, 0},
        {"10", 10, 10},
        {" 7 ", 7, 7},
        {"+5", 5, 5},
        {"", 0, 0},
        {"0.0", 0, 0},
        {"east", 0, 0},
        {"1.5x", 0, 0},
        {"nan", 0, 0},
        {"inf", 0, 0},
        {"1e999", 0, 0},
        {"2147483648", 2147483648.0, 0},
        {"+-1", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NumberText::toDouble(c.text), c.asDouble) << c.text;
        EXPECT_EQ(NumberText::toInt32(c.text), c.asInt) << c.text;
    }
}

}  // namespace
}  // namespace shell
