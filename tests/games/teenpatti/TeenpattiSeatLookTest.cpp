#include "games/teenpatti/model/TeenpattiSeatLook.h"
#include "shell/util/ConversionUtility.h"

#include <gtest/gtest.h>

namespace teenpatti {
namespace {

using Look = TeenpattiSeatLook;
using S = Look::States;
using H = Look::Hand;

// The parts a player reads off a seat, per change of state. -1: the part keeps what it showed.
struct Case {
    S from, to;
    int32_t chair;
    bool handOpen;
    H hand;
    int pack, see, seen, balance;
    Look::Colour colour;
};

int shown(const std::optional<bool>& v) {
    return v ? (*v ? 1 : 0) : -1;
}

TEST(TeenpattiSeatLook, EachStateShowsItsMarksInTheRightChairs) {
    using C = Look::Colour;
    const Case cases[] = {
        {S::LEFT, S::JOINED, 0, false, H::Hidden, 0, -1, 0, 1, C::Grey},
        {S::JOINED, S::LEFT, 1, false, H::Hidden, 0, -1, 0, 0, C::Normal},
        {S::JOINED, S::DEALME, 2, false, H::Hidden, 0, 0, -1, 1, C::Normal},
        // Only the user's chair has the See button; it shows while the user plays blind.
        {S::DEALME, S::BLIND, 2, false, H::Closed, 0, 1, -1, 1, C::Normal},
        {S::DEALME, S::BLIND, 3, false, H::Closed, 0, -1, 0, 1, C::Normal},
        // Another player who looked gets the Seen mark; the user's own cards wait for OPENCARDS.
        {S::BLIND, S::SEEN, 4, false, H::Closed, 0, -1, 1, 1, C::Normal},
        {S::BLIND, S::SEEN, 2, false, H::Keep, -1, -1, -1, -1, C::Keep},
        {S::BLIND, S::OPENCARDS, 2, false, H::OpenAnimated, 0, 0, -1, 1, C::Normal},
        // A hand already face up is not flipped again.
        {S::OPENCARDS, S::OPENCARDS, 2, true, H::Open, 0, 0, -1, 1, C::Normal},
        {S::BLIND, S::PACKED, 0, false, H::Closed, 1, -1, 0, 1, C::Grey},
        {S::OPENCARDS, S::PACKED, 2, true, H::Shown, 1, 0, -1, 1, C::Grey},
        // A second pack changes nothing.
        {S::PACKED, S::PACKED, 0, false, H::Keep, -1, -1, -1, -1, C::Keep},
        {S::SEEN, S::WINNERWITHOPEN, 1, false, H::OpenAnimated, 0, -1, 0, 1, C::Normal},
        {S::BLIND, S::WINNERWITHCLOSE, 1, false, H::Closed, 0, -1, 0, -1, C::Normal},
        {S::SEEN, S::LOSERWITHOPEN, 3, false, H::OpenAnimated, 0, -1, 0, -1, C::Normal},
        {S::OPENCARDS, S::SIDESHOWWIN, 2, true, H::Open, 0, 0, -1, -1, C::Normal},
        {S::SEEN, S::SIDESHOWLOSE, 0, false, H::OpenAnimated, 0, -1, 0, -1, C::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.from) << " -> "
                                          << static_cast<int>(c.to) << " in chair " << c.chair);
        const Look::Look l = Look::of(c.from, c.to, c.chair, c.handOpen, false);
        EXPECT_EQ(l.hand, c.hand);
        EXPECT_EQ(shown(l.pack), c.pack);
        EXPECT_EQ(shown(l.see), c.see);
        EXPECT_EQ(shown(l.seen), c.seen);
        EXPECT_EQ(shown(l.balance), c.balance);
        EXPECT_EQ(l.colour, c.colour);
    }
}

// The winner's stars wait for a flip and the hand's name; a side show's cards close again.
TEST(TeenpattiSeatLook, WinnerStarsWaitForTheFlipAndTheHandName) {
    EXPECT_EQ(Look::of(S::SEEN, S::WINNERWITHOPEN, 0, false, true).stars, 1.3f);
    EXPECT_EQ(Look::of(S::SEEN, S::WINNERWITHOPEN, 0, false, false).stars, 0.5f);
    EXPECT_EQ(Look::of(S::OPENCARDS, S::WINNERWITHOPEN, 2, true, true).stars, 0.8f);
    EXPECT_EQ(Look::of(S::OPENCARDS, S::WINNERWITHOPEN, 2, true, false).stars, 0.0f);
    EXPECT_EQ(Look::of(S::BLIND, S::WINNERWITHCLOSE, 3, false, true).stars, 0.0f);
    EXPECT_FALSE(Look::of(S::SEEN, S::LOSERWITHOPEN, 3, false, true).stars);
    EXPECT_EQ(Look::of(S::SEEN, S::SIDESHOWWIN, 1, false, false).closeAgain, 3.3f);
    EXPECT_EQ(Look::of(S::SEEN, S::SIDESHOWLOSE, 1, false, false).closeAgain, 2.3f);
    EXPECT_FALSE(Look::of(S::OPENCARDS, S::SIDESHOWWIN, 2, true, false).closeAgain) << "the user's stay open";
}

// When the cards are highlighted and the glow behind them pulses, in seconds from the change
// (-1 for never): after a flip, at once on an open hand, and in a side show's order.
TEST(TeenpattiSeatLook, HighlightAndGlowFollowTheFlipsOfEachState) {
    struct Timing {
        S from, to;
        int32_t chair;
        bool handOpen;
        float highlight, glow;
    };
    const Timing timings[] = {
        {S::SEEN, S::WINNERWITHOPEN, 1, false, 0.5f, -1},
        {S::OPENCARDS, S::WINNERWITHOPEN, 2, true, 0.0f, -1},
        // The user's first look; a second one, or cards already seen, is not highlighted.
        {S::BLIND, S::OPENCARDS, 2, false, 0.4f, -1},
        {S::SEEN, S::OPENCARDS, 2, false, -1, -1},
        {S::OPENCARDS, S::OPENCARDS, 2, true, -1, -1},
        {S::BLIND, S::OPENCARDS, 3, false, -1, -1},
        // The side show's winner glows after the user's highlight, with it elsewhere.
        {S::OPENCARDS, S::SIDESHOWWIN, 2, true, 0.3f, 1.1f},
        {S::SEEN, S::SIDESHOWWIN, 0, false, 0.3f, 0.3f},
        {S::SEEN, S::SIDESHOWLOSE, 0, false, -1, -1},
        {S::SEEN, S::JACKPOTWIN, 4, true, 0.0f, -1},
        {S::BLIND, S::LOSERWITHOPEN, 4, false, -1, -1},
    };
    for (const Timing& t : timings) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(t.from) << " -> "
                                          << static_cast<int>(t.to) << " in chair " << t.chair);
        const Look::Look l = Look::of(t.from, t.to, t.chair, t.handOpen, true);
        EXPECT_EQ(l.highlight.value_or(-1), t.highlight);
        EXPECT_EQ(l.glow.value_or(-1), t.glow);
    }
    const Look::Look won = Look::of(S::SEEN, S::SIDESHOWWIN, 1, false, true);
    EXPECT_TRUE(won.nameAtOnce && won.revealSound);
    EXPECT_TRUE(Look::of(S::BLIND, S::OPENCARDS, 2, false, false).revealJokers);
}

TEST(TeenpattiSeatLook, BetAndWinAmountsReadAsTheBubblesShowThem) {
    struct Amount {
        int64_t amount;
        const char *flying, *seat, *win;
    };
    const Amount amounts[] = {
        {999, "999", "999", "999"},        {1500, "1,500", "1.5K", "1,500"}, {15000, "15K", "15K", "15,000"},
        {99999, "100K", "100K", "99,999"}, {100000, "1L", "1L", "1L"},
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.amount);
        EXPECT_EQ(Look::flyingBetText(a.amount), a.flying);
        EXPECT_EQ(Look::seatBetText(a.amount), a.seat);
        EXPECT_EQ(Look::winText(a.amount), a.win);
    }
    // Any number may come from the server: the most negative one has the digits of the largest.
    const std::string least = shell::ConversionUtility::getNormalizedNumber(INT64_MIN, 2, 4);
    EXPECT_EQ(Look::flyingBetText(INT64_MIN), least);
    EXPECT_EQ(Look::seatBetText(INT64_MIN), least);
}

TEST(TeenpattiSeatLook, AnUnknownHandTypeHasNoName) {
    EXPECT_EQ(Look::handName(1), "Trio");
    EXPECT_EQ(Look::handName(6), "High Card");
    for (int32_t index : {0, 7, -1, 1 << 30})
        EXPECT_EQ(Look::handName(index), "") << index;
}

}  // namespace
}  // namespace teenpatti
