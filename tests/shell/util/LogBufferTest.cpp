/*
 * Exercises a bounded text buffer that several threads may append to while another drains it.
 * Appended text becomes prefixed, newline-ended lines, and take() hands over what has gathered and
 * leaves the buffer empty. When the byte bound is reached, older lines give way to newer ones and
 * are counted as dropped. The concurrent tests join their writers before the final checks, so the
 * last take() sees all that was written.
 */
#include "shell/util/LogBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/util/CommonUtility.h"

namespace shell {
namespace {

// getline drops the newline and yields no extra empty line after the last one, so "a\nb\n" gives
// two entries.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LogBuffer, PrefixesEachLineAndTakingEmptiesIt) {
    LogBuffer buffer("ERROR : ");
    buffer.append("");
    EXPECT_EQ(buffer.take(), "");
    buffer.append("socket closed");
    buffer.append("retrying");
    EXPECT_EQ(buffer.take(), "ERROR : socket closed\nERROR : retrying\n");
    EXPECT_EQ(buffer.take(), "");
}

TEST(LogBuffer, CommonBuffersKeepTheirOwnPrefixes) {
    // The three common buffers are shared by the whole process, so they are drained first; text
    // left by an earlier test would otherwise appear in the results below.
    CommonUtility::debugLog();
    CommonUtility::errorLog();
    CommonUtility::warningLog();
    CommonUtility::setDebugLog("d");
    CommonUtility::setErrorLog("e");
    CommonUtility::setWarningLog("w");
    // Empty text adds no line, so the warning buffer still holds just "w", without a bare prefix
    // after it.
    CommonUtility::setWarningLog("");
    EXPECT_EQ(CommonUtility::debugLog(), "d\n");
    EXPECT_EQ(CommonUtility::errorLog(), "ERROR : e\n");
    EXPECT_EQ(CommonUtility::warningLog(), "WARNING : w\n");
    EXPECT_EQ(CommonUtility::errorLog(), "");
}

// Writers on several threads while the main thread drains: every line arrives exactly once, and
// each thread's lines arrive in the order it wrote them.
TEST(LogBuffer, LinesFromSeveralThreadsAllArriveInOrderPerThread) {
    // A line here takes at most 7 bytes with its newline ("3:1999"), so 8000 lines need under
    // 56,000 bytes. The 16 MiB bound therefore cannot cause drops.
    LogBuffer buffer("", 1 << 24);
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i)
                buffer.append(std::to_string(t) + ":" + std::to_string(i));
            // Counted down after the thread's last append, so zero means that all lines are in the
            // buffer.
            --running;
        });
    std::string collected;
    while (running > 0)
        collected += buffer.take();
    for (auto& w : writers)
        w.join();
    // Lines appended between the loop's last take() and the final countdown are still waiting
    // here.
    collected += buffer.take();

    std::vector<int> next(kThreads, 0);
    for (const std::string& line : splitLines(collected)) {
        const auto colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << line;
        const int t = std::stoi(line.substr(0, colon));
        const int i = std::stoi(line.substr(colon + 1));
        // next[t] is the number expected from thread t. A lost, repeated or reordered line breaks
        // the match at once.
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[t], kLines);
    EXPECT_EQ(buffer.droppedLines(), 0u);
}

TEST(LogBuffer, StopsGrowingPastItsBoundAndKeepsTheNewestLines) {
    LogBuffer buffer("", 100);
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                buffer.append("t" + std::to_string(t) + " line " + std::to_string(i));
                // Checked after each append while the other threads write, so the bound has to
                // hold at all times, not just at rest.
                EXPECT_LE(buffer.sizeBytes(), 100u);
            }
        });
    for (auto& w : writers)
        w.join();
    EXPECT_LE(buffer.sizeBytes(), 100u);
    EXPECT_GT(buffer.droppedLines(), 0u);

    buffer.append("last");
    const auto lines = splitLines(buffer.take());
    ASSERT_FALSE(lines.empty());
    // The buffer is probably near full by now, and older lines must make room for this one.
    EXPECT_EQ(lines.back(), "last");
    EXPECT_EQ(buffer.sizeBytes(), 0u);
}

TEST(LogBuffer, ALineLongerThanTheBoundIsCutOnACharacterBoundary) {
    LogBuffer buffer("", 8);
    buffer.append("ab\xC3\xA9\xC3\xA9\xC3\xA9xyz");  // "abééé" + "xyz"
    const std::string text = buffer.take();
    EXPECT_LE(text.size(), 8u);
    // The newline counts towards the 8 bytes, which leaves 7 for text. "ab" and two é take 6, and
    // a third é would need 8, so it is left out whole and the result is 7 bytes long.
    EXPECT_EQ(text, "ab\xC3\xA9\xC3\xA9\n");

    // With a bound of 0 not even a newline fits, so the append leaves nothing behind.
    buffer.setLimit(0);
    buffer.append("nothing fits");
    EXPECT_EQ(buffer.take(), "");
}

}  // namespace
}  // namespace shell
