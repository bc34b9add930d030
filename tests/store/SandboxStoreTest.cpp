#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "store/sandbox/SandboxStore.h"
#include "tests/engine/TempDir.h"

namespace store {
namespace {

// What the store told, one line each.
class RecordingListener : public PurchaseListener {
  public:
    std::vector<std::string> heard;
    void onInitialized() override { heard.push_back("initialised"); }
    void onInitializeFailed(InitializationFailureReason, const std::optional<std::string>&) override {
        heard.push_back("init failed");
    }
    ProcessingResult processPurchase(const StoreProduct* product) override {
        heard.push_back("purchase " + product->id + " " + product->transactionID);
        return ProcessingResult::Pending;
    }
    void onPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.id + " " + std::to_string(static_cast<int>(reason)));
    }
};

class SandboxStoreTest : public ::testing::Test {
  protected:
    // Steps until the listener has heard `count` things (the ledger works on its own thread).
    bool hear(std::size_t count) {
        for (int i = 0; i < 2000 && listener.heard.size() < count; ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return listener.heard.size() >= count;
    }
    SandboxStore::Options options() const { return {dir.path() / "sandbox-store.db", "com.test", {}}; }

    TempDir dir;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RecordingListener listener;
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

}  // namespace
}  // namespace store
