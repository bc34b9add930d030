/*
 * Drives a SocketConnection over loopback against a FakeGameServer and checks what it reports,
 * logs and delivers when connecting, sending, receiving, failing and closing. The connection's
 * callbacks run into a Recorder, and the test thread blocks on that Recorder until an expected
 * status or frame count is reached, then compares the recorded lists. Log lines are checked
 * through a RecordingLog in the same way. No test advances the manual clock, so waits are in real
 * time: a condition variable with a time-out, or short sleeps in a bounded loop. Counts in the
 * Recorder and the log add up over a test, so a test that connects more than once waits for the
 * total and not for one more.
 */
#include "transport/SocketConnection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <random>
#include <thread>

#include "engine/Clock.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackPort.h"
#include "tests/transport/connection/RecordingLog.h"
#include "transport/ClockTimer.h"
#include "transport/SocketUtil.h"

namespace CommonLibrary {
namespace {

using namespace std::chrono_literals;
using State = SignalStrengthLogic::SignalStrengthStates;
using Status = SocketData::SocketStatus;
using testing::RecordingLog;
using testsupport::FakeGameServer;

// Everything the connection reports, from any thread.
class Recorder {
  public:
    // The lambda holds references to the parameter, which is fine because add() runs it before
    // this method returns.
    void status(Status s) {
        add([&] { statuses_.push_back(s); });
    }
    void signal(State s) {
        add([&] { signals_.push_back(s); });
    }
    void frame(Frame f) {
        add([&] { frames_.push_back(std::move(f)); });
    }
    void tracking(std::string t) {
        add([&] { tracking_.push_back(std::move(t)); });
    }

    // Counts every status s since the Recorder was made, so it returns at once if enough were
    // recorded before the call. A second connect therefore needs count 2: with 1, the first
    // connection's CONNECTED would satisfy it. Returns false when the time-out passes first.
    bool waitStatus(Status s, int count = 1, std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout,
                                 [&] { return std::count(statuses_.begin(), statuses_.end(), s) >= count; });
    }
    bool waitFrames(std::size_t n, std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return frames_.size() >= n; });
    }
    std::vector<Status> statuses() const { return get(statuses_); }
    std::vector<State> signals() const { return get(signals_); }
    std::vector<Frame> frames() const { return get(frames_); }
    std::vector<std::string> tracking() const { return get(tracking_); }

  private:
    // Changes a list under the lock and wakes the waiters after releasing it, so that a woken
    // thread does not run straight into a mutex still held here. All waiters are woken because
    // they may wait for different things.
    template <class F>
    void add(F f) {
        {
            std::lock_guard lock(mutex_);
            f();
        }
        changed_.notify_all();
    }
    // Returns by value: the copy is complete before the lock is released, so the test thread can
    // walk it while callbacks keep adding to the original.
    template <class T>
    T get(const T& v) const {
        std::lock_guard lock(mutex_);
        return v;
    }
    // Mutable because the const getters lock it too. It guards the four lists below.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Status> statuses_;
    std::vector<State> signals_;
    std::vector<Frame> frames_;
    std::vector<std::string> tracking_;
};

// Every frame gets receiver 7 and a name built from the decimal class ID: 0x200050 becomes
// "Message2097232", which is the name the logging test expects.
Frame frameOf(std::int32_t classID, const std::string& text) {
    return Frame(classID, 7, "Message" + std::to_string(classID), SocketUtil::stringToByteArray(text));
}

struct SocketFixture : ::testing::Test {
    void connect(const std::string& host, int port) {
        socket.data().Host = host;
        socket.data().Port = port;
        socket.connectSocket(
            [this](Status s) { rec.status(s); }, [this](State s) { rec.signal(s); },
            [this](int code, bool isMessage, const std::string& ip) {
                rec.tracking("status " + socketErrorName(code) + (isMessage ? " message " : " conn ") + ip);
            },
            [this](const std::string&, bool isSocket, bool isMessage, const std::string& ip) {
                rec.tracking(std::string("exception") + (isSocket ? " socket" : " other") +
                             (isMessage ? " message " : " conn ") + ip);
            },
            [this](bool isTry) { rec.tracking(isTry ? "options try" : "options failed"); });
    }
    // The receiver is set only after CONNECTED. The last wait is needed because a client's connect
    // can complete before the server has accepted, and a test may act on the server's side
    // straight away.
    void connectAndListen() {
        connect("127.0.0.1", server.port());
        ASSERT_TRUE(rec.waitStatus(Status::CONNECTED));
        socket.setMessageReceiverDelegate([this](Frame f) { rec.frame(std::move(f)); });
        ASSERT_TRUE(server.waitForConnections(1));
    }

    FakeGameServer server;
    engine::ManualClock clock;
    RecordingLog log;
    Recorder rec;
    // Declared last so that it is destroyed first: its callbacks write to rec and it holds
    // references to log and the clock, which must all outlive it.
    SocketConnection socket{log, std::make_unique<ClockTimer>(clock, 2)};
};

// The same length and seed give the same text, so a test can rebuild the expected body instead of
// keeping it. A length of 0 gives an empty string.
std::string noise(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, ' ');
    for (auto& c : s)
        c = static_cast<char>('a' + rng() % 26);
    return s;
}

TEST_F(SocketFixture, FramesLeaveInTheOrderSentWithOneWriteAtATime) {
    connectAndListen();
    // Sizes that take several writes each (the largest still within the frame bound): frames
    // written side by side would interleave their bytes and the server could not decode them.
    const std::vector<std::string> bodies = {noise(900'000, 1), noise(40, 2), noise(70'000, 3)};
    for (std::size_t i = 0; i < bodies.size(); ++i)
        socket.sendMessage(frameOf(0x200100 + int(i), bodies[i]));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        auto f = server.nextFrame();
        ASSERT_TRUE(f) << "frame " << i;
        EXPECT_EQ(f->classID, 0x200100 + int(i));
        EXPECT_EQ(f->message(), bodies[i]);
    }
    // The server can decode the last frame before the client has taken it off its queue, so the
    // count is given up to half a second to reach zero.
    for (int i = 0; i < 100 && socket.pendingSends() > 0; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(socket.pendingSends(), 0u);
}

TEST_F(SocketFixture, ReceivedFramesArriveInOrderAndThoseBeforeAReceiverAreDropped) {
    connect("127.0.0.1", server.port());
    ASSERT_TRUE(rec.waitStatus(Status::CONNECTED));
    ASSERT_TRUE(server.waitForConnections(1));
    server.sendMessage(0x200001, 1, "{\"early\":true}");
    // Gives the early frame time to arrive while no receiver is set. If it were kept instead of
    // dropped, it would come first and frames[0].receiverID would be 1, not 0.
    std::this_thread::sleep_for(100ms);
    socket.setMessageReceiverDelegate([this](Frame f) { rec.frame(std::move(f)); });
    // The bodies are 0, 90, 180, 270 and 360 characters long, so an empty one is covered as well.
    for (int i = 0; i < 5; ++i)
        server.sendMessage(0x200002, i, noise(i * 90, unsigned(i)));
    ASSERT_TRUE(rec.waitFrames(5));
    const auto frames = rec.frames();
    ASSERT_EQ(frames.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frames[i].receiverID, i);
        EXPECT_EQ(frames[i].message(), noise(i * 90, unsigned(i)));
    }
}

// A close or a reset by the server is told apart from our own close: the dispatcher treats it as
// a lost connection at once.
TEST_F(SocketFixture, TheServerClosingOrResettingEndsTheReaderAndReportsItOnce) {
    // Set once, before the first connect. The second round's frame has to come through the same
    // receiver, so this also checks that a new connection keeps it.
    socket.setMessageReceiverDelegate([this](Frame f) { rec.frame(std::move(f)); });
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "close");
        // The statuses from here on belong to this round: before is 0 in the first round and 2 in
        // the second, after CONNECTED and CLOSED_BY_SERVER.
        const std::size_t before = rec.statuses().size();
        connect("127.0.0.1", server.port());
        ASSERT_TRUE(rec.waitStatus(Status::CONNECTED, reset ? 2 : 1));
        ASSERT_TRUE(server.waitForConnections(reset ? 2 : 1));
        server.sendMessage(0x200002, 1, "{}");
        ASSERT_TRUE(rec.waitFrames(reset ? 2 : 1));
        if (reset)
            server.resetConnection();
        else
            server.dropConnection();
        ASSERT_TRUE(rec.waitStatus(Status::CLOSED_BY_SERVER, reset ? 2 : 1));
        if (!reset) {
            EXPECT_TRUE(server.waitForClientClose()) << "the client shut its socket";
        }
        EXPECT_EQ(log.matching("WARNING : SocketConnection : startReceiver() : ").size(), reset ? 2u : 1u);
        EXPECT_FALSE(socket.checker().running()) << "nothing left to check";
        // Leaves time for a second report to turn up, which the exact comparison below would then
        // catch.
        std::this_thread::sleep_for(50ms);
        const auto statuses = rec.statuses();
        EXPECT_EQ(std::vector<Status>(statuses.begin() + long(before), statuses.end()),
                  (std::vector<Status>{Status::CONNECTED, Status::CLOSED_BY_SERVER}));
    }
    EXPECT_TRUE(log.has("WARNING : SocketConnection : startReceiver() : the server closed the connection"));
}

// The fault is held as a pointer to a member function so that one loop can call it on a server
// made for that round.
struct Fault {
    const char* name;
    bool (FakeGameServer::*send)();
    const char* why;  // in the warning
};

TEST_F(SocketFixture, AFrameThatCannotBeDecodedStopsTheReaderWithoutClosing) {
    // The oversized length is refused before anything is allocated for it.
    const Fault faults[] = {
        {"negative length", &FakeGameServer::sendGarbage, "negative length"},
        {"oversized length", &FakeGameServer::sendOversizedLength, "exceeds the frame limit"},
        {"bad zlib", &FakeGameServer::sendBadZlib, ""},
        {"compression bomb", &FakeGameServer::sendCompressionBomb, "exceeds the frame limit"}};
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Each round has its own log, recorder, server and connection, so the counts below start
        // from zero. The connection comes last and is therefore destroyed before the objects its
        // callbacks use.
        RecordingLog faultLog;
        Recorder faultRec;
        FakeGameServer peer;
        SocketConnection link(faultLog, std::make_unique<ClockTimer>(clock, 2));
        link.data().Host = "127.0.0.1";
        link.data().Port = peer.port();
        link.connectSocket([&](Status s) { faultRec.status(s); }, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(faultRec.waitStatus(Status::CONNECTED));
        link.setMessageReceiverDelegate([&](Frame f) { faultRec.frame(std::move(f)); });
        ASSERT_TRUE(peer.waitForConnections(1));

        // A whole frame goes ahead of the fault, to show that what came before it is still
        // delivered.
        peer.sendMessage(0x200002, 1, noise(300, 9));
        (peer.*fault.send)();
        ASSERT_TRUE(faultRec.waitFrames(1));
        // The fault reaches the test only as a log line, with no status to wait for, so the log is
        // polled for up to a second.
        for (int i = 0; i < 200 && !faultLog.has("startReceiver()"); ++i)
            std::this_thread::sleep_for(5ms);
        const auto warnings = faultLog.matching("WARNING : SocketConnection : startReceiver() : ");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(fault.why), std::string::npos) << warnings[0];
        // The socket stays open: the heartbeat is what notices the silence.
        EXPECT_FALSE(faultRec.waitStatus(Status::CLOSED_MANUALLY, 1, 50ms));
        // No further wait is needed, since the check above has already given a close 50 ms to
        // show.
        EXPECT_FALSE(peer.waitForClientClose(0ms));
        peer.sendMessage(0x200002, 2, "{}");
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(faultRec.frames().size(), 1u) << "nothing is read after the fault";
    }
}

using RefusingPort = testsupport::LoopbackPort;

TEST_F(SocketFixture, ARefusedConnectReportsDisconnectedThenLostAndTracksTheError) {
    RefusingPort refusing;
    connect("127.0.0.1", refusing.port());
    // The signals and the tracking are read below without another wait, so both must be reported
    // before CONNECTION_LOST.
    ASSERT_TRUE(rec.waitStatus(Status::CONNECTION_LOST));
    EXPECT_EQ(rec.signals(), (std::vector<State>{State::DISCONNECTED}));
    EXPECT_EQ(rec.statuses(), (std::vector<Status>{Status::CONNECTION_LOST}));
    EXPECT_EQ(rec.tracking(),
              (std::vector<std::string>{"options try", "status ConnectionRefused conn 127.0.0.1"}));
    EXPECT_TRUE(log.has("WARNING : SocketConnection : Connection Failed : 127.0.0.1:" +
                        std::to_string(refusing.port()) + " : ConnectionRefused : "));
    EXPECT_EQ(socket.ipaddress(), "127.0.0.1");
}

TEST_F(SocketFixture, TheAddressFamilyPicksTheSocket) {
    struct Case {
        const char* host;
        const char* line;
    };
    for (const Case& c :
         {Case{"127.0.0.1", "DEBUG : ipAddress = IPv4"}, Case{"::1", "DEBUG : ipAddress = IPv6"}}) {
        SCOPED_TRACE(c.host);
        RecordingLog familyLog;
        Recorder familyRec;
        SocketConnection link(familyLog, std::make_unique<ClockTimer>(clock, 2));
        link.data().Host = c.host;
        link.data().Port = server.port();  // listening on IPv4 only: the IPv6 attempt fails after resolving
        link.connectSocket([&](Status s) { familyRec.status(s); }, nullptr, nullptr, nullptr, nullptr);
        // Any status will do, connected or lost: by then the address has been resolved and its log
        // lines written.
        for (int i = 0; i < 400 && familyRec.statuses().empty(); ++i)
            std::this_thread::sleep_for(5ms);
        EXPECT_TRUE(familyLog.has(std::string("DEBUG : ipAddress.ToString() = ") + c.host));
        EXPECT_TRUE(familyLog.has(c.line));
    }
}

// All three ports lie outside 1 to 65535. They are reported through the exception callback, as a
// socket error of the connection and not of a message.
TEST_F(SocketFixture, AnUnusablePortIsAConnectErrorThatLosesTheConnection) {
    for (int port : {0, -5, 70000}) {
        SCOPED_TRACE(port);
        RecordingLog portLog;
        Recorder portRec;
        SocketConnection link(portLog, std::make_unique<ClockTimer>(clock, 2));
        link.data().Host = "127.0.0.1";
        link.data().Port = port;
        link.connectSocket([&](Status s) { portRec.status(s); }, nullptr, nullptr,
                           [&](const std::string&, bool isSocket, bool isMessage, const std::string&) {
                               portRec.tracking(std::string(isSocket ? "socket" : "other") +
                                                (isMessage ? " message" : " conn"));
                           },
                           nullptr);
        ASSERT_TRUE(portRec.waitStatus(Status::CONNECTION_LOST));
        EXPECT_EQ(
            portLog.matching("ERROR : SocketConnection : Connection Error in connectSocket() : ").size(), 1u);
        EXPECT_EQ(portRec.tracking(), (std::vector<std::string>{"socket conn"}));
    }
}

TEST_F(SocketFixture, EverySendButTheHeartbeatIsLoggedWithSecretsMasked) {
    connectAndListen();
    socket.sendMessage(
        Frame(0x100007, -1, "HeartBeatRequest", SocketUtil::stringToByteArray("{\"msgId\":0}")));
    socket.sendMessage(
        frameOf(0x200050, "{\"fbBusinessToken\":\"tok-123\",\"phoneNumber\":9876543210,\"name\":\"Ann\"}"));
    ASSERT_TRUE(server.expectFrame(0x200050));
    // Shows that the heartbeat really went out, so the single "Sending" line below means it was
    // sent without being logged. The phone number is a JSON number but is masked as a quoted
    // string.
    EXPECT_TRUE(server.waitForHeartbeats(1));
    const auto sent = log.matching("SocketConnection : Sending ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0],
              "DEBUG : SocketConnection : Sending Message2097232 : "
              "{\"fbBusinessToken\":\"***\",\"phoneNumber\":\"***\",\"name\":\"Ann\"}");
}

TEST_F(SocketFixture, ClosingWithNothingOpenWarnsAndStillReportsClosedManually) {
    socket.connectSocket([this](Status s) { rec.status(s); }, nullptr, nullptr, nullptr, nullptr);
    socket.closeSocket();  // the attempt above is aborted before it resolves anything
    socket.closeSocket();
    EXPECT_EQ(log.matching("WARNING : SocketConnection : closeSocket() : ").size(), 2u);
    // The I/O thread may fail the empty connect before the first close reaches it; that loss is
    // reported first and is the only other status allowed.
    const auto closes = [this] {
        // Both permitted histories reduce to the same list: lost, closed, closed becomes closed,
        // closed. Only a leading loss is removed, so one reported after a close still fails the
        // test.
        auto statuses = rec.statuses();
        if (!statuses.empty() && statuses.front() == Status::CONNECTION_LOST)
            statuses.erase(statuses.begin());
        return statuses;
    };
    // Read without a wait, so closeSocket() must have reported its status by the time it returns.
    EXPECT_EQ(closes(), (std::vector<Status>{Status::CLOSED_MANUALLY, Status::CLOSED_MANUALLY}));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(closes().size(), 2u) << "an aborted connect reports nothing more";
}

TEST_F(SocketFixture, ASendWithNoConnectionEverOpenedLosesTheConnectionAndTheQueueMovesOn) {
    socket.connectSocket([this](Status s) { rec.status(s); }, nullptr, nullptr, nullptr, nullptr);
    socket.closeSocket();
    SocketConnection fresh(log, std::make_unique<ClockTimer>(clock, 2));
    Recorder freshRec;
    // Callbacks only come with connectSocket; use a connection whose attempt failed at once.
    fresh.data().Port = 0;
    fresh.connectSocket([&](Status s) { freshRec.status(s); }, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(freshRec.waitStatus(Status::CONNECTION_LOST));
    fresh.sendMessage(frameOf(0x200050, "{}"));
    fresh.sendMessage(frameOf(0x200051, "{}"));
    // The count reaches zero only if the first failed send lets the second one have its turn; the
    // two log lines then show that each frame failed by itself.
    for (int i = 0; i < 200 && fresh.pendingSends() > 0; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(fresh.pendingSends(), 0u);
    EXPECT_EQ(log.matching("SocketConnection : Sending message failed : NotConnected").size(), 2u);
}

// A send after the connection ended, closed by the server or by us, cannot start: the
// connection is lost (so the dispatcher redials), that frame is dropped and the next connection
// carries on.
TEST_F(SocketFixture, ASendOnAnEndedConnectionLosesItDropsThatFrameOnlyAndTheNextConnectionCarriesOn) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"closed by the server",
         [this] {
             server.dropConnection();
             ASSERT_TRUE(rec.waitStatus(Status::CLOSED_BY_SERVER));
         }},
        {"closed by us", [this] { socket.closeSocket(); }},
    };
    int round = 0;
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        ++round;
        // The second round ends the connection that the first round opened at its end, so only the
        // first has to connect here.
        if (round == 1)
            connectAndListen();
        end();
        socket.sendMessage(frameOf(0x200050, "{\"lost\":1}"));
        ASSERT_TRUE(rec.waitStatus(Status::CONNECTION_LOST, round)) << "a lost connection, once per send";
        EXPECT_EQ(
            log.matching("ERROR : SocketConnection : sendMessage() : the socket is not connected").size(),
            static_cast<std::size_t>(round));
        const auto tracked = rec.tracking();
        EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "exception socket message 127.0.0.1"), round);
        // Only the last signal is compared, as earlier ones may have been recorded while the
        // connection was up.
        const auto signals = rec.signals();
        ASSERT_FALSE(signals.empty());
        EXPECT_EQ(signals.back(), State::DISCONNECTED);

        connect("127.0.0.1", server.port());
        // The first connect and one reconnect per round add up to round + 1: two after the first
        // round, three after the second.
        ASSERT_TRUE(rec.waitStatus(Status::CONNECTED, round + 1));
        ASSERT_TRUE(server.waitForConnections(round + 1));
        socket.sendMessage(frameOf(0x200051, "{\"kept\":1}"));
        // Takes whatever frame comes next, so a resent 0x200050 would show up here ahead of
        // 0x200051.
        auto f = server.nextFrame();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->classID, 0x200051) << "the failed frame is not sent again";
    }
}

TEST_F(SocketFixture, ANewConnectionShutsTheOldOneQuietly) {
    connectAndListen();
    // Connects again without closing first and without setting the receiver again; frame 42 must
    // still reach the one set earlier.
    connect("127.0.0.1", server.port());
    ASSERT_TRUE(rec.waitStatus(Status::CONNECTED, 2));
    ASSERT_TRUE(server.waitForConnections(2));
    server.sendMessage(0x200002, 42, "{}");
    ASSERT_TRUE(rec.waitFrames(1));
    EXPECT_EQ(rec.frames()[0].receiverID, 42);
    std::this_thread::sleep_for(50ms);
    // The exact list rules out a close or a loss reported for the replaced connection, which a
    // dispatcher could take for the end of the new one.
    EXPECT_EQ(rec.statuses(), (std::vector<Status>{Status::CONNECTED, Status::CONNECTED}));
    EXPECT_FALSE(log.has("startReceiver()")) << "the replaced reader ends without a word";
}

}  // namespace
}  // namespace CommonLibrary
