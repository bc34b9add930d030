// The dispatcher against the fake game server on loopback, with the heartbeat on a manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Clock.h"
#include "tests/support/FakeGameServer.h"
#include "tests/transport/connection/DispatcherFakes.h"
#include "tests/transport/connection/RecordingLog.h"
#include "transport/MessageHandler.h"

namespace CommonLibrary {
namespace {

using namespace testing;
using testsupport::FakeGameServer;
using State = SignalStrengthLogic::SignalStrengthStates;

struct LiveFixture : ::testing::Test {
    LiveFixture() {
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
    // The fake login never finishes: no back-off growth and no login time-out here (tested
    // on their own below).
    static MessageHandler::Options options() {
        MessageHandler::Options o;
        o.timerPollMillis = 1;
        o.redialCapSeconds = o.redialFirstSeconds;
        o.loginTimeoutSeconds = 1e9;
        return o;
    }
    MessageHandler handler{clock, log, {session, services, router, login}, options()};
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

TEST_F(LiveFixture, TheServerClosingIsReportedThenTheHeartbeatReconnects) {
    handler.disconnectAndReconnectSocket();
    ASSERT_TRUE(connectAndWait(1));
    server.sendMessage(0x600050, 1, "{}");
    server.dropConnection();
    ASSERT_TRUE(server.waitForClientClose());
    EXPECT_TRUE(log.has("SocketConnection : startReceiver() : the server closed the connection"));
    ASSERT_TRUE(connectAndWait(2));
    EXPECT_EQ(receivedIds(), std::vector<std::int64_t>{1});
    EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), 1u);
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

}  // namespace
}  // namespace CommonLibrary
