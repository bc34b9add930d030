// Local data and the process under hostile conditions, against cardclient --headless --automation:
// a damaged prefs file, a configuration host that never answers, stop signals, a harness that
// stops reading, the data folder's mode and payload log lines.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "tests/app/ClientProcess.h"
#include "tests/engine/PrefsDamage.h"
#include "tests/engine/TempDir.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ClientProcess;

constexpr const char* kConfigPaths[] = {"/custom_msg_config/json/qz_gp_custom_msg_config.json",
                                        "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json"};

unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class LocalDataEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override { serveConfiguration({200, R"({"show_custom_msg":"false"})", {}, 0, 0, false}); }

    void serveConfiguration(const HttpTestServer::Response& response) {
        for (const char* path : kConfigPaths)
            http.route(path, response);
    }
    int configurationFetches() const { return http.hits(kConfigPaths[0]) + http.hits(kConfigPaths[1]); }

    // The client on its own data folder (none: the default one) with the automation hook on.
    std::unique_ptr<ClientProcess> start(const std::string& name, std::optional<std::filesystem::path> data,
                                         std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--automation", "--asset-host", http.url("")};
        if (data) {
            args.push_back("--data-dir");
            args.push_back(data->string());
        }
        args.insert(args.end(), extra.begin(), extra.end());
        auto client = std::make_unique<ClientProcess>(args, temp / (name + ".log"));
        EXPECT_TRUE(client->started());
        return client;
    }
    std::string log(const std::string& name) const { return testsupport::fileText(temp / (name + ".log")); }

    // Asks for the scene index until it is the one wanted or the time is up.
    static bool waitForScene(ClientProcess& client, int scene, std::chrono::milliseconds cap = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (std::chrono::steady_clock::now() < deadline) {
            if (client.ask("currentSceneIndex") == std::to_string(scene))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Stops the client with the signal; its exit code.
    static std::optional<int> stop(ClientProcess& client, int signal = SIGTERM) {
        client.signal(signal);
        return client.waitFor(20s);
    }

    TempDir temp;
    HttpTestServer http;
};

// Each kind of damaged prefs file: the client starts all the same, to the sign-in scene, keeps the
// damaged file aside byte for byte, says so once, and its fresh store keeps what this run wrote.
TEST_F(LocalDataEndToEndTest, ADamagedPrefsFileIsKeptAsideAndTheClientStarts) {
    const auto damages = testsupport::prefsDamages();
    std::vector<std::string> damaged;
    std::vector<std::unique_ptr<ClientProcess>> clients;
    for (std::size_t i = 0; i < damages.size(); ++i) {
        const auto folder = temp / ("data" + std::to_string(i));
        std::filesystem::create_directories(folder);
        damages[i].apply(folder / "prefs.db");
        damaged.push_back(testsupport::fileText(folder / "prefs.db"));
        clients.push_back(start("client" + std::to_string(i), folder));
    }
    for (std::size_t i = 0; i < damages.size(); ++i) {
        const std::string name = "client" + std::to_string(i);
        const auto folder = temp / ("data" + std::to_string(i));
        EXPECT_TRUE(waitForScene(*clients[i], 2)) << damages[i].name << "\n" << log(name);
        EXPECT_EQ(stop(*clients[i]), 0) << damages[i].name << "\n" << log(name);
        EXPECT_EQ(count(log(name), "the preferences were damaged"), 1u) << damages[i].name << "\n"
                                                                        << log(name);

        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0)
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << damages[i].name;
        EXPECT_EQ(testsupport::fileText(kept.front()), damaged[i]) << damages[i].name;
        auto fresh = engine::Prefs::open(folder / "prefs.db");
        ASSERT_TRUE(fresh.ok()) << damages[i].name << ": " << fresh.error();
        EXPECT_EQ((*fresh)->getInt("ZAPR_FIRSTLAUNCH"), 1) << damages[i].name;
        EXPECT_FALSE((*fresh)->has("key1")) << damages[i].name;
    }
}

// A folder that cannot hold the data stops the start with the system's reason.
TEST_F(LocalDataEndToEndTest, ADataFolderThatCannotBeMadeIsAnErrorWithTheReason) {
    std::ofstream(temp / "plain-file") << "not a folder";
    auto client = start("client", temp / "plain-file" / "data");
    EXPECT_EQ(client->waitFor(20s), 1);
    EXPECT_NE(log("client").find((temp / "plain-file").string() + ": Not a directory"), std::string::npos)
        << log("client");
}

// The default data folder and the folders made for it are the player's alone.
TEST_F(LocalDataEndToEndTest, TheDefaultDataFolderIsOwnerOnly) {
    const auto xdg = temp / "xdg";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    auto client = start("client", std::nullopt);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(waitForScene(*client, 2)) << log("client");
    EXPECT_EQ(stop(*client), 0);
    for (const auto& folder :
         {xdg, xdg / "cardclient", xdg / "cardclient" / "com.brennick.kestova.playstore"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_EQ(modeOf(xdg / "cardclient" / "com.brennick.kestova.playstore" / "prefs.db"), 0600u);
}

// A data folder given on the command line that others may read becomes the player's alone, and
// the start says so.
TEST_F(LocalDataEndToEndTest, AGivenDataFolderOpenToOthersIsMadeOwnerOnly) {
    const auto folder = temp / "shared-data";
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    auto client = start("client", folder);
    EXPECT_TRUE(waitForScene(*client, 2)) << log("client");
    EXPECT_EQ(stop(*client), 0);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(count(log("client"), "the data folder " + folder.string() + " is now owner-only"), 1u)
        << log("client");
}

// A configuration host that takes the request and never answers: three tries, each cut short,
// and the sign-in scene follows within a few seconds of the first.
TEST_F(LocalDataEndToEndTest, AConfigurationHostThatNeverAnswersHoldsTheSignInBackOnlyBriefly) {
    serveConfiguration({200, "", {}, 0, 0, true});
    auto client = start("client", temp / "data");
    for (int i = 0; i < 2000 && configurationFetches() == 0; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(configurationFetches(), 1) << log("client");
    EXPECT_TRUE(waitForScene(*client, 2, 10s)) << log("client");
    EXPECT_EQ(configurationFetches(), 3) << log("client");
}

// SIGTERM and SIGINT end the client as a closed window does: a clean exit, the shutdown in
// order, and the prefs on disk with their journal folded in.
TEST_F(LocalDataEndToEndTest, StopSignalsShutDownCleanlyWithThePrefsFlushed) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string name = "client" + std::to_string(signal);
        const auto folder = temp / ("data" + std::to_string(signal));
        auto client = start(name, folder);
        ASSERT_TRUE(waitForScene(*client, 2)) << log(name);
        EXPECT_EQ(stop(*client, signal), 0) << log(name);
        const std::string text = log(name);
        const auto shutting =
            text.find(signal == SIGINT ? "SIGINT; shutting down" : "SIGTERM; shutting down");
        ASSERT_NE(shutting, std::string::npos) << text;
        EXPECT_NE(text.find("cardclient: stopped", shutting), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-wal")) << name;
        auto prefs = engine::Prefs::open(folder / "prefs.db");
        ASSERT_TRUE(prefs.ok()) << prefs.error();
        EXPECT_EQ((*prefs)->getInt("ZAPR_FIRSTLAUNCH"), 1) << name;
    }
}

// A harness that sends commands with large answers and stops reading them: the frame loop goes on
// (it answers far more than the pipe holds, then drops answers and says so) and stops on request;
// once the harness reads again, the answers kept arrive and new commands are answered.
TEST_F(LocalDataEndToEndTest, AHarnessThatStopsReadingDoesNotHoldTheFrameLoop) {
    auto client = start("client", temp / "data");
    ASSERT_TRUE(waitForScene(*client, 1)) << log("client");
    std::string command = R"({"action":4,"list":[)";
    for (int i = 0; i < 20000; ++i)
        command += std::string(i ? "," : "") + R"({"path":"Nowhere"})";
    command += "]}";
    for (int i = 0; i < 40; ++i)
        client->send(command);
    bool dropping = false;
    for (int i = 0; i < 2000 && !dropping; ++i) {
        dropping = log("client").find("the harness is not reading its answers") != std::string::npos;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(dropping) << log("client");
    // Reading again: the answers kept come whole, then the answer to a new command.
    client->send("currentSceneIndex");
    int kept = 0;
    std::optional<std::string> next;
    while ((next = client->answer(10s)) && next->rfind("[\"False\"", 0) == 0)
        ++kept;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 40);
    ASSERT_TRUE(next) << log("client");
    EXPECT_TRUE(*next == "1" || *next == "2") << *next;
    EXPECT_EQ(stop(*client), 0) << log("client");
}

// No log line keeps a secret: the user-id request the server saw carries the session id and the
// device id, and no line of the client's log does, neither in a sentence, nor in a payload, nor
// in a tracking address.
TEST_F(LocalDataEndToEndTest, LogLinesCarryNeitherSecretsNorTheSessionOrDeviceId) {
    testsupport::FakeGameServer server;
    const std::string launch = "cardclient://open?server=127.0.0.1&port=" + std::to_string(server.port()) +
                               "&webCollectorURL=" + http.url("/wc") + "&automation=0&JSONFileName=none";
    auto client = start("client", temp / "data", {"--testing-device", "--launch-url", launch});
    ASSERT_TRUE(waitForScene(*client, 2)) << log("client");
    client->send(R"({"action":0,"path":"SigninScene/UI/GuestLoginBtn"})");
    const auto request = server.expectFrame(CommonMessage::GetUserIDRequest::CLASS_ID, 20s);
    ASSERT_TRUE(request) << log("client");
    const std::string body = request->message();
    std::vector<std::string> ids;
    for (const char* field : {"sessionId", "deviceId"}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(body, m, std::regex(std::string("\"") + field + R"(":"([^"]+)\")")))
            << body;
        ASSERT_GE(m[1].length(), 8) << field;
        ids.push_back(m[1]);
    }
    for (int i = 0; i < 2000 && log("client").find("Sending GetUserIDRequest") == std::string::npos; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(stop(*client), 0);

    const std::string all = log("client");
    for (const std::string& id : ids)
        EXPECT_EQ(all.find(id), std::string::npos) << id << " in\n" << all;
    // The lines that used to carry them are still there, masked.
    for (const char* line : {R"("sessionId":"***")", "sessionId = ***", "deviceID = ***", "sid=***"})
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
}

}  // namespace
