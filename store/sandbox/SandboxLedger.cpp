#include "store/sandbox/SandboxLedger.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/PrivateFolder.h"

namespace store {

using engine::fail;
using engine::Result;

namespace {

std::string describe(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

Result<std::unique_ptr<SandboxLedger>> SandboxLedger::open(const std::filesystem::path& file) {
    if (file.has_parent_path())
        if (auto made = engine::createPrivateFolder(file.parent_path()); !made)
            return fail("ledger: " + made.error());
    // Owner-only before SQLite opens it; its journal files take the same mode.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail("ledger: cannot open " + file.string());
    ::fchmod(fd, 0600);
    ::close(fd);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const std::string why = db ? describe(db) : "out of memory";
        sqlite3_close(db);
        return fail("ledger: " + file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db, 2000);
    char* message = nullptr;
    const int rc = sqlite3_exec(db,
                                "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                "CREATE TABLE IF NOT EXISTS purchases ("
                                " number INTEGER PRIMARY KEY, transaction_id TEXT UNIQUE NOT NULL,"
                                " product_id TEXT NOT NULL, payload TEXT NOT NULL, token TEXT NOT NULL,"
                                " purchase_time INTEGER NOT NULL, consumed INTEGER NOT NULL)",
                                nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string why = message ? message : describe(db);
        sqlite3_free(message);
        sqlite3_close(db);
        return fail("ledger: " + file.string() + ": " + why);
    }
    return std::unique_ptr<SandboxLedger>(new SandboxLedger(db));
}

SandboxLedger::~SandboxLedger() {
    sqlite3_close(db_);
}

Result<std::vector<LedgerEntry>> SandboxLedger::entries() const {
    Statement q(db_,
                "SELECT transaction_id, product_id, payload, token, purchase_time, consumed FROM purchases"
                " ORDER BY number");
    if (!q)
        return fail("ledger: " + describe(db_));
    std::vector<LedgerEntry> all;
    int rc;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW)
        all.push_back({q.text(0), q.text(1), q.text(2), q.text(3), sqlite3_column_int64(q.get(), 4),
                       sqlite3_column_int64(q.get(), 5) != 0});
    if (rc != SQLITE_DONE)
        return fail("ledger: " + describe(db_));
    return all;
}

Result<int64_t> SandboxLedger::nextNumber() const {
    Statement q(db_, "SELECT COALESCE(MAX(number), 0) + 1 FROM purchases");
    if (!q || sqlite3_step(q.get()) != SQLITE_ROW)
        return fail("ledger: " + describe(db_));
    return int64_t{sqlite3_column_int64(q.get(), 0)};
}

Result<void> SandboxLedger::add(const LedgerEntry& entry) {
    Statement q(db_,
                "INSERT INTO purchases (transaction_id, product_id, payload, token, purchase_time, consumed)"
                " VALUES (?, ?, ?, ?, ?, ?)");
    if (!q)
        return fail("ledger: " + describe(db_));
    q.bind(1, entry.transactionId);
    q.bind(2, entry.productId);
    q.bind(3, entry.payload);
    q.bind(4, entry.token);
    q.bind(5, entry.purchaseTimeMillis);
    q.bind(6, int64_t{entry.consumed ? 1 : 0});
    if (sqlite3_step(q.get()) != SQLITE_DONE)
        return fail("ledger: " + describe(db_));
    return {};
}

Result<bool> SandboxLedger::consume(const std::string& transactionId) {
    Statement q(db_, "UPDATE purchases SET consumed = 1 WHERE transaction_id = ? AND consumed = 0");
    if (!q)
        return fail("ledger: " + describe(db_));
    q.bind(1, transactionId);
    if (sqlite3_step(q.get()) != SQLITE_DONE)
        return fail("ledger: " + describe(db_));
    return sqlite3_changes(db_) > 0;
}

}  // namespace store
