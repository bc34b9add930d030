#include "engine/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::Color;
using engine::RichText;
using Runs = std::vector<RichText::Run>;

namespace {
constexpr Color kYellow{1, 0.922f, 0.016f, 1};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

TEST(RichText, SplitsTheColourRunsAndKeepsWhatIsNotMarkup) {
    struct Case {
        const char* marked;
        Runs runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"Complete <color=yellow>2 games</color>", {{"Complete ", std::nullopt}, {"2 games", kYellow}}},
        {"500 <color=white>or</color> <color=yellow>Higher</color>",
         {{"500 ", std::nullopt}, {"or", kWhite}, {" ", std::nullopt}, {"Higher", kYellow}}},
        // Nested runs: the inner colour, then the outer one again.
        {"<color=red>a<color=#00FF00>b</color>c</color>",
         {{"a", Color{1, 0, 0, 1}}, {"b", Color{0, 1, 0, 1}}, {"c", Color{1, 0, 0, 1}}}},
        // Alpha in the hex form, quotes and capitals in the name.
        {"<color=#FF000080>x</color><color=\"YELLOW\">y</color>",
         {{"x", Color{1, 0, 0, 128.0f / 255}}, {"y", kYellow}}},
        // What is not a run is kept as written: an unknown colour, a bad hex, an unclosed tag,
        // a closing tag with nothing open, other tags.
        {"<color=plaid>x</color>", {{"<color=plaid>x</color>", std::nullopt}}},
        {"<color=#12345>x", {{"<color=#12345>x", std::nullopt}}},
        {"a <color=yellow", {{"a <color=yellow", std::nullopt}}},
        {"</color>a<b>b</b>", {{"</color>a<b>b</b>", std::nullopt}}},
        // A run left open runs to the end.
        {"<color=yellow>open", {{"open", kYellow}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::colorRuns(c.marked), c.runs) << c.marked;
}

TEST(RichText, PlainTextIsWhatAReaderSees) {
    EXPECT_EQ(
        RichText::plain("You've completed only <color=yellow>3</color> out of <color=yellow>5 games</color>"),
        "You've completed only 3 out of 5 games");
    EXPECT_EQ(RichText::plain("<color=plaid>kept</color>"), "<color=plaid>kept</color>");
}
