#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/engine/TempDir.h"

namespace {

struct ClientRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the client and collects what it writes to standard error, line by line.
ClientRun runClient(const std::string& arguments) {
    ClientRun run;
    const std::string command = std::string(CARDCLIENT_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    std::string line;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        line += buffer.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The index of the first line at or after `from` that contains the text, or -1.
long find(const ClientRun& run, const std::string& text, long from) {
    for (long i = from < 0 ? 0 : from; i < static_cast<long>(run.lines.size()); ++i)
        if (run.lines[static_cast<std::size_t>(i)].find(text) != std::string::npos)
            return i;
    return -1;
}

std::string joined(const ClientRun& run) {
    std::string all;
    for (const auto& l : run.lines)
        all += l + "\n";
    return all;
}

// The headless client boots through the splash with the packaged bundles, runs the game
// initialisation and stops where the login takes over, in this order, and exits cleanly.
TEST(BootEndToEndTest, HeadlessBootReachesTheLoginThroughTheSplash) {
    TempDir data;
    const ClientRun run = runClient("--headless --exit-after 3 --data-dir " + data.path().string());
    ASSERT_EQ(run.exitCode, 0) << joined(run);

    const std::vector<std::string> steps = {
        "started",
        "SplashController : manifest loaded",
        "BaseController : scene 1 loaded",
        "BaseController : initializeGame",
        "BaseController : launch record sent",
        "BaseController : initializeGame done: server game.kestova.example",
        "SplashController : common bundle done",
        "SplashController : rummy bundle done, status 2",
        "the common assets are in; fetching the custom-message configuration",
        "cardclient: stopped",
    };
    long at = -1;
    for (const auto& step : steps) {
        const long found = find(run, step, at + 1);
        ASSERT_GE(found, 0) << "missing or out of order: " << step << "\n" << joined(run);
        at = found;
    }
    EXPECT_EQ(find(run, "not started", 0), -1) << joined(run);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
}

// The rummy edition is chosen by its package identifier and boots the same way.
TEST(BootEndToEndTest, TheRummyEditionBootsAgainstItsOwnServer) {
    TempDir data;
    const ClientRun run =
        runClient("--headless --exit-after 2 --package com.brennick.palvane.playstore --data-dir " +
                  data.path().string());
    ASSERT_EQ(run.exitCode, 0) << joined(run);
    EXPECT_GE(find(run, "initializeGame done: server game.palvane.example", 0), 0) << joined(run);
    EXPECT_GE(find(run, "the common assets are in; fetching the custom-message configuration", 0), 0)
        << joined(run);
}

}  // namespace
