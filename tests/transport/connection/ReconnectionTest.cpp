// The dispatcher against the fake game server on loopback, with the heartbeat on a manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Clock.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackPort.h"
#include "tests/transport/connection/DispatcherFakes.h"
#include "tests/transport/connection/RecordingLog.h"
#include "transport/MessageHandler.h"

namespace CommonLibrary {
namespace {

using namespace testing;
using testsupport::FakeGameServer;
using State = SignalStrengthLogic::SignalStrengthStates;

struct LiveFixture : ::testing::Test {
    // The fake login never finishes: no back-off growth and no login time-out here, unless a
    // fixture asks for them.
    static MessageHandler::Options options() {
        MessageHandler::Options o;
        o.timerPollMillis = 1;
        o.redialCapSeconds = o.redialFirstSeconds;
        o.loginTimeoutSeconds = 1e9;
        return o;
    }
    explicit LiveFixture(MessageHandler::Options o = options())
        : handler{clock, log, {session, services, router, login, services, services}, o} {
        session.config = {{"server", "127.0.0.1"}, {"port", std::to_string(server.port())}};
        router.scene = 7;
        handler.setLoginFlow(true);  // every frame reaches the login fake, in dispatch order
    }

    // Frames of 0.1 s on the manual clock (a heartbeat tick every 15), with a little real time
    // for the socket threads between them, until done() or the budget runs out.
    bool pump(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            clock.advance(0.1);
            handler.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::size_t connects() const { return calls.count("login.onSocketConnect"); }
    bool connectAndWait(std::size_t count) {
        return pump([&] { return connects() >= count && server.connectionCount() >= int(count); });
    }
    std::vector<std::int64_t> receivedIds() {
        std::vector<std::int64_t> ids;
        for (auto& f : login.received())
            ids.push_back(f.receiverID);
        return ids;
    }

    FakeGameServer server;
    engine::ManualClock clock;
    RecordingLog log;
    CallLog calls;
    FakeSession session{calls};
    FakeServices services{calls};
    FakeController controller{calls};
    FakeRouter router{calls, controller};
    FakeLogin login{calls};
    MessageHandler handler;
};

TEST_F(LiveFixture, SendsFillInTheTableAndThePlayerOnlyWhenUnset) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    session.tableID = 55;
    session.player = 9;
    struct Case {
        std::int64_t receiver, player, wantReceiver, wantPlayer;
    };
    const Case cases[] = {{0, 0, 55, 9}, {-1, -5, 55, 9}, {-100, 3, 55, 3}, {7, 0, 7, 9}, {7, 3, 7, 3}};
    for (const Case& c : cases) {
        CommonMessage::PaymentShopRequest request;
        request.receiverID = c.receiver;
        request.playerID = c.player;
        request.gameId = 2;
        handler.sendMessage(request);
        auto f = server.expectFrame(CommonMessage::PaymentShopRequest::CLASS_ID);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->receiverID, c.wantReceiver);
        const auto sent = MessageHandler::getMessage<CommonMessage::PaymentShopRequest>(f->message());
        EXPECT_EQ(sent.receiverID, c.wantReceiver);
        EXPECT_EQ(sent.playerID, c.wantPlayer);
        EXPECT_EQ(sent.gameId, 2);
    }
}

// A close or a reset by the server is a lost connection at once: the redial comes after the
// one-second timer, not after the heartbeat's five silent ticks.
TEST_F(LiveFixture, TheServerClosingOrResettingIsALostConnectionAtOnce) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "close");
        const std::size_t before = connects();
        const std::int64_t id = std::int64_t(before);
        server.sendMessage(0x600050, id, "{}");
        ASSERT_TRUE(pump([&] { return login.received().size() >= before; }));
        const double closedAt = clock.monotonicSeconds();
        if (reset)
            server.resetConnection();
        else
            server.dropConnection();
        ASSERT_TRUE(connectAndWait(before + 1));
        EXPECT_LT(clock.monotonicSeconds() - closedAt, 5.0) << "not after the heartbeat's 7.5 s";
        EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), before);
    }
    EXPECT_TRUE(log.has("SocketConnection : startReceiver() : the server closed the connection"));
    EXPECT_EQ(receivedIds(), (std::vector<std::int64_t>{1, 2}));
}

// A send after the loss fails on the dead connection; its report, handled in the step that
// starts the redial, must not end the new dial and put the next one off.
TEST_F(LiveFixture, ASendOnTheLostConnectionDoesNotEndTheRedial) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    server.dropConnection();
    ASSERT_TRUE(pump([&] { return services.trackedNamed("OnSocketDisconnect").size() == 1; }));
    ASSERT_TRUE(handler.reconnectTimerRunning());
    CommonMessage::PaymentShopRequest request;
    handler.sendMessage(request);
    for (int i = 0; i < 500 && !log.has("sendMessage() : the socket is not connected"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(log.has("sendMessage() : the socket is not connected"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // its report is queued
    clock.advance(1.5);
    handler.update();  // the redial, then the queued report
    ASSERT_TRUE(connectAndWait(2));
    EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), 1u);
}

// While the app is away a server close waits for the return, as before.
TEST_F(LiveFixture, AServerCloseWhileAwayReconnectsAtTheReturn) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    handler.setQueueMessagesOnPause(true);
    server.dropConnection();
    ASSERT_TRUE(server.waitForClientClose());
    pump([] { return false; }, 200);  // 20 s away
    EXPECT_EQ(connects(), 1u);
    EXPECT_TRUE(services.trackedNamed("OnSocketDisconnect").empty());
    handler.setQueueMessagesOnPause(false);
    ASSERT_TRUE(connectAndWait(2));
}

TEST_F(LiveFixture, AStalledServerIsLostOnTheFifthSilentTickAndReconnected) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    // The first tick after connecting has nothing to count yet; wait for answered ones.
    ASSERT_TRUE(pump([&] { return server.heartbeatsSeen() >= 3; }));
    calls.take();
    server.stall();
    const std::uint64_t before = server.heartbeatsSeen();
    const double stalledAt = clock.monotonicSeconds();
    std::vector<std::string> levels;
    ASSERT_TRUE(pump([&] {
        for (auto& c : calls.take())
            if (c.rfind("setSignalStrength ", 0) == 0)
                levels.push_back(c.substr(18));
        return services.trackedNamed("OnSocketDisconnect").size() == 1;
    }));
    // Requests on the four silent ticks that still send one, plus the one in flight when the
    // server stalled; the fifth silent tick sends none.
    EXPECT_EQ(server.heartbeatsSeen() - before, 5u);
    EXPECT_GE(clock.monotonicSeconds() - stalledAt, 6.0);
    EXPECT_EQ(levels, (std::vector<std::string>{"MODERATE", "POOR", "DISCONNECTED"}));
    server.resume();
    ASSERT_TRUE(pump([&] { return server.connectionCount() == 2 && server.heartbeatsSeen() > before + 6; }));
    ASSERT_TRUE(pump([&] { return calls.has("setSignalStrength GOOD"); }));
}

struct Fault {
    const char* name;
    std::function<void(FakeGameServer&)> inject;
};

const std::vector<Fault>& faults() {
    static const std::vector<Fault> all = {
        {"close mid-frame",
         [](FakeGameServer& s) {
             s.closeMidFrame(Frame(0x600051, 999, "", std::vector<std::uint8_t>(300, 'x')));
         }},
        {"reset mid-frame",
         [](FakeGameServer& s) {
             s.closeMidFrame(Frame(0x600051, 998, "", std::vector<std::uint8_t>(300, 'x')), true);
         }},
        {"garbage", [](FakeGameServer& s) { s.sendGarbage(); }},
        {"stall", [](FakeGameServer& s) { s.stall(); }},
        {"oversized length", [](FakeGameServer& s) { s.sendOversizedLength(); }},
        {"bad zlib", [](FakeGameServer& s) { s.sendBadZlib(); }},
    };
    return all;
}

TEST_F(LiveFixture, EachFaultIsRecoveredByTheHeartbeat) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    std::size_t expected = 1;
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        server.sendMessage(0x600050, std::int64_t(expected), "{}");
        ASSERT_TRUE(pump([&] { return login.received().size() >= expected; }));
        fault.inject(server);
        ASSERT_TRUE(connectAndWait(++expected));
        server.resume();
    }
    std::vector<std::int64_t> want;
    for (std::size_t i = 1; i < expected; ++i)
        want.push_back(std::int64_t(i));
    ASSERT_TRUE(pump([&] { return login.received().size() >= want.size(); }));
    EXPECT_EQ(receivedIds(), want);
}

// 100 faults in a row, each after a few whole frames: after every one the client is connected
// again, and every frame the server sent whole arrives once, in order.
TEST_F(LiveFixture, FaultSoak) {
    constexpr int kFaults = 100;
    constexpr int kFramesPerRound = 3;
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    std::vector<std::int64_t> sentWhole;
    std::int64_t seq = 0;
    for (int i = 0; i < kFaults; ++i) {
        const Fault& fault = faults()[std::size_t(i) % faults().size()];
        SCOPED_TRACE(std::to_string(i) + " " + fault.name);
        const std::size_t before = connects();
        for (int k = 0; k < kFramesPerRound; ++k) {
            ++seq;
            ASSERT_TRUE(server.sendMessage(0x600050, seq, "{\"seq\":" + std::to_string(seq) + "}"));
            sentWhole.push_back(seq);
        }
        // Handled before the fault: a new login drops what a dead connection left queued.
        ASSERT_TRUE(pump([&] { return login.received().size() >= sentWhole.size(); }));
        fault.inject(server);
        // Connected again: the client has logged in anew and the server has taken the connection.
        ASSERT_TRUE(pump([&] { return connects() > before && server.connectionCount() >= int(connects()); }))
            << "not connected again";
        server.resume();
    }
    ASSERT_TRUE(pump([&] { return login.received().size() >= sentWhole.size(); }));
    EXPECT_EQ(receivedIds(), sentWhole);
    RecordProperty("faults", kFaults);
    RecordProperty("frames", int(sentWhole.size()));
}

// The back-off and the login time-out as the client has them.
struct TimedFixture : LiveFixture {
    static MessageHandler::Options timed() {
        MessageHandler::Options o;
        o.timerPollMillis = 1;
        return o;
    }
    TimedFixture() : LiveFixture(timed()) {}
    // The delay the next lost connection waits before its redial, in seconds, as logged.
    double nextDelay() {
        double delay = -1;
        EXPECT_TRUE(pump(
            [&] {
                const auto lines = services.logLines();
                std::size_t n = 0;
                for (const std::string& l : lines)
                    if (const auto at = l.find("redial in "); at != std::string::npos && n++ == delaysSeen)
                        delay = std::stod(l.substr(at + 10)) / 1000.0;
                return delay >= 0;
            },
            600));
        ++delaysSeen;
        return delay;
    }
    std::size_t delaysSeen = 0;
};

TEST_F(TimedFixture, RedialsBackOffUpToTheCapAndStartAfreshAfterALoginOrATryAgain) {
    testsupport::LoopbackPort refused;
    session.config["port"] = std::to_string(refused.port());
    handler.disconnectAndReconnectSocket();
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i)
        delays.push_back(nextDelay());
    // 1 s, then doubling, each shortened by up to a quarter, never past 30 s.
    const double nominal[] = {1, 2, 4, 8, 16, 30, 30};
    EXPECT_EQ(delays[0], 1.0);
    for (std::size_t i = 1; i < delays.size(); ++i) {
        EXPECT_LE(delays[i], nominal[i]) << i;
        EXPECT_GE(delays[i], nominal[i] * 0.75 - 0.001) << i;
    }
    // "Try again" (and the network coming back) dials now and starts the back-off afresh.
    EXPECT_GE(nextDelay(), 22.49);
    ASSERT_TRUE(handler.reconnectTimerRunning());
    const std::size_t attempts = services.trackedNamed("SocketConnectAttempt").size();
    handler.startAutoReconnect();
    EXPECT_FALSE(handler.reconnectTimerRunning());
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").size(), attempts + 1);
    EXPECT_EQ(nextDelay(), 1.0);

    // A login that goes through starts it afresh too.
    EXPECT_GE(nextDelay(), 1.5);
    session.config["port"] = std::to_string(server.port());
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    handler.setLoginFlow(false);  // the main-lobby answer came
    handler.update();
    server.dropConnection();
    EXPECT_EQ(nextDelay(), 1.0);
}

TEST_F(TimedFixture, AnUnansweredLoginTimesOutWithTimeAwayNotCounted) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    const double connectedAt = clock.monotonicSeconds();
    handler.setQueueMessagesOnPause(true);
    pump([] { return false; }, 200);  // 20 s away, the heartbeat answered
    EXPECT_TRUE(services.trackedNamed("OnSocketDisconnect").empty());
    handler.setQueueMessagesOnPause(false);
    const double backAt = clock.monotonicSeconds();
    ASSERT_TRUE(pump([&] { return !services.trackedNamed("OnSocketDisconnect").empty(); }));
    EXPECT_NEAR(clock.monotonicSeconds() - backAt + (backAt - connectedAt - 20.0), 15.0, 0.35);
    EXPECT_TRUE(log.has("MessageHandler : the login was not answered in time"));
    ASSERT_TRUE(server.waitForClientClose()) << "the timed-out connection is closed";
    ASSERT_TRUE(connectAndWait(2)) << "and the login is tried again";
}

// What a dead connection left queued never reaches the new login; a logout order among it is
// carried out instead of the login.
TEST_F(LiveFixture, TheNewLoginDropsTheDeadConnectionsFramesButCarriesOutItsLogoutOrder) {
    struct Case {
        const char* name;
        std::int32_t classID;
        const char* json;
        bool logout;
    };
    const Case cases[] = {
        {"nothing but stale frames", 0, "", false},
        {"an error that is no logout order", CommonMessage::ErrorDet::CLASS_ID,
         R"({"classID":2097379,"errorCode":2})", false},
        {"the same account signed in elsewhere", 0x100006, "{}", true},
        {"the login refused", CommonMessage::ErrorDet::CLASS_ID, R"({"classID":2097379,"errorCode":1})",
         true},
    };
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.take();
        const std::size_t connections = connects();
        const std::size_t dispatched = login.received().size();
        // Queued, not dispatched: the main thread does not step meanwhile.
        for (int i = 0; i < 40; ++i)
            server.sendMessage(0x600050, 1000 + i, "{}");
        if (c.classID != 0)
            server.sendMessage(c.classID, 0, c.json);
        const std::size_t queued = c.classID != 0 ? 41 : 40;
        for (int i = 0; i < 5000 && handler.receivedCount() < queued; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(handler.receivedCount(), queued);
        server.dropConnection();
        ASSERT_TRUE(server.waitForClientClose());
        ASSERT_TRUE(pump(
            [&] { return server.connectionCount() > int(connections) && handler.receivedCount() == 0; }));
        pump([] { return false; }, 20);
        // At most the few frames the first steps took before they heard of the close.
        EXPECT_LE(login.received().size(), dispatched + 3);
        const auto made = calls.all();
        const bool loggedOut = std::any_of(
            made.begin(), made.end(), [](const std::string& s) { return s.rfind("logoutUser", 0) == 0; });
        EXPECT_EQ(loggedOut, c.logout);
        const int accepted = server.connectionCount();
        if (c.logout) {
            EXPECT_EQ(connects(), connections) << "no login follows a logout order";
            EXPECT_FALSE(handler.isLoginFlow());
            ASSERT_TRUE(server.waitForClientClose()) << "and the new connection is closed";
            handler.setLoginFlow(true);
            handler.disconnectAndReconnectSocket();
        }
        // The server must hold the new connection before the next case sends on it: the
        // client's connect can be heard before the server has accepted.
        const std::size_t logins = connects() + (c.logout ? 1 : 0);
        ASSERT_TRUE(pump([&] {
            return connects() >= logins && server.connectionCount() >= accepted + (c.logout ? 1 : 0);
        }));
    }
}

// A flood the client cannot keep up with: past the bound it stops reading, the heartbeat counts
// the held-back connection alive however long it lasts, and every frame arrives once, in order.
struct SmallQueueFixture : LiveFixture {
    static MessageHandler::Options small() {
        MessageHandler::Options o = options();
        o.queueFrameLimit = 100;
        o.queueByteLimit = 64 * 1024;
        return o;
    }
    SmallQueueFixture() : LiveFixture(small()) {}
};

TEST_F(SmallQueueFixture, AFloodIsHeldBackWithoutLosingTheConnectionOrAFrame) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    constexpr int kFrames = 1000;
    for (int i = 1; i <= kFrames; ++i)
        ASSERT_TRUE(server.sendMessage(0x600050, i, "{\"seq\":" + std::to_string(i) + "}"));
    // 15 s on the clock without a dispatch: ten heartbeat ticks while held back.
    for (int i = 0; i < 150; ++i) {
        clock.advance(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_LE(handler.receivedCount(), 100u);
    EXPECT_TRUE(handler.connection().checker().running()) << "a held-back connection is not lost";
    EXPECT_TRUE(log.has("MessageHandler : holding the connection back"));
    ASSERT_TRUE(pump([&] { return login.received().size() >= std::size_t(kFrames); }, 6000));
    std::vector<std::int64_t> want(kFrames);
    for (int i = 0; i < kFrames; ++i)
        want[std::size_t(i)] = i + 1;
    EXPECT_EQ(receivedIds(), want);
    EXPECT_EQ(connects(), 1u);
    EXPECT_TRUE(services.trackedNamed("OnSocketDisconnect").empty());
}

}  // namespace
}  // namespace CommonLibrary
