// The QA automation hook end to end: cardclient --headless --automation reads commands from its
// standard input, one a line, and writes each answer on a line of its own to standard output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "tests/app/ClientProcess.h"
#include "tests/engine/TempDir.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ClientProcess;

std::vector<std::string> clientArguments(const TempDir& data, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--data-dir", (data / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Asks for the scene index until the splash (1) is up; every answer is a scene index.
bool waitForScene(ClientProcess& client, const std::string& index) {
    for (int i = 0; i < 200; ++i) {
        const std::string answer = client.ask("currentSceneIndex");
        EXPECT_FALSE(answer.empty());
        EXPECT_EQ(answer.find_first_not_of("-0123456789"), std::string::npos) << answer;
        if (answer == index)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(AutomationEndToEndTest, AnswersTheSceneIndexAndReadsTheScene) {
    TempDir data;
    ClientProcess client(clientArguments(data, {"--automation", "--exit-after", "60"}), data / "stderr.txt");
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(waitForScene(client, "1")) << "the splash never came up";

    // Malformed commands get no answer: the next answer is the next good command's.
    client.send("@@#not-a-number");
    client.send("{\"action\":");
    EXPECT_EQ(client.ask("currentSceneIndex"), "1");

    // A label and an inactive target (the busy cursor's text while the cursor is off).
    const std::string list = R"({"action":4,"list":[{"path":"Splash/Panel/LoadingContainer/Loading"},)"
                             R"({"path":"PopupCanvas/BusyCursor/BusyText"}]})";
    std::string answer;
    for (int i = 0; i < 200 && answer != R"(["Loading","False"])"; ++i) {
        answer = client.ask(list);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(answer, R"(["Loading","False"])");
    EXPECT_EQ(client.ask(R"({"action":2,"path":"PopupCanvas/BusyCursor/BusyText"})"), "False");
    EXPECT_EQ(client.ask(R"({"action":2,"path":"Splash/Panel"})"), "True");

    // Nothing stored for an identifier never received.
    EXPECT_EQ(client.ask("@@#2097154"), "null");
}

TEST(AutomationEndToEndTest, TakenMessagesAnswerTheirJsonThenNull) {
    TempDir data;
    testsupport::FakeGameServer server;
    HttpTestServer http;  // the custom-message configuration the login waits for
    for (const char* path : {"/custom_msg_config/json/qz_gp_custom_msg_config.json",
                             "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json"})
        http.route(path, {200, R"({"show_custom_msg":"false"})", {}, 0, 0, false});
    const std::string launch = "cardclient://open?server=127.0.0.1&port=" + std::to_string(server.port());
    ClientProcess client(clientArguments(data, {"--automation", "--testing-device", "--launch-url", launch,
                                                "--asset-host", http.url(""), "--exit-after", "60"}),
                         data / "stderr.txt");
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(waitForScene(client, "1"));
    // The launch URL and the testing-device flag came through the platform's callbacks in time
    // for the server set-up.
    std::string log;
    for (int i = 0; i < 200 && log.find("initializeGame done: server 127.0.0.1") == std::string::npos; ++i) {
        std::this_thread::sleep_for(20ms);
        std::ifstream in(data / "stderr.txt");
        log.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(log.find("initializeGame done: server 127.0.0.1"), std::string::npos) << log;

    // A guest signs in from the sign-in scene, pressed through the hook; the client connects.
    ASSERT_TRUE(waitForScene(client, "2"));
    client.send(R"({"action":0,"path":"SigninScene/UI/GuestLoginBtn"})");
    ASSERT_TRUE(server.waitForConnections(1, 15s));
    ASSERT_TRUE(server.expectFrame(CommonMessage::GetUserIDRequest::CLASS_ID, 10s));
    // A message the client has no use for here: the bank keeps its text all the same.
    const std::string json = R"({"classID":2097301,"receiverID":0,"playerID":0})";
    ASSERT_TRUE(server.sendMessage(0x200095, 0, json));
    std::string stored = "null";
    for (int i = 0; i < 200 && stored == "null"; ++i) {
        stored = client.ask("@@2097301");
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(stored, json);
    EXPECT_EQ(client.ask("@@#2097301"), json);
    EXPECT_EQ(client.ask("@@#2097301"), "null");
    EXPECT_EQ(client.ask("@@2097301"), "null");
}

TEST(AutomationEndToEndTest, WithoutTheFlagNothingIsReadOrAnswered) {
    TempDir data;
    ClientProcess client(clientArguments(data, {"--exit-after", "3"}), data / "stderr.txt");
    ASSERT_TRUE(client.started());
    client.send("currentSceneIndex");
    client.send(R"({"action":2,"path":"Splash/Panel"})");
    client.closeInput();
    EXPECT_EQ(client.answer(6s), std::nullopt);
    EXPECT_EQ(client.wait(), 0);
}

}  // namespace
