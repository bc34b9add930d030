/*
 * Runs CurlHttpClient against a local test server and checks results, limits, files on disk and
 * when callbacks come. Transfers proceed in the background, but their outcome becomes visible only
 * while the engine is stepped, so the tests alternate frames with short real sleeps. Each client
 * is a local of its test and is destroyed before the fixture's engine and server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/Clock.h"
#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"
#include "tests/engine/TempDir.h"
#include "tests/support/HttpTestServer.h"

using namespace engine;

namespace {

struct HttpFixture : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    HttpTestServer server;

    // Steps frames (with short real pauses) until pred holds or about ten seconds pass.
    bool runUntil(const std::function<bool()>& pred) {
        // The condition is tested after the step, so it sees what that frame delivered.
        for (int i = 0; i < 5000; ++i) {
            engine.step(1.0f / 60);
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Used to show that something does not happen: a late callback gets n frames, and at least 2n
    // real milliseconds, to turn up.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

// A file that cannot be opened reads as an empty string, so comparing with the expected content
// also catches a missing file.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(HttpFixture, GetDeliversOnTheMainThread) {
    server.route("/hello", {200, std::string(50000, 'h'), {}, 5000, 5, false});
    CurlHttpClient http(engine);
    const auto mainThread = std::this_thread::get_id();
    int progressCalls = 0, offMain = 0, doneCalls = 0;
    auto req = http.get(server.url("/hello"), {[&](const HttpRequest&) {
                                                   ++progressCalls;
                                                   // The comparison adds 1 for a call made on another
                                                   // thread. Counting here and checking at the end
                                                   // covers every call with one expectation.
                                                   offMain += std::this_thread::get_id() != mainThread;
                                               },
                                               [&](const HttpRequest&) {
                                                   ++doneCalls;
                                                   offMain += std::this_thread::get_id() != mainThread;
                                               }});
    // Holds however fast the server is, because no frame has been stepped since the request was
    // made.
    EXPECT_FALSE(req->isDone());
    ASSERT_TRUE(runUntil([&] { return req->isDone(); }));
    EXPECT_TRUE(req->succeeded()) << req->error();
    EXPECT_EQ(req->status(), 200);
    EXPECT_EQ(req->bodyText(), std::string(50000, 'h'));
    EXPECT_EQ(req->bytesReceived(), 50000u);
    EXPECT_EQ(req->progress(), 1.0f);
    EXPECT_EQ(doneCalls, 1);
    // How many reports arrive depends on timing, so only the first is certain.
    EXPECT_GE(progressCalls, 1);
    EXPECT_EQ(offMain, 0);
}

TEST_F(HttpFixture, FailuresAreReported) {
    server.route("/big", {200, std::string(1000, 'b'), {}, 0, 0, false});
    server.route("/to-ftp", {302, "", {{"Location", "ftp://127.0.0.1/x"}}, 0, 0, false});
    server.route("/to-hello", {302, "", {{"Location", "/hello"}}, 0, 0, false});
    server.route("/hello", {200, "hi", {}, 0, 0, false});
    HttpOptions small;
    // The body has 1000 bytes, so the transfer must fail on its size although the server answered
    // 200.
    small.maxBytes = 100;
    struct Case {
        std::string url;
        HttpOptions options;
        // The status of the last HTTP answer received. The redirect to ftp keeps 302, because that
        // answer did arrive; 0 means there was none, as with a refused URL or a closed port.
        int status;
        // Some parts leave out the beginning of a word, so that "onnect" matches both "Connection"
        // and "connect".
        std::string errorPart;  // empty: must succeed
    } cases[] = {
        {server.url("/missing"), {}, 404, "HTTP 404"},
        {server.url("/big"), small, 200, "larger than 100"},
        {server.url("/to-hello"), {}, 200, ""},
        {server.url("/to-ftp"), {}, 302, "tocol"},  // curl: protocol not supported or disabled
        {"ftp://127.0.0.1/file", {}, 0, "refused"},
        {"file:///etc/passwd", {}, 0, "refused"},
        {"http://", {}, 0, "refused"},
        {"http://127.0.0.1:1/closed-port", {}, 0, "onnect"},
    };
    CurlHttpClient http(engine);
    for (const auto& c : cases) {
        int done = 0;
        // The done handler must run exactly once for failures too, including URLs that are refused
        // before any connection. A null progress handler is allowed.
        auto req = http.get(c.url, {nullptr, [&](const HttpRequest&) { ++done; }}, c.options);
        ASSERT_TRUE(runUntil([&] { return req->isDone(); })) << c.url;
        EXPECT_EQ(done, 1) << c.url;
        EXPECT_EQ(req->status(), c.status) << c.url;
        if (c.errorPart.empty()) {
            EXPECT_TRUE(req->succeeded()) << c.url << ": " << req->error();
        } else {
            EXPECT_FALSE(req->succeeded()) << c.url;
            EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << c.url << ": " << req->error();
        }
    }
    // The redirect is the only case that leads here, so one hit shows that it was followed, and
    // followed once.
    EXPECT_EQ(server.hits("/hello"), 1);
}

TEST_F(HttpFixture, TotalTimeoutEndsAStalledRequest) {
    server.route("/stall", {200, "", {}, 0, 0, true});
    CurlHttpClient http(engine);
    HttpOptions quick;
    // Far below the roughly ten seconds of runUntil, so it is the request's own limit that ends
    // the wait.
    quick.totalTimeoutSeconds = 0.3;
    auto req = http.get(server.url("/stall"), {}, quick);
    ASSERT_TRUE(runUntil([&] { return req->isDone(); }));
    EXPECT_FALSE(req->succeeded());
    EXPECT_NE(req->error().find("imed out"), std::string::npos) << req->error();
}

TEST_F(HttpFixture, DownloadWritesOnlyItsTarget) {
    TempDir dir;
    server.route("/file", {200, std::string(20000, 'f'), {}, 4096, 2, false});
    CurlHttpClient http(engine);
    const auto target = dir / "cache/sub/file.bin";  // folders made on demand
    auto ok = http.download(server.url("/file"), target, {});
    auto missing = http.download(server.url("/missing"), dir / "cache/missing.bin", {});
    ASSERT_TRUE(runUntil([&] { return ok->isDone() && missing->isDone(); }));
    EXPECT_TRUE(ok->succeeded()) << ok->error();
    EXPECT_EQ(readFile(target), std::string(20000, 'f'));
    EXPECT_EQ(ok->bytesReceived(), 20000u);
    // The bytes went to the file and are not also kept in memory, though bytesReceived still
    // counts them.
    EXPECT_TRUE(ok->body().empty());
    EXPECT_FALSE(missing->succeeded());
    std::vector<std::string> files;
    // Listing the whole tree checks two things at once: the 404 left no missing.bin, and neither
    // download left a temporary file behind.
    for (auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file())
            files.push_back(std::filesystem::relative(e.path(), dir.path()).string());
    EXPECT_EQ(files, std::vector<std::string>{"cache/sub/file.bin"});
}

TEST_F(HttpFixture, CancelStopsHandlersAndRemovesThePartialFile) {
    TempDir dir;
    server.route("/slow", {200, std::string(400000, 's'), {}, 2000, 5, false});
    CurlHttpClient http(engine);
    int doneCalls = 0, progressAfterCancel = 0;
    bool cancelled = false;
    // The flag counts as 0 until it is set, so progress reports before the cancel do not add to
    // the sum.
    auto req = http.download(server.url("/slow"), dir / "slow.bin",
                             {[&](const HttpRequest&) { progressAfterCancel += cancelled; },
                              [&](const HttpRequest&) { ++doneCalls; }});
    // Cancelling only after bytes have arrived makes sure the transfer is under way; the bounds on
    // progress show that it is not finished either.
    ASSERT_TRUE(runUntil([&] { return req->bytesReceived() > 0; }));
    EXPECT_GT(req->progress(), 0.0f);
    EXPECT_LT(req->progress(), 1.0f);
    req->cancel();
    cancelled = true;
    // Waited for rather than checked at once, as the partial file may still be there when cancel
    // returns.
    ASSERT_TRUE(runUntil([&] { return !std::filesystem::exists(dir / "slow.bin.part"); }));
    runFrames(30);
    EXPECT_EQ(doneCalls, 0);
    EXPECT_EQ(progressAfterCancel, 0);
    // A cancelled request never becomes done. Code that waits for isDone must stop waiting by
    // itself once it has cancelled.
    EXPECT_FALSE(req->isDone());
    EXPECT_FALSE(std::filesystem::exists(dir / "slow.bin"));
}

TEST_F(HttpFixture, ConcurrentRequestsAreCapped) {
    server.route("/paced", {200, std::string(3000, 'p'), {}, 1000, 40, false});
    CurlHttpClient http(engine, {2, 5});
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int i = 0; i < 5; ++i)
        reqs.push_back(http.get(server.url("/paced"), {}));
    ASSERT_TRUE(runUntil([&] {
        for (auto& r : reqs)
            if (!r->isDone())
                return false;
        return true;
    }));
    for (auto& r : reqs)
        EXPECT_TRUE(r->succeeded()) << r->error();
    // Five requests were made at once. A peak of exactly 2 shows that the limit held and that both
    // places were used; the other requests waited and then succeeded.
    EXPECT_EQ(server.peakConcurrent(), 2);
}

TEST_F(HttpFixture, NothingArrivesAfterTheClientIsGone) {
    server.route("/paced", {200, std::string(3000, 'p'), {}, 1000, 20, false});
    int calls = 0;
    std::shared_ptr<HttpRequest> req;
    {
        CurlHttpClient http(engine);
        req = http.get(server.url("/paced"),
                       {[&](const HttpRequest&) { ++calls; }, [&](const HttpRequest&) { ++calls; }});
        // Real time passes without a frame, so the transfer can begin while nothing is delivered
        // yet. The client is then destroyed with the request unfinished.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The engine goes on without the client, so a callback still queued would run in these frames.
    // The shared pointer keeps the request readable, and it stays not done.
    runFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(req->isDone());
}
