#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
class SandboxLedger {
  public:
    static engine::Result<std::unique_ptr<SandboxLedger>> open(const std::filesystem::path& file);
    ~SandboxLedger();
    SandboxLedger(const SandboxLedger&) = delete;
    SandboxLedger& operator=(const SandboxLedger&) = delete;

    // Every purchase, oldest first.
    engine::Result<std::vector<LedgerEntry>> entries() const;
    // The number the next transaction takes (1 for an empty book).
    engine::Result<int64_t> nextNumber() const;
    engine::Result<void> add(const LedgerEntry& entry);
    // False when no unconsumed purchase has that transaction id.
    engine::Result<bool> consume(const std::string& transactionId);

  private:
    explicit SandboxLedger(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace store
