/*
 * Checks how the server to connect to is chosen. The package identifier picks the production
 * settings, a testing device may override them by launch URL or by values saved earlier, and
 * automation has a host override of its own. An override must pass the host and port checks before
 * it counts. The outcome also decides what stays in local storage: a non-production choice is
 * saved for the next run, while a production one leaves no saved configuration behind.
 */
#include "shell/state/ServerConfiguration.h"

#include <gtest/gtest.h>

#include "shell/state/GameConstants.h"
#include "tests/shell/PrefsFixture.h"

namespace shell {
namespace {

constexpr const char* kRummyAndroid = "com.brennick.palvane.playstore";
constexpr const char* kOther = "com.brennick.kestova.playstore";

TEST(ServerConfiguration, EditionFollowsThePackageIdentifier) {
    struct Case {
        const char* package;
        bool rummy;
    };
    // The identifier must match in full and in the same case: an added ".debug" or capital letters
    // fall back to the other edition.
    const Case cases[] = {
        {"com.brennick.palvane.playstore", true},  {"com.brennick.palvane.ios", true},
        {"com.brennick.kestova.playstore", false}, {"com.brennick.palvane.playstore.debug", false},
        {"COM.BRENNICK.PALVANE.IOS", false},       {"", false},
    };
    for (const auto& c : cases) {
        const auto config = ServerConfiguration::productionConfig(c.package);
        EXPECT_EQ(ServerConfiguration::isRummyEdition(c.package), c.rummy) << c.package;
        // Seven is the number of keys checked below, so an extra key would be noticed.
        EXPECT_EQ(config.size(), 7u);
        EXPECT_EQ(config.at("server"),
                  c.rummy ? GameConstants::QZ_SOCKET_SERVER_URL : GameConstants::SOCKET_SERVER_URL);
        EXPECT_EQ(config.at("port"), "443");
        EXPECT_EQ(config.at("inviteURL"),
                  c.rummy ? GameConstants::QZ_INVITE_URL_VALUE : GameConstants::INVITE_URL_VALUE);
        EXPECT_EQ(config.at("webCollectorURL"),
                  c.rummy ? GameConstants::QZ_WEBCOLLECTOR_URL : GameConstants::WEBCOLLECTOR_URL);
        EXPECT_EQ(config.at("automation"), "0");
        EXPECT_EQ(config.at("JSONFileName"), "");
        EXPECT_EQ(config.at("atmtnrepeatCnt"), "0");
    }
    // If the two editions shared a server, the comparison above could not tell a wrong choice from
    // a right one.
    EXPECT_NE(GameConstants::QZ_SOCKET_SERVER_URL, GameConstants::SOCKET_SERVER_URL);
}

// Names all seven keys, so a run that accepts it takes nothing from the production settings.
const char* const kFullLaunchUrl =
    "server=10.1.2.3&port=9933&inviteURL=https://i.test&webCollectorURL=https://wc.test&automation=0"
    "&JSONFileName=&atmtnrepeatCnt=0";

// One row of the override table. A null savedServer means that nothing was saved, and the expected
// port is read only when an expected server is given.
struct SetupCase {
    const char* name;
    bool testingDevice;
    const char* launchUrl;  // query text, or null for none
    const char* savedServer;
    const char* savedPort;
    const char* server;  // expected; null means production
    const char* port;
};

class ServerSetup : public PrefsFixture {
  protected:
    // Saves three of the keys, as an earlier run on another server might have left them. A port
    // must be given whenever a server is.
    void save(const char* server, const char* port) {
        if (!server)
            return;
        LocalStorageUtility::saveConfig("server", server);
        LocalStorageUtility::saveConfig("port", port);
        LocalStorageUtility::saveConfig("webCollectorURL", "https://saved-wc.test");
    }
};

TEST_F(ServerSetup, OverridesApplyOnlyOnATestingDeviceAndOnlyWhenWellFormed) {
    const std::string prodServer = GameConstants::SOCKET_SERVER_URL;
    const SetupCase cases[] = {
        {"plain device", false, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"plain device ignores the launch URL", false, kFullLaunchUrl, nullptr, nullptr, nullptr, nullptr},
        {"plain device ignores saved values", false, nullptr, "10.9.9.9", "9000", nullptr, nullptr},
        {"testing device, launch URL", true, kFullLaunchUrl, nullptr, nullptr, "10.1.2.3", "9933"},
        {"launch URL beats saved values", true, kFullLaunchUrl, "10.9.9.9", "9000", "10.1.2.3", "9933"},
        {"empty server asks for production", true, "server=&port=1", "10.9.9.9", "9000", nullptr, nullptr},
        {"saved values on a later run", true, nullptr, "10.9.9.9", "9000", "10.9.9.9", "9000"},
        {"saved host name", true, nullptr, "qa-7.game.test", "443", "qa-7.game.test", "443"},
        {"launch URL with only a server", true, "server=qa.test", nullptr, nullptr, "qa.test", "443"},
        {"malformed launch host falls back to saved", true, "server=a;rm -rf&port=1", "10.9.9.9", "9000",
         "10.9.9.9", "9000"},
        {"malformed launch host", true, "server=bad_host&port=80", nullptr, nullptr, nullptr, nullptr},
        {"launch port out of range", true, "server=qa.test&port=99999", nullptr, nullptr, nullptr, nullptr},
        {"launch port with a sign", true, "server=qa.test&port=+80", nullptr, nullptr, nullptr, nullptr},
        {"saved port not a number", true, nullptr, "10.9.9.9", "80a", nullptr, nullptr},
        {"saved port zero", true, nullptr, "10.9.9.9", "0", nullptr, nullptr},
        {"saved host with a path", true, nullptr, "evil.test/x", "80", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // The rows share one storage, and a row that ends on a test server saves its choice. The
        // keys are therefore cleared first, or the next row would find them.
        SCOPED_TRACE(c.name);
        for (const char* key : GameConstants::AVAILABLE_CONFIGURATIONS)
            LocalStorageUtility::clearConfig(key);
        save(c.savedServer, c.savedPort);
        GameData data;
        data.isTestingDevice = c.testingDevice;
        if (c.launchUrl)
            data.setUrlQueries(c.launchUrl);

        const auto outcome = ServerConfiguration::setupServer(data, kOther, false);
        // A null expected server stands for production throughout the checks below.
        const bool production = c.server == nullptr;
        EXPECT_EQ(outcome.isProduction, production);
        EXPECT_EQ(data.isProductionServer, production);
        EXPECT_EQ(data.getCurrentConfig("server"), production ? prodServer : c.server);
        EXPECT_EQ(data.getCurrentConfig("port"), production ? "443" : c.port);
        EXPECT_EQ(outcome.webCollectorURL, data.getCurrentConfig("webCollectorURL"));
        if (production) {
            EXPECT_EQ(outcome.toast, std::nullopt);
            for (const char* key : GameConstants::AVAILABLE_CONFIGURATIONS)
                EXPECT_FALSE(LocalStorageUtility::hasEntry(key)) << key;
        } else {
            EXPECT_EQ(outcome.toast, std::string("Connecting to : ") + c.server);
            // The whole configuration is written back, not just the keys that were overridden, so
            // a later run can rebuild it from storage alone.
            for (const char* key : GameConstants::AVAILABLE_CONFIGURATIONS)
                EXPECT_EQ(LocalStorageUtility::getConfig(key), data.getCurrentConfig(key)) << key;
        }
    }
}

TEST_F(ServerSetup, LaunchUrlChoiceIsSavedAndReusedWithoutOne) {
    GameData first;
    first.isTestingDevice = true;
    first.setUrlQueries(kFullLaunchUrl);
    ServerConfiguration::setupServer(first, kRummyAndroid, false);
    EXPECT_EQ(first.getCurrentConfig("webCollectorURL"), "https://wc.test");
    // Flushing and reopening the storage plays the part of an app restart.
    ASSERT_TRUE(prefs().flush());
    reopen();

    GameData later;
    later.isTestingDevice = true;
    const auto outcome = ServerConfiguration::setupServer(later, kRummyAndroid, false);
    EXPECT_FALSE(outcome.isProduction);
    // Given no launch URL, the second run must arrive at the same value for every key.
    EXPECT_EQ(later.currentConfig(), first.currentConfig());
}

// Only the server decides whether the outcome is production. Port 8080 is used for this run, but
// the choice is not saved.
TEST_F(ServerSetup, ProductionServerOnAnotherPortStillCountsAsProduction) {
    GameData data;
    data.isTestingDevice = true;
    data.setUrlQueries("server=" + GameConstants::QZ_SOCKET_SERVER_URL + "&port=8080");
    const auto outcome = ServerConfiguration::setupServer(data, kRummyAndroid, false);
    EXPECT_TRUE(outcome.isProduction);
    EXPECT_EQ(data.getCurrentConfig("port"), "8080");
    EXPECT_FALSE(LocalStorageUtility::hasEntry("server"));
}

TEST_F(ServerSetup, QaOverrideOnlyWithAutomationAndOnlyAValidHost) {
    // The automation host has its own key, apart from "server".
    LocalStorageUtility::saveConfig("serverparameter", "qa-saved.test");
    GameData off;
    // With automation off, neither the saved host nor the given one is used.
    ServerConfiguration::setupServer(off, kOther, false, "qa-given.test");
    EXPECT_EQ(off.getCurrentConfig("server"), GameConstants::SOCKET_SERVER_URL);

    GameData saved;
    // With automation on and no host given, the saved one applies. A given host, as in the next
    // step, beats it and replaces it in storage.
    ServerConfiguration::setupServer(saved, kOther, true);
    EXPECT_EQ(saved.getCurrentConfig("server"), "qa-saved.test");

    GameData given;
    ServerConfiguration::setupServer(given, kOther, true, "qa-given.test");
    EXPECT_EQ(given.getCurrentConfig("server"), "qa-given.test");
    EXPECT_EQ(LocalStorageUtility::getConfig("serverparameter"), "qa-given.test");

    GameData refused;
    // The spaces make this host invalid. The run falls back to the host saved in the step before,
    // and the stored value is not overwritten.
    ServerConfiguration::setupServer(refused, kOther, true, "not a host");
    EXPECT_EQ(refused.getCurrentConfig("server"), "qa-given.test");
    EXPECT_EQ(LocalStorageUtility::getConfig("serverparameter"), "qa-given.test");
}

TEST(ServerConfiguration, HostAndPortShapes) {
    // A final dot is accepted, and so are IPv6 addresses with or without brackets. Colons alone do
    // not make an address, which is why "a:b" is in the refused list.
    for (const char* host : {"localhost", "127.0.0.1", "game-1.example.com", "a.b.", "::1", "[fe80::1]", "x"})
        EXPECT_TRUE(ServerConfiguration::isValidHost(host)) << host;
    for (const char* host :
         {"", ".", "a..b", "-a.test", "a-.test", "a b", "a/b", "a:b", "host;ls", "ünï.test", "user@host"})
        EXPECT_FALSE(ServerConfiguration::isValidHost(host)) << host;
    // DNS allows at most 63 characters between dots, so 64 is one too many. The next name breaks
    // that limit as well as the one of 253 for the whole name.
    EXPECT_FALSE(ServerConfiguration::isValidHost(std::string(64, 'a') + ".test"));
    EXPECT_FALSE(ServerConfiguration::isValidHost(std::string(254, 'a')));

    // Leading zeros are accepted: "08080" is in range as 8080.
    for (const char* port : {"1", "443", "65535", "08080"})
        EXPECT_TRUE(ServerConfiguration::isValidPort(port)) << port;
    // The text must be digits from end to end, so a sign, a trailing space or a hex prefix is
    // refused, as is a number outside 1 to 65535.
    for (const char* port : {"", "0", "65536", "99999", "-1", "+80", "80 ", "0x50", "123456"})
        EXPECT_FALSE(ServerConfiguration::isValidPort(port)) << port;
}

}  // namespace
}  // namespace shell
