/*
 * Sets a manual clock to known instants and checks the numbers and texts derived from them, with
 * the local offset given in minutes. Dates far from 1970 and before it go straight through
 * fromUnixMillis.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"

using namespace engine;

TEST(Clock, TimeBasesAgree) {
    // 2026-01-01 00:00:00 UTC, India (+5:30).
    ManualClock clock(1767225600000LL, 330);
    EXPECT_EQ(clock.utcSecondsSince1970(), 1767225600);
    // UTC milliseconds, plus 330 minutes of offset, plus the milliseconds between the start of
    // year 1 and 1970.
    EXPECT_EQ(clock.localMillisSince0001(), 1767225600000LL + 330 * 60000LL + 62135596800000LL);
    EXPECT_EQ(clock.localDateTimeText(), "2026-01-01 05:30:00");
    clock.advance(1.5);
    EXPECT_DOUBLE_EQ(clock.monotonicSeconds(), 1.5);
    EXPECT_EQ(clock.utcMillisSince1970(), 1767225601500LL);
    // One day back from 05:30:01 on 1 January crosses both a month and a year.
    clock.jumpWallClock(-86400000);
    EXPECT_EQ(clock.localDateTime().day, 31);
    EXPECT_EQ(clock.localDateTime().month, 12);
    EXPECT_EQ(clock.localDateTime().year, 2025);
}

TEST(Clock, CivilDatesAcrossEras) {
    // The case -1 needs division that rounds down: rounding toward zero would put it in 1970
    // instead of the last hour of 1969. Year 2000 has a 29 February because it is divisible by
    // 400.
    struct Case {
        int64_t millis;
        int y, m, d, h;
    } cases[] = {{0, 1970, 1, 1, 0},
                 {951782400000LL, 2000, 2, 29, 0},
                 {-1, 1969, 12, 31, 23},
                 {-Clock::kEpoch0001ToUnixMillis, 1, 1, 1, 0}};
    for (const auto& c : cases) {
        const DateTime t = Clock::fromUnixMillis(c.millis);
        EXPECT_EQ(t.year, c.y) << c.millis;
        EXPECT_EQ(t.month, c.m) << c.millis;
        EXPECT_EQ(t.day, c.d) << c.millis;
        EXPECT_EQ(t.hour, c.h) << c.millis;
    }
}

// The tracking events' time text: a 12-hour clock without leading zeros on the hour, noon and
// midnight as 12.
TEST(Clock, NoticeTextUsesTheTwelveHourClock) {
    // The base instant is 05:30 local time. Taking off 330 minutes gives midnight, adding 7:35:07
    // gives 13:05:07, shown as 1:05:07 PM, and adding 6:30 gives noon.
    struct Case {
        int64_t utcMillis;
        const char* text;
    } cases[] = {{1767225600000LL - 330 * 60000LL, "1/1/2026_12:00:00_AM"},
                 {1767225600000LL + 7 * 3600000LL + 35 * 60000LL + 7000, "1/1/2026_1:05:07_PM"},
                 {1767225600000LL + 6 * 3600000LL + 30 * 60000LL, "1/1/2026_12:00:00_PM"}};
    for (const auto& c : cases) {
        ManualClock clock(c.utcMillis, 330);
        EXPECT_EQ(clock.localNoticeText(), c.text);
    }
}
