/*
 * Checks which addresses may be opened outside the app, and how desktop paths and quitting work. A
 * stub opener records what reaches it, so nothing is really launched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform.h"

using namespace engine;

TEST(Platform, OpensOnlyWebAddressesAndNeverThroughAShell) {
    Platform platform;
    std::vector<std::string> opened;
    bool opens = true;
    platform.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    // Scheme matching ignores case, and a host is required. Spaces, semicolons and line breaks are
    // refused even behind a good scheme, as is text that a command could read as an option.
    struct Case {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://play.example.com/store?id=1&x=2", true},
        {"HTTP://Example.com", true},
        {"mailto:support@example.com?subject=Help", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/x;rm -rf ~", false},
        {"https://a.example/\nsecond", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform.openUrl(c.url), c.accepted) << c.url;
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.accepted)
            expected.push_back(c.url);
    // Refused addresses must never reach the opener, and accepted ones arrive unaltered and in
    // order.
    EXPECT_EQ(opened, expected);

    opens = false;  // accepted, but nothing could open it
    EXPECT_FALSE(platform.openUrl("https://example.com"));
}

TEST(Platform, DesktopFactsAndQuit) {
    auto given = PlatformFacts::desktop("com.example.cards", "1.2.3", std::filesystem::path("/tmp/cc-data"),
                                        "/opt/cardclient/bin/cardclient");
    EXPECT_EQ(given.platform, RunningPlatform::Other);
    EXPECT_EQ(given.privateDataFolder, "/tmp/cc-data");
    // The packaged folder sits beside the executable, not in the working directory.
    EXPECT_EQ(given.packagedDataFolder, "/opt/cardclient/bin/packaged");
    auto fallback = PlatformFacts::desktop("com.example.cards", "1.2.3", std::nullopt, "/x/cardclient");
    // Without a given folder the base depends on the machine, so just the last two parts are
    // checked.
    EXPECT_EQ(fallback.privateDataFolder.filename(), "com.example.cards");
    EXPECT_EQ(fallback.privateDataFolder.parent_path().filename(), "cardclient");

    Platform platform(given);
    EXPECT_EQ(platform.appIdentifier(), "com.example.cards");
    int quits = 0;
    platform.quit();  // no handler yet: nothing happens
    platform.setQuitHandler([&] { ++quits; });
    platform.quit();
    // The earlier quit is not saved up for the handler, so the count is 1.
    EXPECT_EQ(quits, 1);
}
