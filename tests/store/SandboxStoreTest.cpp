#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "store/sandbox/SandboxStore.h"
#include "tests/engine/TempDir.h"

namespace store {
namespace {

// A transaction id without its run's mark: "SBX.1".
std::string serial(const std::string& transactionId) {
    return std::regex_replace(transactionId, std::regex(R"(^SBX\.[0-9a-f]{16}\.)"), "SBX.");
}

// What the store told, one line each.
class RecordingListener : public PurchaseListener {
  public:
    std::vector<std::string> heard;
    // The transaction ids handed over, whole.
    std::vector<std::string> ids;
    void onInitialized() override { heard.push_back("initialised"); }
    void onInitializeFailed(InitializationFailureReason, const std::optional<std::string>&) override {
        heard.push_back("init failed");
    }
    ProcessingResult processPurchase(const StoreProduct* product) override {
        heard.push_back("purchase " + product->id + " " + serial(product->transactionID));
        ids.push_back(product->transactionID);
        return ProcessingResult::Pending;
    }
    void onPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.id + " " + std::to_string(static_cast<int>(reason)));
    }
};

class SandboxStoreTest : public ::testing::Test {
  protected:
    // Steps until the listener has heard `count` things (the ledger works on its own thread).
    // The ledger is written on the store's own thread; a loaded machine's disk can take seconds.
    bool hear(std::size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (listener.heard.size() < count && std::chrono::steady_clock::now() < until) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return listener.heard.size() >= count;
    }
    SandboxStore::Options options() {
        return {dir.path() / "sandbox-store.db", "com.test",
                [this](const std::string& line) { logged += line + "\n"; }};
    }

    TempDir dir;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RecordingListener listener;
    std::string logged;
};

// A product whose purchase is not consumed cannot be bought again, in this run or the next; the
// next run hands it over again; consumed, it can be bought anew.
TEST_F(SandboxStoreTest, AnUnconsumedPurchaseIsRefusedAgainAndHandedOverAfterARestart) {
    {
        SandboxStore store(engine, options());
        store.initialize(listener, {"5", "6"});
        ASSERT_TRUE(hear(1));
        store.initiatePurchase("5", "ORD-1");
        ASSERT_TRUE(hear(2));
        store.initiatePurchase("5", "ORD-2");
        ASSERT_TRUE(hear(3));
        store.initiatePurchase("7", "ORD-3");
        ASSERT_TRUE(hear(4));
        EXPECT_EQ(listener.heard,
                  (std::vector<std::string>{"initialised", "purchase 5 SBX.1", "failed 5 1", "failed 7 2"}));
    }
    listener.heard.clear();
    SandboxStore again(engine, options());
    again.initialize(listener, {});
    ASSERT_TRUE(hear(2));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialised", "purchase 5 SBX.1"}));
    // Started again in the same run, it is not handed over a second time.
    again.initialize(listener, {"6"});
    ASSERT_TRUE(hear(3));
    again.confirmPendingPurchase("5");
    again.setOutcome({SandboxStore::Outcome::Kind::Fail, PurchaseFailureReason::PaymentDeclined});
    again.initiatePurchase("5", "ORD-4");
    ASSERT_TRUE(hear(4));
    again.setOutcome({});
    again.initiatePurchase("5", "ORD-5");
    ASSERT_TRUE(hear(5));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialised", "purchase 5 SBX.1", "initialised",
                                                        "failed 5 5", "purchase 5 SBX.2"}));
    ASSERT_EQ(again.ledger().size(), 2u);
    EXPECT_TRUE(again.ledger()[0].consumed);
    EXPECT_EQ(again.ledger()[1].payload, "ORD-5");
}

// Asked again (after a login), every purchase not consumed is handed over once per asking, also
// when it was handed over before in this run; a consumed one never is; before the start nothing.
TEST_F(SandboxStoreTest, AskedAgainItHandsOverEachUnconsumedPurchaseOnce) {
    SandboxStore store(engine, options());
    store.handOverPending();
    store.initialize(listener, {"5", "6"});
    ASSERT_TRUE(hear(1));
    store.initiatePurchase("5", "ORD-1");
    store.initiatePurchase("6", "ORD-2");
    ASSERT_TRUE(hear(3));
    store.confirmPendingPurchase("6");
    store.handOverPending();
    // Held, the handing over waits, and asking twice meanwhile still hands it over once.
    store.setOutcome({SandboxStore::Outcome::Kind::Hold, {}});
    store.handOverPending();
    store.handOverPending();
    store.setOutcome({});
    ASSERT_TRUE(hear(5));
    for (int i = 0; i < 10; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialised", "purchase 5 SBX.1", "purchase 6 SBX.2",
                                                        "purchase 5 SBX.1", "purchase 5 SBX.1"}));
}

// A ledger damaged between runs: a file that is no ledger is kept aside with its reason, what can
// still be read of it goes on (its pending purchase handed over again), the store sells again,
// and no transaction id is ever handed out twice.
TEST_F(SandboxStoreTest, ADamagedLedgerIsKeptAsideReadAsFarAsItCanAndNeverRepeatsAnId) {
    const auto file = dir.path() / "sandbox-store.db";
    const auto overwrite = [file](std::uintmax_t from, std::uintmax_t to, bool random) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        std::mt19937 bits(7);
        f.seekp(static_cast<std::streamoff>(from));
        for (std::uintmax_t i = from; i < to; ++i)
            f.put(random ? static_cast<char>(bits()) : '\0');
    };
    struct Case {
        const char* name;
        std::function<void(std::uintmax_t size)> damage;
        bool keptAside;
        // The pending purchase of the first run is read back and handed over again.
        bool recovered;
    };
    const Case cases[] = {
        {"cut to nothing", [&](std::uintmax_t) { std::filesystem::resize_file(file, 0); }, false, false},
        {"zero-filled", [&](std::uintmax_t size) { overwrite(0, size, false); }, true, false},
        {"cut short", [&](std::uintmax_t size) { std::filesystem::resize_file(file, size / 2 + 100); }, true,
         false},
        {"a random tail", [&](std::uintmax_t size) { overwrite(size - 4096, size, true); }, true, true},
        {"its header overwritten", [&](std::uintmax_t) { overwrite(0, 100, true); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        listener = RecordingListener();
        logged.clear();
        {
            SandboxStore store(engine, options());
            store.initialize(listener, {"5", "6"});
            ASSERT_TRUE(hear(1));
            store.initiatePurchase("5", "ORD-1");
            ASSERT_TRUE(hear(2));
        }
        ASSERT_EQ(listener.ids.size(), 1u);
        const std::string first = listener.ids[0];
        c.damage(std::filesystem::file_size(file));

        listener.heard.clear();
        SandboxStore store(engine, options());
        store.initialize(listener, {"5", "6"});
        ASSERT_TRUE(hear(1));
        EXPECT_EQ(listener.heard[0], "initialised") << logged;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (const std::string name = entry.path().filename().string();
                name.rfind("sandbox-store.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
                aside.push_back(entry.path());
        EXPECT_EQ(aside.size(), c.keptAside ? 1u : 0u) << logged;
        EXPECT_EQ(logged.find("the ledger was damaged (") != std::string::npos, c.keptAside) << logged;
        if (c.recovered) {
            ASSERT_TRUE(hear(2)) << logged;
            EXPECT_EQ(listener.ids.back(), first) << "the pending purchase under its own id";
            EXPECT_NE(logged.find("1 purchase(s) read from it"), std::string::npos) << logged;
        }
        // Still selling, and the next purchase never takes an id handed out before.
        const std::size_t before = listener.heard.size();
        store.initiatePurchase("6", "ORD-2");
        ASSERT_TRUE(hear(before + 1)) << logged;
        EXPECT_EQ(listener.heard.back().rfind("purchase 6 ", 0), 0u) << listener.heard.back();
        EXPECT_NE(listener.ids.back(), first);
    }
}

// Histories of the ledger file between runs, one letter a step: b a run that buys a product,
// w the same but the file alone is copied while it runs (its last purchase only in the -wal), k a
// copy of the file kept between runs, p the copy put back and its -wal and -shm gone (a restored
// backup, or a -wal lost in a kill), x the file removed. No two purchases ever share an id.
TEST_F(SandboxStoreTest, NoTwoPurchasesShareATransactionIdWhateverTheFileWentBackTo) {
    const auto file = dir.path() / "sandbox-store.db";
    const auto copy = dir.path() / "kept.db";
    const struct {
        const char* name;
        const char* history;
    } cases[] = {
        {"a backup put back", "bkbpb"},
        {"the same backup put back twice", "bkbpbpb"},
        {"the -wal lost after a kill", "bwpb"},
        {"the file removed", "bxb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::vector<std::string> ids;
        for (const char* step = c.history; *step; ++step) {
            std::error_code ec;
            if (*step == 'k') {
                std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
            } else if (*step == 'p') {
                std::filesystem::copy_file(copy, file, std::filesystem::copy_options::overwrite_existing);
                std::filesystem::remove(file.string() + "-wal", ec);
                std::filesystem::remove(file.string() + "-shm", ec);
            } else if (*step == 'x') {
                std::filesystem::remove(file);
            } else {
                // A product of its own each run: the earlier ones are still pending, handed over.
                const std::string product = std::to_string(ids.size() + 1);
                listener = RecordingListener();
                SandboxStore store(engine, options());
                store.initialize(listener, {"1", "2", "3", "4"});
                ASSERT_TRUE(hear(1)) << logged;
                store.initiatePurchase(product, "ORD");
                const auto bought = [&] {
                    std::size_t n = 0;
                    for (const std::string& line : listener.heard)
                        if (line.rfind("purchase ", 0) == 0 && ++n &&
                            line.rfind("purchase " + product + " ", 0) == 0)
                            return std::optional<std::string>(listener.ids[n - 1]);
                    return std::optional<std::string>();
                };
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!bought() && std::chrono::steady_clock::now() < until)
                    hear(listener.heard.size() + 1);
                ASSERT_TRUE(bought()) << logged;
                ids.push_back(*bought());
                if (*step == 'w')
                    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
            }
        }
        for (std::size_t i = 0; i < ids.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(ids[i], ids[j]) << "purchases " << j + 1 << " and " << i + 1;
    }
}

}  // namespace
}  // namespace store
