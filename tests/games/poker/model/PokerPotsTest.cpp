// The four pot displays: pot updates with one to four pots, lists and pot types outside the four,
// and the pay-out highlighting.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/poker/model/PokerPots.h"

namespace {

using poker::PokerPots;

// "amount" for a shown pot, "-" for a hidden one.
std::string shown(const PokerPots& pots) {
    std::string text;
    for (int32_t i = 0; i < PokerPots::kPots; ++i)
        text += (i ? " " : "") + (pots.pot(i).shown ? std::to_string(pots.pot(i).amount) : std::string("-"));
    return text;
}

TEST(PokerPotsTest, AnUpdateShowsOneToFourPotsAndDropsTheRest) {
    struct Case {
        std::vector<int64_t> potSize;
        bool recon;
        std::string shown;
        std::size_t dropped;
    };
    const Case cases[] = {
        {{300}, false, "300 - - -", 0},
        {{300, 120}, false, "300 120 - -", 0},
        {{300, 120, 80}, false, "300 120 80 -", 0},
        {{300, 120, 80, 40}, false, "300 120 80 40", 0},
        {{300, 120, 80, 40, 20, 10}, false, "300 120 80 40", 2},
        // A replay skips empty pots; a live update shows them.
        {{300, 0, 80}, true, "300 - 80 -", 0},
        {{300, 0, 80}, false, "300 0 80 -", 0},
        {{-70}, false, "0 - - -", 0},
        {{}, false, "- - - -", 0},
    };
    for (const auto& c : cases) {
        PokerPots pots;
        pots.update({1, 2, 3, 4}, false);
        EXPECT_EQ(pots.update(c.potSize, c.recon), c.dropped);
        EXPECT_EQ(shown(pots), c.shown) << c.potSize.size() << (c.recon ? " recon" : "");
    }
}

TEST(PokerPotsTest, PotTypesOutsideTheFourAreIgnoredAtEveryUse) {
    PokerPots pots;
    pots.update({500, 200, 100}, false);
    for (const int32_t bad : {-1, 4, 99}) {
        EXPECT_FALSE(pots.highlight(bad)) << bad;
        EXPECT_FALSE(pots.hide(bad)) << bad;
        EXPECT_FALSE(pots.pot(bad).shown) << bad;
    }
    pots.clearUnhandled({7, 1, -3});
    EXPECT_EQ(shown(pots), "- 200 - -");
    EXPECT_EQ(pots.shownCount(), 1);
}

TEST(PokerPotsTest, PayingOutDimsTheOtherPotsAndHidesThePaidOne) {
    PokerPots pots;
    pots.update({500, 200, 100}, false);
    ASSERT_TRUE(pots.highlight(2));
    EXPECT_FLOAT_EQ(pots.pot(0).alpha, PokerPots::kDimmedAlpha);
    EXPECT_FLOAT_EQ(pots.pot(2).alpha, 1.0f);
    ASSERT_TRUE(pots.hide(2));
    EXPECT_EQ(shown(pots), "500 200 - -");
    // Clearing unhandled pots keeps their amounts; a new hand empties them.
    pots.clearUnhandled({});
    EXPECT_EQ(pots.shownCount(), 2);
    pots.reset();
    EXPECT_EQ(shown(pots), "- - - -");
    EXPECT_EQ(pots.pot(0).amount, 0);
    EXPECT_FLOAT_EQ(pots.pot(0).alpha, 1.0f);
}

}  // namespace
