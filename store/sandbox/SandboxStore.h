#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/BackgroundWorker.h"
#include "store/sandbox/SandboxLedger.h"
#include "store/service/PurchaseService.h"

namespace engine {
class Engine;
}

namespace store {

// The desktop's purchase service: a store of our own that approves every purchase of a
// registered product and keeps it in a ledger on disk until it is confirmed. Like a platform
// store it refuses a second purchase of a product whose last one is not consumed yet; it hands
// every unconfirmed purchase to the listener when it has started, and again when asked.
// The ledger is read and written on a worker thread; the listener hears on the main thread.
//
// A test harness may script the answers (approve, fail, cancel, hold); the client allows that
// only with the automation hook on.
class SandboxStore : public PurchaseService {
  public:
    static constexpr const char* STORE_NAME = "SandboxStore";

    // What the store answers to the purchases started from now on.
    struct Outcome {
        enum class Kind { Approve, Fail, Hold } kind = Kind::Approve;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    };

    struct Options {
        std::filesystem::path ledgerFile;
        std::string packageName;
        std::function<void(const std::string& line)> log;
    };

    SandboxStore(engine::Engine& engine, Options options);
    ~SandboxStore() override;

    void initialize(PurchaseListener& listener, const std::vector<std::string>& consumableIds) override;
    void detach(PurchaseListener& listener) override;
    const StoreProduct* product(const std::string& id) const override;
    std::vector<StoreProduct> products() const override;
    void initiatePurchase(const std::string& productId, const std::string& payload) override;
    void confirmPendingPurchase(const std::string& productId) override;
    void handOverPending() override;

    // The answer to purchases from now on. Leaving Hold answers the held purchases with the new
    // outcome and hands over the held deliveries.
    void setOutcome(Outcome outcome);
    const Outcome& outcome() const { return outcome_; }
    // Every purchase in the book this run knows of, oldest first.
    const std::vector<LedgerEntry>& ledger() const { return book_; }
    bool initialised() const { return initialised_; }

  private:
    struct Held {
        std::string productId, payload;
    };
    struct Worker;

    void finishInitialize();
    void approve(const std::string& productId, const std::string& payload);
    void fail(const std::string& productId, PurchaseFailureReason reason);
    void deliver(const std::string& transactionId);
    void consume(const std::string& transactionId);
    void answer(const Held& held, const Outcome& outcome);
    bool unconsumed(const std::string& productId) const;
    void post(std::function<void()> fn);
    void log(const std::string& line) const;

    engine::Engine& engine_;
    Options options_;
    std::shared_ptr<Worker> worker_;
    engine::BackgroundWorker thread_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    PurchaseListener* listener_ = nullptr;
    std::vector<std::string> registered_;
    std::map<std::string, StoreProduct> products_;
    bool initialised_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    std::vector<LedgerEntry> book_;
    // Handed over this run: a purchase goes to the listener once per run unless confirmed.
    std::set<std::string> delivered_;
    // Products whose purchase is under way (approved and being written, or held).
    std::set<std::string> inPurchase_;
    Outcome outcome_;
    std::deque<Held> heldPurchases_;
    std::deque<std::string> heldDeliveries_;
};

}  // namespace store
