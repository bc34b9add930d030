#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Result.h"

struct sqlite3;

namespace store {

// One purchase the sandbox store approved.
struct LedgerEntry {
    std::string transactionId;
    std::string productId;
    // The payload given at purchase time: the game server's order id.
    std::string payload;
    std::string token;
    int64_t purchaseTimeMillis = 0;
    bool consumed = false;
};

// The sandbox store's book of approved purchases, in an SQLite file (WAL, mode 0600). An
// approval is on disk before anyone hears of it, so a purchase survives a crash the way it
// does with a platform store. Blocking: used only from the store's worker thread.
//
// Every opening of the ledger puts a random mark of its own in the transaction ids it makes, so a
// ledger lost, started afresh or gone back in time (a backup put back, a -wal lost in a kill)
// never hands out an id an earlier run gave: a server credits a repeated one nothing.
class SandboxLedger {
  public:
    struct Opened {
        std::unique_ptr<SandboxLedger> ledger;
        // Set when the file was not a usable ledger: why, the dated name it was kept under, and
        // how many purchases could still be read from it into the fresh one.
        std::optional<std::string> damage;
        std::filesystem::path keptAs;
        std::size_t recovered = 0;
    };
    // Opens or creates the ledger. A file that is not a usable ledger (cut short, overwritten,
    // another schema, not writable) is kept aside under a dated name, and what can still be read
    // of it goes into a fresh ledger in its place. Failures of the disk or folder stay errors.
    static engine::Result<Opened> openOrReplace(const std::filesystem::path& file,
                                                const engine::DateTime& now);
    ~SandboxLedger();
    SandboxLedger(const SandboxLedger&) = delete;
    SandboxLedger& operator=(const SandboxLedger&) = delete;

    // Every purchase, oldest first.
    engine::Result<std::vector<LedgerEntry>> entries() const;
    // The number the next transaction takes (1 for an empty book).
    engine::Result<int64_t> nextNumber() const;
    // The transaction id of that number in this ledger.
    std::string transactionId(int64_t number) const;
    engine::Result<void> add(const LedgerEntry& entry);
    // False when no unconsumed purchase has that transaction id.
    engine::Result<bool> consume(const std::string& transactionId);

  private:
    SandboxLedger(sqlite3* db, std::string mark) : db_(db), mark_(std::move(mark)) {}
    // `damaged` tells a file that is not a usable ledger from a failure of the disk or folder.
    static engine::Result<std::unique_ptr<SandboxLedger>> openFile(const std::filesystem::path& file,
                                                                   bool& damaged);
    engine::Result<void> insert(const char* verb, std::optional<int64_t> number, const LedgerEntry& entry);
    engine::Result<void> addAll(const std::vector<std::pair<int64_t, LedgerEntry>>& numbered);

    sqlite3* db_;
    std::string mark_;
};

}  // namespace store
