/*
 * Checks how log text becomes finished lines: one call stamps a message with the clock's local
 * time and a source name, the other splits a block of text into prefixed lines for the engine's
 * log. Both are fed fixed input, with a manual clock supplying the time, so the results are exact
 * strings.
 */
#include "shell/util/LogLine.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"

namespace shell {
namespace {

struct StampCase {
    int64_t utcMillis;  // local offset 0
    const char* stamp;
};

TEST(LogLine, TimedLineUsesTwelveHourLocalTime) {
    // 2026-01-01 00:00:00.000 UTC, then later the same day.
    constexpr int64_t kMidnight = 1767225600000LL;
    // The hour is unpadded and 0 reads as 12. The second case adds 3,723,045 ms, which is 1 h 2
    // min 3 s 45 ms.
    const StampCase cases[] = {
        {kMidnight, "12:00:00:000 AM"},
        {kMidnight + 3'723'045, "1:02:03:045 AM"},
        {kMidnight + 12 * 3'600'000LL + 5, "12:00:00:005 PM"},
        {kMidnight + 23 * 3'600'000LL + 59 * 60'000 + 59'999, "11:59:59:999 PM"},
    };
    for (const auto& c : cases) {
        engine::ManualClock clock(c.utcMillis, 0);
        EXPECT_EQ(LogLine::timed(clock, "MessageHandler", "connected"),
                  std::string(c.stamp) + " : MessageHandler : connected");
    }
    // The offset is in minutes: 330 moves midnight UTC to 5:30 in the morning.
    engine::ManualClock ist(kMidnight, 330);
    EXPECT_EQ(LogLine::timed(ist, "X", "y"), "5:30:00:000 AM : X : y");
}

TEST(LogLine, BlankTextWritesNothing) {
    engine::ManualClock clock;
    EXPECT_EQ(LogLine::timed(clock, "X", ""), "");
    // Whitespace alone counts as blank, so no stamp is written without a message.
    EXPECT_EQ(LogLine::timed(clock, "X", " \t\n"), "");
}

TEST(LogLine, EngineLogTakesEveryNonEmptyLine) {
    EXPECT_EQ(LogLine::forEngineLog(""), std::vector<std::string>{});
    // The empty line in the middle and the end after the last newline produce no entries.
    EXPECT_EQ(LogLine::forEngineLog("a\n\nb\n"), (std::vector<std::string>{"X-J : a", "X-J : b"}));
    EXPECT_EQ(LogLine::forEngineLog("ERROR : x"), std::vector<std::string>{"X-J : ERROR : x"});
}

}  // namespace
}  // namespace shell
