// A name lookup that hangs must not hold the other requests back once its own time-out passed.
// This program replaces getaddrinfo: one host name waits on a gate the test opens at the end,
// every other name goes to the real resolver.

#include <dlfcn.h>
#include <netdb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Clock.h"
#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"
#include "tests/support/HttpTestServer.h"

namespace {

constexpr const char* kStuckHost = "stuck-lookup.test";

// Guards gateOpen and stuckLookups, which the lookup and the test may touch from different
// threads.
std::mutex gateMutex;
std::condition_variable gateOpened;
bool gateOpen = false;
int stuckLookups = 0;

void openGate() {
    // Setting the flag under the mutex keeps a waiter from missing the wake-up between its check
    // and its sleep.
    std::lock_guard lock(gateMutex);
    gateOpen = true;
    gateOpened.notify_all();
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    if (node && std::strcmp(node, kStuckHost) == 0) {
        std::unique_lock lock(gateMutex);
        ++stuckLookups;
        // Capped, so a failing run still ends.
        gateOpened.wait_for(lock, std::chrono::seconds(15), [] { return gateOpen; });
        return EAI_NONAME;
    }
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the definition after this one; a plain call here would recurse.
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, res);
}

namespace {

using namespace engine;

struct SlowLookup : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    HttpTestServer server;

    // Runs before the members are destroyed, so a waiting lookup is released even when an ASSERT
    // ended the test early.
    ~SlowLookup() override { openGate(); }

    bool runUntil(const std::function<bool()>& pred) {
        // Engine time moves 1/60 s a round and real time at least 2 ms, so 5000 rounds wait 10 s
        // or more.
        for (int i = 0; i < 5000; ++i) {
            engine.step(1.0f / 60);
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool gateStillShut() {
        std::lock_guard lock(gateMutex);
        // The count shows that the lookup really entered the replacement; a shut gate alone would
        // also hold if nobody had asked.
        return !gateOpen && stuckLookups > 0;
    }
};

TEST_F(SlowLookup, AHungLookupTimesOutAndLaterRequestsStillRun) {
    server.route("/hello", {200, "hi", {}, 0, 0, false});
    CurlHttpClient http(engine);
    HttpOptions quick;
    // Both limits lie well below the 15 s for which the lookup can be held.
    quick.connectTimeoutSeconds = 0.3;
    quick.totalTimeoutSeconds = 0.5;
    auto stuck = http.get(std::string("http://") + kStuckHost + "/track", {}, quick);
    ASSERT_TRUE(runUntil([&] { return stuck->isDone(); }));
    EXPECT_FALSE(stuck->succeeded());
    EXPECT_TRUE(gateStillShut()) << "the time-out waited for the lookup";

    auto next = http.get(server.url("/hello"), {});
    ASSERT_TRUE(runUntil([&] { return next->isDone(); }));
    EXPECT_TRUE(next->succeeded()) << next->error();
    EXPECT_TRUE(gateStillShut()) << "the next request waited for the hung lookup";
}

}  // namespace
