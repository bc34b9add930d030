// The connection under a hostile or broken server, end to end: cardclient --headless against the
// fake game server, one table of fault cases on one signed-in client, then the redial back-off
// and the connect time-out on their own clients, and a soak of random disconnects.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/app/GuestSession.h"
#include "tests/support/LoopbackPort.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
using Clock = std::chrono::steady_clock;
using testsupport::ClientProcess;
using testsupport::kGuestButton;
using testsupport::kReconnecting;
using testsupport::member;

// A class no lobby knows: the main lobby logs it and moves on.
constexpr std::int32_t kFiller = 0x600050;
constexpr std::int32_t kMarker = 0x600051;
// The automation hook's record of the main-lobby response: the login's last answer was handled.
const std::string kLobbyResponse = std::to_string(CM::XJMainLobbyResponse::CLASS_ID);
constexpr double kLoginTimeoutSeconds = 2;
// Under the address sanitizer freed memory waits in its quarantine: resident sizes say nothing.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMemoryMeasurable = false;
#else
constexpr bool kMemoryMeasurable = true;
#endif

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

struct FaultCase {
    const char* name;
    // Runs with the client signed in on the main lobby and leaves it there, logged in again.
    std::function<void(ClientProcess&)> run;
};

class ConnectionFaultsTest : public testsupport::GuestSession {
  protected:
    // The server closes (or resets) the connection half-way through a frame: reconnected within 2 s.
    FaultCase midFrame(bool reset) {
        return {reset ? "the server resets mid-frame" : "the server closes mid-frame",
                [this, reset](ClientProcess& c) {
                    const int n = server.connectionCount();
                    const auto closed = Clock::now();
                    server.closeMidFrame(
                        CommonLibrary::Frame(kFiller, 5, "", std::vector<std::uint8_t>(300, 'x')), reset);
                    ASSERT_TRUE(server.waitForConnections(n + 1, 10s));
                    const double seconds = secondsSince(closed);
                    EXPECT_LT(seconds, 2.0) << log();
                    ::testing::Test::RecordProperty(reset ? "rst_reconnect_ms" : "fin_reconnect_ms",
                                                    int(seconds * 1000));
                    relogin(c, n + 1);
                }};
    }

    // Forgets the main-lobby response recorded so far.
    static void forgetLobbyResponse(ClientProcess& client) { client.ask("@@#" + kLobbyResponse); }
    // Waits until the main-lobby response has been handled (10 s at most).
    static bool lobbyReached(ClientProcess& client) {
        for (int i = 0; i < 1000; ++i) {
            if (client.ask("@@" + kLobbyResponse) != "null")
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // The client is on connection `connection`: a full login there; seconds from the connection
    // to the handled main-lobby response.
    double relogin(ClientProcess& client, int connection) {
        EXPECT_TRUE(server.waitForConnections(connection, 10s)) << log();
        const auto connected = Clock::now();
        forgetLobbyResponse(client);
        const std::string request = expectUserIdRequest();
        EXPECT_EQ(member(request, "playerID"), "77") << "the new login started from its own records";
        finishLogin();
        EXPECT_TRUE(lobbyReached(client)) << log();
        return secondsSince(connected);
    }
    // Occurrences of a text in the client's log.
    std::size_t countInLog(const std::string& needle) const {
        const std::string all = log();
        std::size_t n = 0;
        for (std::size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
            ++n;
        return n;
    }
    // When each new line containing `needle` showed up in the log, until there are `count`.
    std::vector<Clock::time_point> watchLog(const std::string& needle, std::size_t count,
                                            std::chrono::seconds cap) {
        std::vector<Clock::time_point> seen;
        const auto deadline = Clock::now() + cap;
        while (seen.size() < count && Clock::now() < deadline) {
            const std::size_t n = countInLog(needle);
            while (seen.size() < n)
                seen.push_back(Clock::now());
            std::this_thread::sleep_for(10ms);
        }
        return seen;
    }
    std::vector<int> redialDelays() const {
        std::vector<int> delays;
        const std::string all = log();
        const std::regex re("redial in ([0-9]+) ms");
        for (std::sregex_iterator it(all.begin(), all.end(), re), end; it != end; ++it)
            delays.push_back(std::stoi((*it)[1]));
        return delays;
    }
};

TEST_F(ConnectionFaultsTest, EachFaultEndsBackInTheLobby) {
    auto client = start(0, {"--login-timeout", std::to_string(kLoginTimeoutSeconds)});
    signInAsGuest(*client);

    const std::vector<FaultCase> cases = {
        {"a flood of large frames: memory stays bounded and every frame is handled",
         [this](ClientProcess& c) {
             // 200 frames of 512 KiB inflated (100 MiB, small on the wire). The queue holds at
             // most 8 MiB of payload before the client stops reading.
             constexpr int kFrames = 200;
             constexpr long kBoundKiB = 48 * 1024;
             const std::string pad(512 * 1024, 'x');
             const long before = c.residentKiB();
             const int connections = server.connectionCount();
             std::atomic<bool> sending{true};
             std::thread flood([&] {
                 for (int i = 0; i < kFrames; ++i)
                     server.sendMessage(kFiller, i,
                                        "{\"seq\":" + std::to_string(i) + ",\"pad\":\"" + pad + "\"}");
                 server.sendMessage(kMarker, 1, "{\"last\":" + std::to_string(kFrames) + "}");
                 sending = false;
             });
             long peak = before;
             bool handled = false;
             for (int i = 0; i < 3000 && !handled; ++i) {
                 peak = std::max(peak, c.residentKiB());
                 handled = !sending && c.ask("@@" + std::to_string(kMarker)) != "null";
                 std::this_thread::sleep_for(5ms);
             }
             flood.join();
             ASSERT_TRUE(handled) << "the flood's last frame was never handled";
             if (kMemoryMeasurable) {
                 EXPECT_LT(peak - before, kBoundKiB)
                     << "resident memory grew by " << (peak - before) << " KiB";
             }
             EXPECT_EQ(countInLog("Unprocessed Message in Main Lobby : " + std::to_string(kFiller)),
                       std::size_t(kFrames));
             EXPECT_EQ(server.connectionCount(), connections) << "a flooded connection is not lost";
             ::testing::Test::RecordProperty("flood_rss_growth_kib", int(peak - before));
         }},
        {"a stale user-id answer on a dying login: the new login hears only its own connection",
         [this](ClientProcess& c) {
             const int n = server.connectionCount();
             dropAndReconnect(c);
             // Filler ahead of an answer for another player, then the connection ends.
             for (int i = 0; i < 300; ++i)
                 server.sendMessage(kFiller, i, "{}");
             answer(userId(666, "Other"));
             server.dropConnection();
             const double seconds = relogin(c, n + 2);
             EXPECT_LT(seconds, 2.0);
             ::testing::Test::RecordProperty("stale_login_to_lobby_ms", int(seconds * 1000));
         }},
        {"a burst left on a dying connection in the lobby does not hold the new login back",
         [this](ClientProcess& c) {
             const int n = server.connectionCount();
             for (int i = 0; i < 10000; ++i)
                 server.sendMessage(kFiller, i, "{}");
             const auto sent = Clock::now();
             server.dropConnection();
             ASSERT_TRUE(server.waitForConnections(n + 1, 10s));
             EXPECT_LT(secondsSince(sent), 2.5) << "the close is seen behind the burst";
             const double seconds = relogin(c, n + 1);
             EXPECT_LT(seconds, 2.0);
             ::testing::Test::RecordProperty("burst_login_to_lobby_ms", int(seconds * 1000));
         }},
        midFrame(false),
        midFrame(true),
        {"a login never answered times out and is tried again",
         [this](ClientProcess& c) {
             const int n = server.connectionCount();
             dropAndReconnect(c);
             const auto asked = Clock::now();
             // Heartbeats are answered; the login is not.
             ASSERT_TRUE(waitForVisible(c, kReconnecting, true)) << log();
             ASSERT_TRUE(server.waitForConnections(n + 2, 10s));
             const double seconds = secondsSince(asked);
             EXPECT_GE(seconds, kLoginTimeoutSeconds - 0.2);
             // The time-out, then the second redial delay (at most 2 s), with room for the frames.
             EXPECT_LT(seconds, kLoginTimeoutSeconds + 2.0 + 1.0);
             ::testing::Test::RecordProperty("login_timeout_retry_ms", int(seconds * 1000));
             relogin(c, n + 2);
         }},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault.name);
        fault.run(*client);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(client->ask("currentSceneIndex"), "3");
    }
}

// The same account signed in elsewhere, told on a connection that died before the order was
// handled: the order is carried out when the next connection starts, and no login follows it, so
// two devices do not keep logging each other out.
TEST_F(ConnectionFaultsTest, AStaleMultipleLoginOrderIsCarriedOutInsteadOfTheNewLogin) {
    auto client = start();
    signInAsGuest(*client);
    const int n = server.connectionCount();
    server.dropConnection();
    ASSERT_TRUE(server.waitForConnections(n + 1, 10s));
    expectUserIdRequest();
    for (int i = 0; i < 300; ++i)
        server.sendMessage(kFiller, i, "{}");
    server.sendMessage(0x100006, 0, "{}");  // DisconnectPlayer
    server.dropConnection();
    ASSERT_TRUE(server.waitForConnections(n + 2, 10s)) << log();
    EXPECT_TRUE(waitForScene(*client, 2)) << log();
    EXPECT_TRUE(waitForVisible(*client, "SigninScene/UI/MultipleLogin", true)) << log();
    EXPECT_TRUE(server.waitForClientClose()) << "the new connection is closed again";
    EXPECT_FALSE(server.expectFrame(CM::GetUserIDRequest::CLASS_ID, 500ms)) << "no login on it";
}

TEST_F(ConnectionFaultsTest, ARefusedServerIsRedialledWithGrowingDelaysAndTryAgainDialsAtOnce) {
    testsupport::LoopbackPort refused;
    auto client = start(refused.port());
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(kGuestButton);
    const auto failures = watchLog("Connection Failed", 4, 20s);
    ASSERT_EQ(failures.size(), 4u) << log();
    const auto delays = redialDelays();
    ASSERT_GE(delays.size(), 3u) << log();
    EXPECT_EQ(delays[0], 1000);
    EXPECT_GE(delays[1], 1500);
    EXPECT_LE(delays[1], 2000);
    EXPECT_GE(delays[2], 3000);
    EXPECT_LE(delays[2], 4000);
    for (std::size_t i = 1; i < 4; ++i) {
        const double gap = std::chrono::duration<double>(failures[i] - failures[i - 1]).count();
        EXPECT_GE(gap, delays[i - 1] / 1000.0 - 0.1) << "attempt " << i;
        EXPECT_LT(gap, delays[i - 1] / 1000.0 + 1.0) << "attempt " << i;
    }

    // The player gives up, then tries again: one attempt at once, and the delays start afresh.
    const std::string popup = "PopupCanvas/Layer3/DisconnectionPopup/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, popup + "CancelButton", true)) << log();
    client->send(R"({"action":0,"path":")" + popup + R"(CancelButton"})");
    ASSERT_TRUE(waitForVisible(*client, popup + "RetryButton", true)) << log();
    const std::size_t before = countInLog("Connection Failed");
    const std::size_t delaysBefore = redialDelays().size();
    client->send(R"({"action":0,"path":")" + popup + R"(RetryButton"})");
    const auto retried = watchLog("Connection Failed", before + 1, 5s);
    ASSERT_EQ(retried.size(), before + 1) << log();
    for (int i = 0; i < 200 && redialDelays().size() <= delaysBefore; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_GT(redialDelays().size(), delaysBefore);
    EXPECT_EQ(redialDelays()[delaysBefore], 1000);
}

TEST_F(ConnectionFaultsTest, AConnectThatNeverCompletesTimesOut) {
    testsupport::LoopbackPort silent(testsupport::LoopbackPort::Kind::Silent);
    auto client = start(silent.port(), {"--connect-timeout", "1"});
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(kGuestButton);
    const auto pressed = Clock::now();
    const auto timedOut = watchLog("Connection Error in connectSocket() : no connection within 1 s", 2, 10s);
    ASSERT_EQ(timedOut.size(), 2u) << log();
    const double first = std::chrono::duration<double>(timedOut[0] - pressed).count();
    EXPECT_GE(first, 0.9);
    EXPECT_LT(first, 2.5);
    EXPECT_EQ(redialDelays().front(), 1000);
}

// 50 disconnects at random moments, closes and resets: in the lobby, or while the login after
// a disconnect waits for its user-id, handshake or main-lobby answer. Every login starts from the
// beginning, one cut short is followed by a full one, and resident memory stays flat.
TEST_F(ConnectionFaultsTest, FiftyRandomDisconnectsInTheLobbyAndDuringEachLoginStep) {
    constexpr int kDisconnects = 50;
    enum Phase { Lobby, UserId, HandShake, MainLobby };
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", int(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    auto client = start(0, {"--redial-delay", "0.05"});
    signInAsGuest(*client);
    std::vector<long> resident;
    int counts[4] = {0, 0, 0, 0};
    int connection = server.connectionCount();
    auto disconnect = [&] {
        if (random() % 2)
            server.resetConnection();
        else
            server.dropConnection();
        ++connection;
        ASSERT_TRUE(server.waitForConnections(connection, 10s)) << log();
    };
    // Each pass: one disconnect at a random moment, then the login on the new connection runs
    // up to the moment of the next one, or all the way when the next one is in the lobby.
    Phase next = Lobby;
    for (int i = 0; i < kDisconnects; ++i) {
        SCOPED_TRACE("disconnect " + std::to_string(i));
        ++counts[next];
        disconnect();
        if (HasFatalFailure())
            return;
        // A login cut short is followed by a full one, so the redial back-off never builds up.
        next = i + 1 == kDisconnects || next != Lobby ? Lobby : Phase(random() % 4);
        forgetLobbyResponse(*client);
        const std::string request = expectUserIdRequest();
        ASSERT_EQ(member(request, "playerID"), "77") << log();
        if (next == UserId)
            continue;
        answer(userId());
        ASSERT_TRUE(server.expectFrame(CM::HandShake::CLASS_ID, 10s)) << log();
        if (next == HandShake)
            continue;
        answer(CM::HandShakeResponse{});
        ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
        if (next == MainLobby)
            continue;
        CM::XJMainLobbyResponse lobby;
        lobby.mainLobbyItemList.emplace();
        answer(lobby);
        ASSERT_TRUE(lobbyReached(*client)) << log();
        resident.push_back(client->residentKiB());
    }
    EXPECT_EQ(client->ask("currentSceneIndex"), "3");
    ASSERT_GE(resident.size(), 6u);
    // Flat: the last logins use no more than the early ones, give or take allocator slack.
    const long early = *std::max_element(resident.begin(), resident.begin() + 3);
    const long late = *std::max_element(resident.end() - 3, resident.end());
    if (kMemoryMeasurable) {
        EXPECT_LT(late - early, 8 * 1024)
            << "resident memory grew from " << early << " to " << late << " KiB";
    }
    RecordProperty("lobby", counts[Lobby]);
    RecordProperty("userid", counts[UserId]);
    RecordProperty("handshake", counts[HandShake]);
    RecordProperty("mainlobby", counts[MainLobby]);
    RecordProperty("rss_early_kib", int(early));
    RecordProperty("rss_late_kib", int(late));
}

}  // namespace
