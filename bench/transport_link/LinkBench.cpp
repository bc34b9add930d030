// Frames per second from the fake game server through the receiving thread (read, inflate)
// and the dispatcher's queue (one frame per update) on loopback, against a bare socket that
// reads the same bytes and does nothing with them.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/RunTimes.h"
#include "engine/Clock.h"
#include "tests/support/FakeGameServer.h"
#include "transport/MessageHandler.h"
#include "transport/SocketUtil.h"

namespace {

using namespace CommonLibrary;

// Payload text per iteration comes to 4000 * 200 = 800,000 bytes for the small case and 400 *
// 20,480 = 8,192,000 for the large one, before compression.
constexpr int kSmallBytes = 200, kLargeBytes = 20 * 1024;
constexpr int kSmallFrames = 4000, kLargeFrames = 400;

// JSON-like text of about `size` bytes: keys and letters, compressible as real messages are.
std::string payload(int size, unsigned seed) {
    // A fixed seed gives the same letters on each call, so both sides of a comparison get
    // identical bytes.
    std::mt19937 rng(seed);
    // The classID 6291536 is 0x600050, the type stream() puts on the frame, and 55 and 9 are the
    // table and player IDs that Quiet reports. Keep them in step.
    std::string s = "{\"classID\":6291536,\"receiverID\":55,\"playerID\":9,\"data\":\"";
    // Stopping two short leaves room for the closing quote and brace: for 200 the loop ends at
    // 198. A size below the fixed prefix plus two yields a longer text than asked for.
    while (int(s.size()) < size - 2)
        s += static_cast<char>('a' + rng() % 16);
    return s + "\"}";
}

// Encodes the frames back to back into one buffer, so that no encoding happens in the timed loops.
// The seeds repeat every eight frames, giving eight different texts, while the second frame
// argument runs from 1 to the frame count.
std::vector<std::uint8_t> stream(int size, int frames) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        const auto bytes = SocketUtil::encodeMessage(
            Frame(0x600050, i + 1, "", SocketUtil::stringToByteArray(payload(size, unsigned(i % 8)))));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Neighbours that only count.
struct Quiet : SessionState, ClientServices, PlatformReports, PromotionNotices, SceneRouter, LoginFlowSink {
    void storeMessage(std::shared_ptr<AbstractMessage>) override {}
    std::int64_t currTableID() const override { return 55; }
    std::int64_t playerID() const override { return 9; }
    bool isFBLogin() const override { return false; }
    std::int64_t appScopedFbUserID() const override { return 0; }
    std::string firstName() const override { return ""; }
    std::string deviceId() const override { return ""; }
    // Every name except "server" is answered with the port, so port must be filled in before the
    // handler connects.
    std::string getCurrentConfig(std::string_view name) const override {
        return name == "server" ? "127.0.0.1" : port;
    }
    bool isSwitchGame() const override { return false; }
    bool hasInternetReachability() const override { return true; }
    void setStoreFlags(bool, bool, bool) override {}
    void setMegaBonusOriginalTimeLeft(std::int64_t) override {}
    void setReturningBonusResponse(std::shared_ptr<CommonMessage::ReturningBonusResponse>) override {}
    void setViewNetConnected(bool) override {}

    void showLog(const std::string&) override {}
    void setBusyCursor(bool) override {}
    void setSocketMessage(std::int32_t, const std::string&) override {}
    void trackAction(const TrackingEvent&) override {}
    std::string getStringValue(std::string_view) override { return ""; }
    std::int32_t getIntValue(std::string_view) override { return 0; }
    bool getBooleanValue(std::string_view) override { return false; }
    void storeLocally(std::string_view, std::string_view) override {}
    void storeLocally(std::string_view, std::int32_t) override {}
    void storeLocally(std::string_view, bool) override {}
    void trackReturningPlayer(std::int32_t) override {}
    void showToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse&) override {}
    void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse&) override {}
    void setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails&) override {}
    void cancelMegaBonusStartNotif() override {}
    void cancelMegaBonusCollectNotif() override {}
    void onContextualDealList(const CommonMessage::DealList&) override {}

    // A table with no handler for its game.
    CurrentScene currentScene() const override { return {CurrentScene::Kind::Table, 2, true}; }
    CommonMessageSink* currentController() override { return nullptr; }
    LobbyMessageSink* currentLobby() override { return nullptr; }
    TableMessageSink* currentTable() override { return nullptr; }
    void showMainLobby() override {}

    // The counters are plain integers, so this has to run on the thread that reads them; the timed
    // loop relies on update() making the call.
    void receivedMessage(Frame& frame) override {
        bytes += frame.payload.size();
        ++frames;
    }
    void onSocketConnect() override { connected = true; }
    void fbLogin() override {}
    void stopRunningLoginFlow() override {}
    void logoutUser(const Dictionary&, bool) override {}

    std::string port;
    // Atomic, so the connecting side may set it from another thread while the benchmark polls it.
    std::atomic<bool> connected{false};
    std::uint64_t frames = 0, bytes = 0;
};

// Measures batches over a single connection that is opened before timing starts. An iteration ends
// when the whole batch has reached receivedMessage, not when it has been sent.
void throughDispatcher(benchmark::State& state, int size, int frames) {
    const auto bytes = stream(size, frames);
    testsupport::FakeGameServer server;
    engine::ManualClock clock;  // never moved: no heartbeat ticks
    SilentLog log;
    Quiet quiet;
    quiet.port = std::to_string(server.port());
    // One Quiet object fills all six interface slots. The handler is declared last and so is
    // destroyed first, while the clock, log, neighbours and server it was set up with still exist.
    MessageHandler handler(clock, log, {quiet, quiet, quiet, quiet, quiet, quiet});
    handler.setLoginFlow(true);
    handler.disconnectAndReconnectSocket();
    // Connecting stays out of the measurement; update() keeps running meanwhile so the handler can
    // make progress.
    while (!quiet.connected) {
        handler.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        // The count is never reset, so the goal is relative: 4000 after the first small batch,
        // 8000 after the second.
        const std::uint64_t target = quiet.frames + std::uint64_t(frames);
        // Sending from its own thread lets this one drain the queue while bytes are still
        // arriving.
        std::thread writer([&] { server.sendRaw(bytes); });
        while (quiet.frames < target) {
            const std::uint64_t before = quiet.frames;
            handler.update();
            // An idle frame leaves the lock to the receiving thread.
            if (quiet.frames == before)
                std::this_thread::yield();
        }
        // A std::thread must be joined before it is destroyed, or the program terminates.
        writer.join();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    // These are encoded bytes as they cross the socket, not the length of the payload text.
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

// A connected loopback pair: the same bytes read into a buffer and dropped.
void bareRead(benchmark::State& state, int size, int frames) {
    const auto bytes = stream(size, frames);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel for a free one; getsockname writes the chosen port back into
    // addr, which connect then uses.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // One thread can connect and then accept, because the kernel completes the connection in the
    // listener's backlog. The peer end sends and the client end receives.
    const int peer = ::accept(listener, nullptr, nullptr);
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (auto _ : state) {
        // Without a second thread, send would block once the socket buffers filled, with nobody
        // reading.
        std::thread writer([&] {
            std::size_t sent = 0;
            while (sent < bytes.size()) {
                // send may take only part: if 60 of 100 bytes go, the next call starts at offset
                // 60 with 40 left. MSG_NOSIGNAL turns a closed connection into an error return
                // instead of a process-ending signal.
                const ssize_t n = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += std::size_t(n);
            }
        });
        std::size_t got = 0;
        // TCP keeps no frame boundaries, so the end is found by counting bytes. Zero means the
        // other end closed and a negative value an error; both end the reading.
        while (got < bytes.size()) {
            const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        benchmark::DoNotOptimize(buffer.data());
        writer.join();
    }
    ::close(peer);
    ::close(client);
    ::close(listener);
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}

// A registered benchmark takes only the state, so these wrappers fix the size and frame count. The
// table in main must use the same names and counts.
void BM_Dispatcher_Small(benchmark::State& s) {
    throughDispatcher(s, kSmallBytes, kSmallFrames);
}
void BM_BareRead_Small(benchmark::State& s) {
    bareRead(s, kSmallBytes, kSmallFrames);
}
void BM_Dispatcher_Large(benchmark::State& s) {
    throughDispatcher(s, kLargeBytes, kLargeFrames);
}
void BM_BareRead_Large(benchmark::State& s) {
    bareRead(s, kLargeBytes, kLargeFrames);
}
// Wall time is what counts here, since much of the work runs on other threads that the main
// thread's CPU time leaves out.
BENCHMARK(BM_Dispatcher_Small)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead_Small)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatcher_Large)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead_Large)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Initialize removes the flags it knows from argv, so whatever remains afterwards is reported
    // as an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchsupport::RunTimes times;
    // The collector is passed as the reporter, so its times can be read only after this call.
    benchmark::RunSpecifiedBenchmarks(&times);
    const struct {
        const char *label, *ours, *bare;
        int frames;
    } pairs[] = {{"200 B frames", "BM_Dispatcher_Small", "BM_BareRead_Small", kSmallFrames},
                 {"20 KB frames", "BM_Dispatcher_Large", "BM_BareRead_Large", kLargeFrames}};
    for (const auto& p : pairs) {
        const double ours = times.realTime(p.ours), bare = times.realTime(p.bare);
        if (ours <= 0 || bare <= 0)
            continue;
        // Dividing frames by time needs seconds, whatever unit the benchmarks display: 4000 frames
        // in 0.02 s print as 200000 frames/s.
        std::printf("%s: %.0f frames/s through the dispatcher, %.0f frames/s bare read; time ratio %.2f\n",
                    p.label, p.frames / ours, p.frames / bare, ours / bare);
    }
    benchmark::Shutdown();
    return 0;
}
