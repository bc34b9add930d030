/*
 * Covers the layout and choice rules around picking a stake: spacing of button strips, arrows
 * between stakes, eligibility, mega marks, and the cool-off of a repeated popup. Each rule is
 * called as plain arithmetic or a lookup on values, mostly through tables of cases. The arrow
 * tests share one sample list of stakes and filter it by table size, so their expected antes
 * depend on that sample. Boundary values are tested on both sides, because affordability and the
 * cool-off turn on exact equality.
 */
#include <gtest/gtest.h>

#include "lobby/model/PickerRules.h"
#include "lobby/model/StakeArrows.h"
#include "lobby/model/StakeBarLayout.h"
#include "lobby/model/StripLayout.h"
#include "lobby/model/ZaprCooloff.h"
#include "tests/lobby/model/StakeSamples.h"

namespace lobby {
namespace {

TEST(StripLayoutTest, SpreadsUpToThreeAndScrollsFromFour) {
    EXPECT_FALSE(StripLayout::forButtons(0, 1280, 300));
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const auto layout = StripLayout::forButtons(n, 1280, 300);
        ASSERT_TRUE(layout);
        if (n <= 3) {
            // The free width is shared among n + 1 gaps, the two ends included. Three buttons
            // leave 1280 - 900 = 380, which gives four gaps of 95.
            EXPECT_FLOAT_EQ(layout->spacing, (1280.0f - 300.0f * n) / (n + 1));
            EXPECT_FALSE(layout->scroll);
            EXPECT_FALSE(layout->layoutWidth);
        } else {
            // From four buttons the gap is a fixed 90. Spreading four would leave only 80 / 5 = 16
            // between them, and five would not fit at all.
            EXPECT_FLOAT_EQ(layout->spacing, 90.0f);
            EXPECT_TRUE(layout->scroll);
            EXPECT_EQ(layout->layoutWidth, 300.0f);
        }
    }
    EXPECT_FLOAT_EQ(StripLayout::forButtons(3, 1280, 300)->spacing, 95.0f);
}

using testing::stake;
// The sample mixes table sizes. For five players the arrows move between 10, 20 and 50, while 30
// belongs to two players.
const std::vector<StakeTemplate> kStakes = testing::sampleStakes();

TEST(StakeArrowsTest, ArrowsWalkTheCandidatesOfTheTableSize) {
    const StakeArrows arrows(kStakes, 5);
    struct Case {
        int32_t last;
        bool left, right;
        std::optional<int32_t> up, down;
    };
    // The last row starts from an ante that is not a candidate. Neighbours are found by value, so
    // 30 still leads up to 50 and down to 20, with both arrows enabled.
    const Case cases[] = {
        {20, true, true, 50, 10},
        {50, true, false, std::nullopt, 20},
        {10, false, true, 20, std::nullopt},
        {30, true, true, 50, 20},  // an ante stored for the other table size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(arrows.leftEnabled(c.last), c.left);
        EXPECT_EQ(arrows.rightEnabled(c.last), c.right);
        const auto up = arrows.nextUp(c.last);
        const auto down = arrows.nextDown(c.last);
        // Reduces the returned template to its ante, keeping "none" distinct, so it can be
        // compared with the table.
        EXPECT_EQ(up ? std::optional<int32_t>(up->ante) : std::nullopt, c.up);
        EXPECT_EQ(down ? std::optional<int32_t>(down->ante) : std::nullopt, c.down);
    }
}

TEST(StakeArrowsTest, GlowNeedsAnAffordableNextStake) {
    const StakeArrows arrows(kStakes, 5);
    // The step up from 20 needs 5000 chips, and having exactly that many is enough. At 4999 the
    // right arrow stays enabled, as the test above expects for 20, but does not glow.
    EXPECT_EQ(arrows.nextStake(20, 4999), StakeArrows::NextStake::TooDear);
    EXPECT_FALSE(arrows.rightGlows(20, 4999));
    EXPECT_EQ(arrows.nextStake(20, 5000), StakeArrows::NextStake::Affordable);
    EXPECT_TRUE(arrows.rightGlows(20, 5000));
    // At the top there is no next stake: the answer says so rather than reading past the list.
    EXPECT_EQ(arrows.nextStake(50, 1'000'000), StakeArrows::NextStake::None);
    EXPECT_FALSE(arrows.rightGlows(50, 1'000'000));
    EXPECT_EQ(StakeArrows().nextStake(0, 1'000'000), StakeArrows::NextStake::None);
}

TEST(StakeArrowsTest, ZeroRequestTakesAReachableFirstAnte) {
    EXPECT_EQ(StakeArrows(kStakes, 5).anteFor(0), 10) << "the first template is a candidate";
    EXPECT_EQ(StakeArrows(kStakes, 2).anteFor(0), 30) << "the first template is for five players";
    EXPECT_EQ(StakeArrows(kStakes, 3).anteFor(-1), 10) << "no candidates: the first template";
    // A positive request comes back unchanged even when it is no candidate: the arrows go from 20
    // straight to 50, yet 40 is kept.
    EXPECT_EQ(StakeArrows(kStakes, 5).anteFor(40), 40);
    EXPECT_FALSE(StakeArrows().anteFor(0));
}

TEST(StakeBarLayoutTest, IconAndTextAreCentredTogether) {
    const auto layout = StakeBarLayout::place(100, 40);
    // Group: icon 40, gap 6, text 100 = 146 wide, centred on 0.
    EXPECT_FLOAT_EQ(layout.iconX - 20, -73);
    // Both positions are centres. The icon spans -73 to -33 and the text -27 to 73, which leaves
    // the gap of 6 between them.
    EXPECT_FLOAT_EQ(layout.textX + 50, 73);
}

TEST(PickerRulesTest, EligibilityByListElseChips) {
    const StakeTemplate t = stake(101, 10, 5000, 5);
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> list;
        std::optional<int64_t> chips;
        bool eligible;
    };
    // A list with entries decides alone, in either direction, and chips are not consulted. An
    // empty or absent list falls back to the chips, where exactly 5000 is enough. A missing
    // account fails only in that fallback.
    const Case cases[] = {
        {"listed", std::vector<int32_t>{101}, 0, true},
        {"not listed ignores chips", std::vector<int32_t>{102}, 1'000'000, false},
        {"empty list: chips enough", std::vector<int32_t>{}, 5000, true},
        {"empty list: chips short", std::vector<int32_t>{}, 4999, false},
        {"no list: chips enough", std::nullopt, 5000, true},
        {"no account", std::nullopt, std::nullopt, false},
        {"listed without account", std::vector<int32_t>{101}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickerRules::eligible(t, c.list, c.chips), c.eligible);
    }
}

TEST(PickerRulesTest, StakeRowSlotsAndSpacing) {
    using Slots = std::vector<std::size_t>;
    EXPECT_EQ(PickerRules::stakeSlots(5, 1), (Slots{0}));
    // Three stakes take the first slot and then the last two, not the first three. More stakes
    // than slots are capped at the number of slots.
    EXPECT_EQ(PickerRules::stakeSlots(5, 3), (Slots{0, 3, 4}));
    EXPECT_EQ(PickerRules::stakeSlots(5, 7), (Slots{0, 1, 2, 3, 4}));
    EXPECT_EQ(PickerRules::stakeSlots(5, 0), Slots{});
    EXPECT_EQ(PickerRules::stakeSlots(0, 3), Slots{});
    // The row's width is reduced by 50 before the gaps are shared out: one stake leaves 750 / 2 =
    // 375, and three leave 350 / 4 = 87.5.
    EXPECT_FLOAT_EQ(PickerRules::stakeSpacing(1000, 200, 1), (950.0f - 200.0f) / 2);
    EXPECT_FLOAT_EQ(PickerRules::stakeSpacing(1000, 200, 3), (950.0f - 600.0f) / 4);
}

TEST(PickerRulesTest, MegaMarksRunOppositeWays) {
    const std::vector<int32_t> ids{101, 102, 103};
    using Marks = std::vector<bool>;
    EXPECT_EQ(PickerRules::stakeRowMarks(ids, 102, true), (Marks{false, true, true}));
    // The mark depends on list order, not on each id alone: 103 is marked here but not in the next
    // list, where it comes first. stakeRowMarks above leaves 101 unmarked for the same ids.
    EXPECT_EQ(PickerRules::variationMarks(ids, 102, true), (Marks{true, true, true}));
    EXPECT_EQ(PickerRules::variationMarks({103, 102, 101}, 102, true), (Marks{false, true, true}));
    // A mega id of zero or less marks nothing, even with the flag on.
    for (int32_t none : {0, -5}) {
        EXPECT_EQ(PickerRules::stakeRowMarks(ids, none, true), (Marks{false, false, false}));
        EXPECT_EQ(PickerRules::variationMarks(ids, none, true), (Marks{false, false, false}));
    }
    EXPECT_EQ(PickerRules::stakeRowMarks(ids, 102, false), (Marks{false, false, false}));
    EXPECT_EQ(PickerRules::variationMarks(ids, 102, false), (Marks{false, false, false}));
    // An entry is the id and a comma, with a "d" before the comma when the flag is false.
    EXPECT_EQ(PickerRules::trackingEntry(101, true) + PickerRules::trackingEntry(102, false), "101,102d,");
}

TEST(ZaprCooloffTest, DecidesByHoursAndCount) {
    const int64_t now = 1'800'000'000;
    const ZaprCooloff::Limits limits;  // 3 shows, 24 hours
    const std::string dayAndAHalfAgo = ZaprCooloff::storedForm(now - 36 * 3600);
    const std::string anHourAgo = ZaprCooloff::storedForm(now - 3600);
    struct Case {
        const char* name;
        std::string stored;
        int32_t count;
        ZaprCooloff::Decision decision;
    };
    using D = ZaprCooloff::Decision;
    // The count is judged before the time, so three shows mean Denied whether or not the cool-off
    // has passed. The time must exceed 24 hours, so exactly 24 gives Nothing. The digits in the
    // junk case lie only 10000 seconds before `now`; reading them as a time would give Nothing
    // instead of Show.
    const Case cases[] = {
        {"never shown", "", 0, D::Show},
        {"cool-off over", dayAndAHalfAgo, 2, D::Show},
        {"still cooling", anHourAgo, 1, D::Nothing},
        {"count used up", dayAndAHalfAgo, 3, D::Denied},
        {"count used up while cooling", anHourAgo, 3, D::Denied},
        {"locale date text counts as absent", "26/12/2026 20:00:00", 0, D::Show},
        {"trailing junk counts as absent", "1799990000x", 0, D::Show},
        {"exactly the cool-off is not over", ZaprCooloff::storedForm(now - 24 * 3600), 0, D::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZaprCooloff::decide(c.stored, c.count, now, limits), c.decision);
    }
    // With a cool-off of zero hours, a show one hour ago no longer blocks the next. The default
    // limits would have answered Nothing.
    EXPECT_EQ(ZaprCooloff::decide(anHourAgo, 0, now, {5, 0}), D::Show) << "the server's own limits";
    EXPECT_EQ(ZaprCooloff::parseStored(ZaprCooloff::storedForm(now)), now);
}

}  // namespace
}  // namespace lobby
