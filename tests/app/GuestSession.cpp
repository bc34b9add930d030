/*
 * Plays the server's side of a guest login for a client process that the tests start. A launch
 * points the client at a loopback game server and a local HTTP server through its command line,
 * and gives each run its own log. The login helpers then take turns with the client: they wait for
 * the request a step brings, answer it, and wait for the next, so they have to run in protocol
 * order. The polling helpers watch the client by repeated questions or by its log until a state
 * shows or the tries run out. The remaining functions build messages with fixed values for the
 * tests to send.
 */
#include "tests/app/GuestSession.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

#include "engine/BuildBundles.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"

namespace testsupport {

// Searches the raw text rather than parsing it, so the first match at any depth counts and the key
// goes into the pattern as regex. An empty string value and an absent key both give "".
std::string member(const std::string& json, const std::string& key) {
    std::smatch m;
    if (std::regex_search(json, m, std::regex("\"" + key + "\":\"([^\"]*)\"")))
        return m[1];
    // Reached only when no quoted value matched: "playerID":77 gives "77", the same text as
    // "playerID":"77".
    if (std::regex_search(json, m, std::regex("\"" + key + "\":(-?[0-9]+)")))
        return m[1];
    return {};
}

// Both paths get the same body, so the result does not depend on which one the client fetches.
void GuestSession::serveConfiguration(const std::string& body) {
    for (const char* path : {kConfigPath, kStagingConfigPath})
        http.route(path, {200, body, {}, 0, 0, false});
}

void GuestSession::serveRemoteBundle(const std::string& name) {
    std::ifstream in(std::filesystem::path(engine::build::kRemoteBundleFolder) / name, std::ios::binary);
    // A bundle that can't be opened reads as empty, which the check below turns into a test
    // failure.
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_FALSE(bytes.empty()) << name << " is not packed";
    http.route("/AssetBundles/v4/Android/" + name, {200, bytes, {}, 0, 0, false});
}

std::vector<std::string> GuestSession::arguments(int port, const std::vector<std::string>& extra) const {
    const std::string launch =
        "cardclient://open?server=127.0.0.1&port=" + std::to_string(port ? port : server.port()) +
        "&inviteURL=" + http.url("/invite") + "&webCollectorURL=" + http.url("/wc") +
        "&automation=0&JSONFileName=none&atmtnrepeatCnt=0";
    // The data folder is the same for every launch in one test, so a second client starts with
    // what the first one stored there.
    std::vector<std::string> all = {"--headless", "--automation",           "--testing-device",
                                    "--data-dir", (data / "data").string(), "--launch-url",
                                    launch,       "--asset-host",           http.url("")};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

std::unique_ptr<ClientProcess> GuestSession::launch(const std::vector<std::string>& args) {
    // The counter rises before the name is made: the first run writes client1.log, the second
    // client2.log.
    auto client = std::make_unique<ClientProcess>(args, data / ("client" + std::to_string(++runs) + ".log"));
    EXPECT_TRUE(client->started());
    return client;
}

// Reads the latest run's log afresh on each call; an earlier client's log is out of reach once
// another is launched.
std::string GuestSession::log() const {
    std::ifstream in(data / ("client" + std::to_string(runs) + ".log"));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool GuestSession::waitForScene(ClientProcess& client, int scene) {
    for (int i = 0; i < 500; ++i) {
        if (client.ask("currentSceneIndex") == std::to_string(scene))
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

bool GuestSession::waitForVisible(ClientProcess& client, const std::string& path, bool visible) {
    const std::string command = R"({"action":2,"path":")" + path + R"("})";
    for (int i = 0; i < 2000; ++i) {
        if (client.ask(command) == (visible ? "True" : "False"))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool GuestSession::waitForSound(ClientProcess& client, const std::string& clip) {
    for (int i = 0; i < 500; ++i) {
        // The space before and the quote after make the clip a whole last word: "win" does not
        // match an entry ending in "bigwin".
        if (client.ask("test:audio").find(" " + clip + "\"") != std::string::npos)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

bool GuestSession::waitForLog(const std::string& text) const {
    for (int i = 0; i < 500; ++i) {
        if (log().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void GuestSession::answer(const CommonLibrary::AbstractMessage& message) {
    server.sendMessage(message.classID, 0, CommonLibrary::JavaWrapper::write(message));
}

// Returns a value, so it can't use ASSERT: a request that never comes fails the test, yet the
// caller goes on with "".
std::string GuestSession::expectUserIdRequest() {
    auto frame = server.expectFrame(CommonMessage::GetUserIDRequest::CLASS_ID, 10s);
    EXPECT_TRUE(frame) << log();
    return frame ? frame->message() : std::string();
}

CommonMessage::UserIDResponse GuestSession::userId(std::int64_t player, const std::string& name) {
    CommonMessage::UserIDResponse user;
    user.playerID = player;
    user.name = name;
    user.bonusInfo.emplace();
    return user;
}

// Needs the user-id request to have arrived already. A failed ASSERT leaves only this function, so
// callers notice it through their own next wait.
void GuestSession::finishLogin(const std::function<void()>& beforeLobby) {
    answer(userId());
    ASSERT_TRUE(server.expectFrame(CommonMessage::HandShake::CLASS_ID, 10s)) << log();
    answer(CommonMessage::HandShakeResponse{});
    auto lobbyRequest = server.expectFrame(CommonMessage::XJMainLobbyRequest::CLASS_ID, 10s);
    ASSERT_TRUE(lobbyRequest) << log();
    // 77 is the default player of userId(), so this shows that the client took over the id it was
    // just given.
    EXPECT_EQ(member(lobbyRequest->message(), "playerID"), "77");
    if (beforeLobby)
        beforeLobby();
    CommonMessage::XJMainLobbyResponse lobby;
    // Makes the list present but empty, which differs from leaving it unset.
    lobby.mainLobbyItemList.emplace();
    answer(lobby);
}

std::string GuestSession::signInAsGuest(ClientProcess& client) {
    EXPECT_TRUE(waitForScene(client, 2)) << log();
    client.send(kGuestButton);
    const std::string request = expectUserIdRequest();
    finishLogin();
    EXPECT_TRUE(waitForScene(client, 3)) << log();
    return request;
}

void GuestSession::answerFirstLobbyVisit() {
    CommonMessage::ABFeatures features;
    features.defaultOption = 5;
    features.exchangeRate = 100;
    answer(features);
    CommonMessage::AccountDetailResponse account;
    account.chipsStck = 5000;
    account.forceToken = 7;
    answer(account);
}

CommonMessage::NLBootResponse GuestSession::variationStakes() {
    CommonMessage::NLBootResponse stakes;
    stakes.gameId = 1;
    stakes.variation = true;
    stakes.getAllTemplate.emplace();
    // Gives template 101 an ante of 1010 with the fixed limit, and 102 an ante of 1020 without it.
    for (const auto& [id, fixed] : {std::pair{101, 1}, std::pair{102, 0}}) {
        CommonMessage::TemplateDetailResponse t;
        t.templateID = id;
        t.ante = id * 10;
        t.fixedLimit = fixed;
        t.variationList.emplace();
        stakes.getAllTemplate->push_back(t);
    }
    // Only 101 is listed, which is what leaves 102 locked.
    stakes.eligibleTemplateId = std::vector<int32_t>{101};
    stakes.ImageList.emplace();
    stakes.sdStreakDet.emplace();
    return stakes;
}

CommonMessage::TargetDealConfigResponse GuestSession::targetDeal(int64_t chips) {
    CommonMessage::TargetDealConfigResponse deal;
    deal.dealId = 31;
    deal.header = "hdr";
    deal.message = "top";
    deal.chips = chips;
    deal.price = 499;
    deal.badgeMessage = "20%";
    deal.prodId = 6;
    deal.dealExpiryTime = 600'000;
    deal.specialImage = "na";
    return deal;
}

CommonMessage::XJMainLobbyResponse GuestSession::mainLobby(std::vector<int32_t> items) {
    CommonMessage::XJMainLobbyResponse lobby;
    lobby.mainLobbyItemList = std::move(items);
    lobby.tokens = 4200;
    // Far off: no daily claim on the way in.
    lobby.lastbonustime = 86400000;
    return lobby;
}

// Walks the same steps as finishLogin, but answers with the given tiles where that one sends an
// empty list.
void GuestSession::signInWithTiles(ClientProcess& client, std::vector<int32_t> items,
                                   const std::function<void()>& beforeLobby, bool megaBonusEnabled,
                                   int endScene) {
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
    ASSERT_TRUE(waitForScene(client, endScene)) << log();
}

std::string GuestSession::dropAndReconnect(ClientProcess& client) {
    // Counted before the drop, so that a quick reconnect can't be missed: with 1 connection so
    // far, the wait is for 2.
    const int before = server.connectionCount();
    server.dropConnection();
    EXPECT_TRUE(waitForVisible(client, kReconnecting, true)) << log();
    EXPECT_TRUE(server.waitForConnections(before + 1, 10s)) << log();
    // The new request is left unanswered; the caller completes the login, for instance with
    // finishLogin.
    return expectUserIdRequest();
}

}  // namespace testsupport
