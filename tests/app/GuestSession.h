#pragma once

// A guest session end to end: cardclient --headless --automation against the fake game server
// on loopback and a local HTTP server (the custom-message configuration, the web collector),
// with the steps of a login the tests share. Compiled once in the end-to-end support library.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/WindowShot.h"
#include "tests/engine/TempDir.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"

namespace CommonLibrary {
class AbstractMessage;
}

namespace testsupport {

using namespace std::chrono_literals;

inline constexpr const char* kConfigPath = "/custom_msg_config/json/qz_gp_custom_msg_config.json";
inline constexpr const char* kStagingConfigPath =
    "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json";
inline constexpr const char* kGuestButton = R"({"action":0,"path":"SigninScene/UI/GuestLoginBtn"})";
inline constexpr const char* kReconnecting =
    "PopupCanvas/Layer3/DisconnectionPopup/PopupPrefab/PopupView/ReconnectingHeader";

// A text member of a message's JSON, "" when absent.
std::string member(const std::string& json, const std::string& key);

class GuestSession : public ::testing::Test {
  protected:
    void SetUp() override { serveConfiguration(R"({"show_custom_msg":"false"})"); }

    void serveConfiguration(const std::string& body);
    // Serves a bundle this build packed for the asset server, as the asset server would.
    void serveRemoteBundle(const std::string& name);
    int configurationFetches() const { return http.hits(kConfigPath) + http.hits(kStagingConfigPath); }

    // The command line; `port` 0 is the fake game server's, `extra` options go last.
    std::vector<std::string> arguments(int port = 0, const std::vector<std::string>& extra = {}) const;
    std::unique_ptr<ClientProcess> start(int port = 0, const std::vector<std::string>& extra = {}) {
        return launch(arguments(port, extra));
    }
    // The client in a window on SDL's offscreen driver (no display needed) where this build has
    // the window backend, for what only a window shows: its pictures and the frames it presents;
    // headless otherwise. Inline: the test's own build says whether it has the window.
    std::unique_ptr<ClientProcess> startWindowed(int port = 0, const std::vector<std::string>& extra = {}) {
        return launch(windowArguments(arguments(port, extra)));
    }
    std::unique_ptr<ClientProcess> launch(const std::vector<std::string>& args);
    std::string log() const;

    // Asks for the scene index until it is the one wanted (about 10 s at most).
    static bool waitForScene(ClientProcess& client, int scene);
    // Asks whether the object is shown until it is as wanted (about 20 s at most).
    static bool waitForVisible(ClientProcess& client, const std::string& path, bool visible);
    // Waits until the audio backend was asked for the clip (about 10 s at most).
    static bool waitForSound(ClientProcess& client, const std::string& clip);

    // Waits until the log holds the text (about 10 s at most).
    bool waitForLog(const std::string& text) const;
    // The automation's press of a button, and its reading of a label.
    static std::string pressCommand(const std::string& path) {
        return R"({"action":0,"path":")" + path + R"("})";
    }
    static std::string labelOf(ClientProcess& client, const std::string& path) {
        return client.ask(R"({"action":1,"path":")" + path + R"("})");
    }

    void answer(const CommonLibrary::AbstractMessage& message);
    // The user-id request's text, after answering nothing yet.
    std::string expectUserIdRequest();
    // The answer to a user-id request: player 77 unless told otherwise.
    static CommonMessage::UserIDResponse userId(std::int64_t player = 77, const std::string& name = "Guest");
    // Answers the user-id request that came, then the handshake and the main-lobby request;
    // `beforeLobby` sends what is to arrive before the main-lobby response.
    void finishLogin(const std::function<void()>& beforeLobby = {});
    // Signs in as a guest from the sign-in scene and ends on the main lobby.
    std::string signInAsGuest(ClientProcess& client);
    // A new rummy challenge: 5 games of any boot, 1 played, within 3 hours for 25,000 chips.
    static CommonMessage::MegaBonusDetails newRummyChallenge() {
        CommonMessage::MegaBonusDetails details;
        details.gid = 2;
        details.targetedGCount = 5;
        details.currentGCount = 1;
        details.timeLeft = 3 * 3600000;
        details.bonusAmount = 25000;
        details.gameType = "Points Rummy";
        details.isNew = true;
        details.animationTimer = 3600000;
        return details;
    }
    static CommonMessage::XJMainLobbyResponse mainLobby(std::vector<int32_t> items);
    // The server's teen patti variation stakes: a fixed-limit 101 the player may take and a
    // no-limit 102 still locked.
    static CommonMessage::NLBootResponse variationStakes();
    // What a game lobby's first visit gets: the features with a coin-to-chip rate of 100 and the
    // account with 5,000 chips and 7 hammers, which open the conversion notice.
    void answerFirstLobbyVisit();
    // A deal of `chips` for product 6 at Rs.499, marked 20%, ten minutes left.
    static CommonMessage::TargetDealConfigResponse targetDeal(int64_t chips);
    // Signs in as a guest and answers the main-lobby request with these tiles (and whatever
    // `beforeLobby` sends first), the mega bonus switched on or off; then waits for the scene the
    // login ends on (the main lobby unless `beforeLobby` seats the player at a table).
    void signInWithTiles(ClientProcess& client, std::vector<int32_t> items,
                         const std::function<void()>& beforeLobby = {}, bool megaBonusEnabled = false,
                         int endScene = 3);
    // Drops the connection and waits for the client to come back with its next user-id request.
    std::string dropAndReconnect(ClientProcess& client);

    TempDir data;
    HttpTestServer http;
    FakeGameServer server;
    int runs = 0;
};

}  // namespace testsupport
