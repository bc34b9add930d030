#pragma once

// A guest session end to end: cardclient --headless --automation against the fake game server
// on loopback and a local HTTP server (the custom-message configuration, the web collector),
// with the steps of a login the tests share.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/BuildBundles.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage.h"
#include "tests/app/ClientProcess.h"
#include "tests/engine/TempDir.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"

namespace testsupport {

using namespace std::chrono_literals;

inline constexpr const char* kConfigPath = "/custom_msg_config/json/qz_gp_custom_msg_config.json";
inline constexpr const char* kStagingConfigPath =
    "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json";
inline constexpr const char* kGuestButton = R"({"action":0,"path":"SigninScene/UI/GuestLoginBtn"})";
inline constexpr const char* kReconnecting =
    "PopupCanvas/Layer3/DisconnectionPopup/PopupPrefab/PopupView/ReconnectingHeader";

// A text member of a message's JSON, "" when absent.
inline std::string member(const std::string& json, const std::string& key) {
    std::smatch m;
    if (std::regex_search(json, m, std::regex("\"" + key + "\":\"([^\"]*)\"")))
        return m[1];
    if (std::regex_search(json, m, std::regex("\"" + key + "\":(-?[0-9]+)")))
        return m[1];
    return {};
}

class GuestSession : public ::testing::Test {
  protected:
    void SetUp() override { serveConfiguration(R"({"show_custom_msg":"false"})"); }

    void serveConfiguration(const std::string& body) {
        for (const char* path : {kConfigPath, kStagingConfigPath})
            http.route(path, {200, body, {}, 0, 0, false});
    }
    // Serves a bundle this build packed for the asset server, as the asset server would.
    void serveRemoteBundle(const std::string& name) {
        std::ifstream in(std::filesystem::path(engine::build::kRemoteBundleFolder) / name, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(bytes.empty()) << name << " is not packed";
        http.route("/AssetBundles/v4/Android/" + name, {200, bytes, {}, 0, 0, false});
    }
    int configurationFetches() const { return http.hits(kConfigPath) + http.hits(kStagingConfigPath); }

    // The command line; `port` 0 is the fake game server's, `extra` options go last.
    std::vector<std::string> arguments(int port = 0, const std::vector<std::string>& extra = {}) const {
        const std::string launch =
            "cardclient://open?server=127.0.0.1&port=" + std::to_string(port ? port : server.port()) +
            "&inviteURL=" + http.url("/invite") + "&webCollectorURL=" + http.url("/wc") +
            "&automation=0&JSONFileName=none&atmtnrepeatCnt=0";
        std::vector<std::string> all = {"--headless", "--automation",           "--testing-device",
                                        "--data-dir", (data / "data").string(), "--launch-url",
                                        launch,       "--asset-host",           http.url("")};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
    std::unique_ptr<ClientProcess> start(int port = 0, const std::vector<std::string>& extra = {}) {
        return launch(arguments(port, extra));
    }
    // The client in a window on SDL's offscreen driver (no display needed), for what only a
    // window shows: its pictures and the frames it presents.
    std::unique_ptr<ClientProcess> startInWindow(int port = 0, const std::vector<std::string>& extra = {}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> args = arguments(port, extra);
        args.erase(args.begin());  // the window, not --headless
        return launch(args);
    }
    std::unique_ptr<ClientProcess> launch(const std::vector<std::string>& args) {
        auto client =
            std::make_unique<ClientProcess>(args, data / ("client" + std::to_string(++runs) + ".log"));
        EXPECT_TRUE(client->started());
        return client;
    }
    std::string log() const {
        std::ifstream in(data / ("client" + std::to_string(runs) + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Asks for the scene index until it is the one wanted (about 10 s at most).
    static bool waitForScene(ClientProcess& client, int scene) {
        for (int i = 0; i < 500; ++i) {
            if (client.ask("currentSceneIndex") == std::to_string(scene))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Asks whether the object is shown until it is as wanted (about 20 s at most).
    static bool waitForVisible(ClientProcess& client, const std::string& path, bool visible) {
        const std::string command = R"({"action":2,"path":")" + path + R"("})";
        for (int i = 0; i < 2000; ++i) {
            if (client.ask(command) == (visible ? "True" : "False"))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Waits until the audio backend was asked for the clip (about 10 s at most).
    static bool waitForSound(ClientProcess& client, const std::string& clip) {
        for (int i = 0; i < 500; ++i) {
            if (client.ask("test:audio").find(" " + clip + "\"") != std::string::npos)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Waits until the log holds the text (about 10 s at most).
    bool waitForLog(const std::string& text) const {
        for (int i = 0; i < 500; ++i) {
            if (log().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // The automation's press of a button, and its reading of a label.
    static std::string pressCommand(const std::string& path) {
        return R"({"action":0,"path":")" + path + R"("})";
    }
    static std::string labelOf(ClientProcess& client, const std::string& path) {
        return client.ask(R"({"action":1,"path":")" + path + R"("})");
    }

    void answer(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 0, CommonLibrary::JavaWrapper::write(message));
    }
    // The user-id request's text, after answering nothing yet.
    std::string expectUserIdRequest() {
        auto frame = server.expectFrame(CommonMessage::GetUserIDRequest::CLASS_ID, 10s);
        EXPECT_TRUE(frame) << log();
        return frame ? frame->message() : std::string();
    }
    // The answer to a user-id request: player 77 unless told otherwise.
    static CommonMessage::UserIDResponse userId(std::int64_t player = 77, const std::string& name = "Guest") {
        CommonMessage::UserIDResponse user;
        user.playerID = player;
        user.name = name;
        user.bonusInfo.emplace();
        return user;
    }
    // Answers the user-id request that came, then the handshake and the main-lobby request;
    // `beforeLobby` sends what is to arrive before the main-lobby response.
    void finishLogin(const std::function<void()>& beforeLobby = {}) {
        answer(userId());
        ASSERT_TRUE(server.expectFrame(CommonMessage::HandShake::CLASS_ID, 10s)) << log();
        answer(CommonMessage::HandShakeResponse{});
        auto lobbyRequest = server.expectFrame(CommonMessage::XJMainLobbyRequest::CLASS_ID, 10s);
        ASSERT_TRUE(lobbyRequest) << log();
        EXPECT_EQ(member(lobbyRequest->message(), "playerID"), "77");
        if (beforeLobby)
            beforeLobby();
        CommonMessage::XJMainLobbyResponse lobby;
        lobby.mainLobbyItemList.emplace();
        answer(lobby);
    }
    // Signs in as a guest from the sign-in scene and ends on the main lobby.
    std::string signInAsGuest(ClientProcess& client) {
        EXPECT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        const std::string request = expectUserIdRequest();
        finishLogin();
        EXPECT_TRUE(waitForScene(client, 3)) << log();
        return request;
    }
    static CommonMessage::XJMainLobbyResponse mainLobby(std::vector<int32_t> items) {
        CommonMessage::XJMainLobbyResponse lobby;
        lobby.mainLobbyItemList = std::move(items);
        lobby.tokens = 4200;
        // Far off: no daily claim on the way in.
        lobby.lastbonustime = 86400000;
        return lobby;
    }
    // Signs in as a guest and answers the main-lobby request with these tiles (and whatever
    // `beforeLobby` sends first), the mega bonus switched on or off.
    void signInWithTiles(ClientProcess& client, std::vector<int32_t> items,
                         const std::function<void()>& beforeLobby = {}, bool megaBonusEnabled = false) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        answer(userId());
        ASSERT_TRUE(server.expectFrame(CommonMessage::HandShake::CLASS_ID, 10s)) << log();
        answer(CommonMessage::HandShakeResponse{});
        ASSERT_TRUE(server.expectFrame(CommonMessage::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
        if (beforeLobby)
            beforeLobby();
        auto lobby = mainLobby(std::move(items));
        lobby.megaBonusEnabled = megaBonusEnabled;
        answer(lobby);
        ASSERT_TRUE(waitForScene(client, 3)) << log();
    }
    // Drops the connection and waits for the client to come back with its next user-id request.
    std::string dropAndReconnect(ClientProcess& client) {
        const int before = server.connectionCount();
        server.dropConnection();
        EXPECT_TRUE(waitForVisible(client, kReconnecting, true)) << log();
        EXPECT_TRUE(server.waitForConnections(before + 1, 10s)) << log();
        return expectUserIdRequest();
    }

    TempDir data;
    HttpTestServer http;
    FakeGameServer server;
    int runs = 0;
};

}  // namespace testsupport
