/*
 * Acts as a store of its own: it approves, fails or holds purchases by the outcome set and records
 * approvals in a SandboxLedger. Jobs on the worker thread touch the ledger, while book_, products_
 * and the sets of pending work belong to the main thread; results come back through engine_.post.
 * book_ mirrors the ledger's rows, so asking for an unconsumed purchase needs no disk. A purchase
 * runs through initiatePurchase, approve and deliver to consume, which follows at once or through
 * confirmPendingPurchase.
 */
#include "store/sandbox/SandboxStore.h"

#include <algorithm>
#include <random>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "store/payment/StoreReceipt.h"

namespace store {

// The ledger lives on the worker thread; jobs hold it while they run.
struct SandboxStore::Worker {
    std::filesystem::path file;
    // Null until an opening succeeds and again after a failed read, so jobs test it first.
    std::unique_ptr<SandboxLedger> ledger;
};

namespace {

std::string randomToken() {
    std::random_device device;
    // Two draws make the 64-bit seed; each digit then takes the low four bits of one output.
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += kHex[bits() & 15];
    return token;
}

}  // namespace

SandboxStore::SandboxStore(engine::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), worker_(std::make_shared<Worker>()) {
    worker_->file = options_.ledgerFile;
}

SandboxStore::~SandboxStore() = default;

void SandboxStore::log(const std::string& line) const {
    if (options_.log)
        options_.log("SandboxStore : " + line);
}

void SandboxStore::post(std::function<void()> fn) {
    // alive_ goes with the store, so a callback that runs after the store's end finds the pointer
    // expired and does nothing.
    engine_.post([alive = std::weak_ptr<int>(alive_), fn = std::move(fn)] {
        if (!alive.expired())
            fn();
    });
}

// May be called again: the listener is replaced and new ids are added once each. A loaded ledger
// is not read again. During a load the call just returns, as that load ends in finishInitialize,
// which takes the ids and the listener as they then stand.
void SandboxStore::initialize(PurchaseListener& listener, const std::vector<std::string>& consumableIds) {
    listener_ = &listener;
    for (const std::string& id : consumableIds)
        if (std::find(registered_.begin(), registered_.end(), id) == registered_.end())
            registered_.push_back(id);
    if (loaded_) {
        post([this] { finishInitialize(); });
        return;
    }
    if (loading_)
        return;
    loading_ = true;
    // The name a damaged ledger is kept under is dated here: the clock is the main thread's.
    const engine::DateTime now = engine_.clock().localDateTime();
    thread_.run([this, worker = worker_, now, alive = std::weak_ptr<int>(alive_)] {
        std::vector<LedgerEntry> entries;
        std::string damage, error;
        if (!worker->ledger) {
            auto opened = SandboxLedger::openOrReplace(worker->file, now);
            if (opened) {
                worker->ledger = std::move(opened->ledger);
                if (opened->damage)
                    damage = "the ledger was damaged (" + *opened->damage + "); kept as " +
                             opened->keptAs.string() + "; " + std::to_string(opened->recovered) +
                             " purchase(s) read from it into a fresh ledger";
            } else {
                error = opened.error();
            }
        }
        if (worker->ledger) {
            if (auto read = worker->ledger->entries()) {
                entries = std::move(*read);
            } else {
                // Opened afresh on the next start, which keeps a damaged file aside.
                error = read.error();
                worker->ledger.reset();
            }
        }
        engine_.post([this, alive, entries = std::move(entries), error, damage]() mutable {
            if (alive.expired())
                return;
            loading_ = false;
            if (!damage.empty())
                log(damage);
            // loaded_ stays false after an error, so the next initialize starts a new load.
            if (!error.empty()) {
                log("the ledger cannot be read: " + error);
                if (listener_)
                    listener_->onInitializeFailed(InitializationFailureReason::PurchasingUnavailable, error);
                return;
            }
            book_ = std::move(entries);
            loaded_ = true;
            finishInitialize();
        });
    });
}

void SandboxStore::finishInitialize() {
    for (const std::string& id : registered_)
        products_[id] = StoreProduct{id, true, std::nullopt, ""};
    initialised_ = true;
    if (!listener_)
        return;
    listener_->onInitialized();
    // Purchases approved before and never confirmed, whatever was registered this time, as a
    // platform store lists every purchase it still holds.
    std::vector<std::string> due;
    // The ids are gathered first, so no loop runs over book_ while deliver calls the listener.
    // delivered_ keeps a second initialize from handing over the same purchase again.
    for (const LedgerEntry& e : book_)
        if (!e.consumed && !delivered_.count(e.transactionId)) {
            due.push_back(e.transactionId);
            products_.try_emplace(e.productId, StoreProduct{e.productId, true, std::nullopt, ""});
        }
    for (const std::string& transactionId : due) {
        delivered_.insert(transactionId);
        if (outcome_.kind == Outcome::Kind::Hold)
            heldDeliveries_.push_back(transactionId);
        else
            deliver(transactionId);
    }
}

void SandboxStore::detach(PurchaseListener& listener) {
    // A listener that initialize has already replaced cannot cut off its successor.
    if (listener_ == &listener)
        listener_ = nullptr;
}

const StoreProduct* SandboxStore::product(const std::string& id) const {
    auto it = products_.find(id);
    return it == products_.end() ? nullptr : &it->second;
}

std::vector<StoreProduct> SandboxStore::products() const {
    std::vector<StoreProduct> all;
    for (const auto& [id, p] : products_)
        all.push_back(p);
    return all;
}

bool SandboxStore::unconsumed(const std::string& productId) const {
    return std::any_of(book_.begin(), book_.end(),
                       [&](const LedgerEntry& e) { return !e.consumed && e.productId == productId; });
}

void SandboxStore::initiatePurchase(const std::string& productId, const std::string& payload) {
    if (!initialised_ || !products_.count(productId)) {
        log("purchase of unknown product " + productId);
        post([this, productId] { fail(productId, PurchaseFailureReason::ProductUnavailable); });
        return;
    }
    // One purchase of a product at a time, and none while the last one is not consumed.
    if (unconsumed(productId) || inPurchase_.count(productId)) {
        log("purchase of " + productId + " refused: an earlier one is not consumed");
        post([this, productId] { fail(productId, PurchaseFailureReason::ExistingPurchasePending); });
        return;
    }
    // inPurchase_ covers the time from the request to its answer, when book_ does not show the
    // purchase yet; unconsumed covers the time after. A held purchase stays in the set, so a
    // second request for its product is refused.
    inPurchase_.insert(productId);
    const Held purchase{productId, payload};
    if (outcome_.kind == Outcome::Kind::Hold) {
        heldPurchases_.push_back(purchase);
        return;
    }
    answer(purchase, outcome_);
}

// Whatever is not Approve ends as a failure with the outcome's reason, so the callers turn Hold
// aside first.
void SandboxStore::answer(const Held& held, const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::Approve) {
        approve(held.productId, held.payload);
        return;
    }
    post([this, held, reason = outcome.reason] {
        // Cleared before the listener hears, so it can ask for the product again from inside
        // onPurchaseFailed.
        inPurchase_.erase(held.productId);
        fail(held.productId, reason);
    });
}

void SandboxStore::approve(const std::string& productId, const std::string& payload) {
    LedgerEntry entry;
    entry.productId = productId;
    entry.payload = payload;
    // Whole seconds turned into milliseconds: 1700 becomes 1700000.
    entry.purchaseTimeMillis = engine_.clock().utcSecondsSince1970() * 1000;
    thread_.run([this, worker = worker_, entry, alive = std::weak_ptr<int>(alive_)]() mutable {
        std::string error = worker->ledger ? "" : "no ledger";
        if (worker->ledger) {
            // Number, id and row are made in one job, so no other job on the worker thread can
            // take the number in between.
            auto number = worker->ledger->nextNumber();
            if (number) {
                entry.transactionId = worker->ledger->transactionId(*number);
                entry.token = randomToken();
                if (auto added = worker->ledger->add(entry); !added)
                    error = added.error();
            } else {
                error = number.error();
            }
        }
        // The approval is on disk before the listener hears of it.
        engine_.post([this, alive, entry, error] {
            if (alive.expired())
                return;
            inPurchase_.erase(entry.productId);
            // Without a row in the ledger nothing is delivered: the purchase fails, and the
            // product is free to be asked for again.
            if (!error.empty()) {
                log("purchase of " + entry.productId + " not recorded: " + error);
                fail(entry.productId, PurchaseFailureReason::Unknown);
                return;
            }
            // The entry has to be in book_ before deliver, which looks it up there. Being in
            // delivered_ keeps a later initialize from handing it over again.
            book_.push_back(entry);
            delivered_.insert(entry.transactionId);
            deliver(entry.transactionId);
        });
    });
}

void SandboxStore::fail(const std::string& productId, PurchaseFailureReason reason) {
    if (!listener_)
        return;
    // An id that is not in products_ still gets a product to report, with false as its second
    // field.
    StoreProduct failed{productId, products_.count(productId) > 0, std::nullopt, ""};
    listener_->onPurchaseFailed(failed, reason);
}

void SandboxStore::deliver(const std::string& transactionId) {
    auto it = std::find_if(book_.begin(), book_.end(),
                           [&](const LedgerEntry& e) { return e.transactionId == transactionId; });
    // A held delivery may have been confirmed while it waited, so a consumed purchase is passed
    // over.
    if (it == book_.end() || it->consumed || !listener_)
        return;
    GPPayloadJson record;
    record.orderId = it->transactionId;
    record.packageName = options_.packageName;
    record.productId = it->productId;
    record.purchaseTime = std::to_string(it->purchaseTimeMillis);
    record.purchaseState = "0";
    record.purchaseToken = it->token;
    record.developerPayload = it->payload;
    StoreProduct purchased{it->productId, true,
                           StoreReceipt::write(STORE_NAME, it->transactionId, record, false, ""),
                           it->transactionId};
    // Copied out, so consume does not lean on the iterator after the listener has run. An answer
    // other than Complete leaves the purchase unconsumed, and its product cannot be bought again
    // until confirmPendingPurchase.
    const std::string id = it->transactionId;
    if (listener_->processPurchase(&purchased) == ProcessingResult::Complete)
        consume(id);
}

void SandboxStore::confirmPendingPurchase(const std::string& productId) {
    // Goes by product, not by transaction: the first unconsumed entry is taken, which is the
    // oldest, since book_ is loaded in number order and grows at the end.
    auto it = std::find_if(book_.begin(), book_.end(),
                           [&](const LedgerEntry& e) { return !e.consumed && e.productId == productId; });
    if (it == book_.end()) {
        log("nothing pending to confirm for " + productId);
        return;
    }
    consume(it->transactionId);
}

void SandboxStore::consume(const std::string& transactionId) {
    // book_ changes at once and the ledger later on the worker, so the product can be bought again
    // straight away. If that write fails or the app ends before it, the ledger still has the
    // purchase unconsumed and the next start delivers it again.
    for (LedgerEntry& e : book_)
        if (e.transactionId == transactionId)
            e.consumed = true;
    thread_.run([this, worker = worker_, transactionId, alive = std::weak_ptr<int>(alive_)] {
        if (!worker->ledger)
            return;
        if (auto done = worker->ledger->consume(transactionId); !done) {
            std::string error = done.error();
            engine_.post([this, alive, transactionId, error] {
                if (!alive.expired())
                    log("consumption of " + transactionId + " not recorded: " + error);
            });
        }
    });
}

// Unlike finishInitialize, this does not ask delivered_ and hands over unconsumed purchases again,
// so the listener can see one transaction more than once. Under Hold an id waits in
// heldDeliveries_ only once.
void SandboxStore::handOverPending() {
    if (!initialised_ || !listener_)
        return;
    std::vector<std::string> due;
    for (const LedgerEntry& e : book_)
        if (!e.consumed)
            due.push_back(e.transactionId);
    for (const std::string& transactionId : due) {
        delivered_.insert(transactionId);
        if (outcome_.kind != Outcome::Kind::Hold)
            deliver(transactionId);
        else if (std::find(heldDeliveries_.begin(), heldDeliveries_.end(), transactionId) ==
                 heldDeliveries_.end())
            heldDeliveries_.push_back(transactionId);
    }
}

void SandboxStore::setOutcome(Outcome outcome) {
    outcome_ = outcome;
    if (outcome_.kind == Outcome::Kind::Hold)
        return;
    // Both lists are emptied before anything is answered, because the listener may call back into
    // the store and have new entries queued. Recorded purchases are delivered first, then the
    // waiting requests are answered.
    auto purchases = std::move(heldPurchases_);
    auto deliveries = std::move(heldDeliveries_);
    heldPurchases_.clear();
    heldDeliveries_.clear();
    for (const std::string& transactionId : deliveries)
        deliver(transactionId);
    for (const Held& held : purchases)
        answer(held, outcome_);
}

}  // namespace store
