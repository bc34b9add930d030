/*
 * Stores the sandbox store's purchases in SQLite and replaces a file that cannot serve as a
 * ledger. Opening runs in stages: prepare the file, check it, create the table, test its columns,
 * then read every row; a failure at any stage is sorted into damage or an ordinary error. Only
 * damage makes openOrReplace salvage rows, move the file aside and start a fresh one. After that,
 * a purchase goes through nextNumber, transactionId and add, and later consume. The methods share
 * one connection opened without SQLite's own locking, so two threads must not use it at once.
 */
#include "store/sandbox/SandboxLedger.h"

#include <sqlite3.h>

#include <random>

#include "engine/DamagedFile.h"
#include "engine/PrivateFolder.h"

namespace store {

using engine::fail;
using engine::Result;

namespace {

// Copies the message at once, because SQLite overwrites it on later calls and frees it with the
// connection. Call it before closing or rolling back.
std::string describe(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// The file is there but is no ledger we can use, as opposed to a failure of the disk or folder.
bool isDamage(sqlite3* db) {
    // The low byte is the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives 11,
    // SQLITE_CORRUPT. It reads the connection's latest error, so no other SQLite call may come
    // between. Busy, full and I/O errors are not in the list, so they leave the file where it is.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT ||
           code == SQLITE_READONLY;
}

// A prepared statement that finalises itself.
class Statement {
  public:
    // A failed prepare leaves stmt_ null, which operator bool reports, and the reason stays on the
    // connection. SQLite keeps its own copy of the SQL, so callers may pass a temporary string.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    // Not copyable: two owners would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT makes SQLite
    // copy the text, so the string need not outlive the call.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        // A NULL column comes back as a null pointer, which std::string must not be built from.
        return t ? reinterpret_cast<const char*>(t) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// entryAt and readWhatCanBeRead use these columns by position, so a change of order must be made
// there too. openFile also prepares this query to test the schema.
constexpr const char* kSelectAll =
    "SELECT number, transaction_id, product_id, payload, token, purchase_time, consumed FROM purchases";

// Valid only while the statement stands on a row. Column 0, the number, is left out because
// LedgerEntry has no place for it.
LedgerEntry entryAt(const Statement& q) {
    return {q.text(1),
            q.text(2),
            q.text(3),
            q.text(4),
            sqlite3_column_int64(q.get(), 5),
            sqlite3_column_int64(q.get(), 6) != 0};
}

// 64 random bits, new on every opening.
std::string randomMark() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string mark;
    // Four draws give 16 bits each, lowest hex digit first: a draw ending in 0x1a2b adds "b2a1".
    // The mark is 16 characters long.
    for (int i = 0; i < 4; ++i)
        for (unsigned bits = device(), n = 0; n < 4; ++n, bits >>= 4)
            mark += kHex[bits & 15];
    return mark;
}

// The rows of a damaged file that can still be read, in file order, up to the first damaged page.
std::vector<std::pair<int64_t, LedgerEntry>> readWhatCanBeRead(const std::filesystem::path& file) {
    std::vector<std::pair<int64_t, LedgerEntry>> rows;
    sqlite3* db = nullptr;
    // Read-only, so salvaging does not write to the database being kept. If the open or the
    // prepare fails, the result is simply empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                        nullptr) == SQLITE_OK) {
        Statement q(db, kSelectAll);
        // Any result but a row ends the loop, an error included, and the rows read before it are
        // kept. Rows without a transaction id are dropped.
        while (q && sqlite3_step(q.get()) == SQLITE_ROW)
            if (!q.text(1).empty())
                rows.emplace_back(sqlite3_column_int64(q.get(), 0), entryAt(q));
    }
    sqlite3_close_v2(db);
    return rows;
}

}  // namespace

Result<std::unique_ptr<SandboxLedger>> SandboxLedger::openFile(const std::filesystem::path& file,
                                                               bool& damaged) {
    damaged = false;
    if (file.has_parent_path())
        if (auto made = engine::createPrivateFolder(file.parent_path()); !made)
            return fail("ledger: " + made.error());
    // A folder or a link under our name, or a file we may not open, is damage.
    if (auto ready = engine::prepareDatabaseFile(file, true, damaged); !ready)
        return fail("ledger: " + ready.error());
    sqlite3* db = nullptr;
    // There is no create flag, so the file must already exist once prepareDatabaseFile has
    // returned. A failed open can still hand back a connection, which has to be closed; it is null
    // when SQLite had no memory for one.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        const std::string why = db ? describe(db) : "out of memory";
        damaged = db && isDamage(db);
        sqlite3_close_v2(db);
        return fail("ledger: " + file.string() + ": " + why);
    }
    // The close waits for any statement still open to be finalised.
    const auto failWith = [&](const std::string& why, bool damage) -> engine::Error {
        damaged = damage;
        sqlite3_close_v2(db);
        return fail("ledger: " + file.string() + ": " + why);
    };
    // Waits up to two seconds for another connection's lock. A lock that outlasts this is reported
    // as an error and not as damage.
    sqlite3_busy_timeout(db, 2000);
    // Looked at before anything is written, so a damaged file is kept as it was found.
    {
        // A sound database, a new empty one included, answers with the single row "ok". Other text
        // describes a fault although SQLite reports no error code, so damage is set directly.
        Statement check(db, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
            return failWith(describe(db), isDamage(db));
        if (const std::string verdict = check.text(0); verdict != "ok")
            return failWith("failed its check (" + verdict + ")", true);
    }
    char* message = nullptr;
    // synchronous belongs to the connection and has to be set on each opening; with FULL, a commit
    // in WAL mode is synced before it returns. An existing purchases table is left as it is, hence
    // the column test below.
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
        return failWith(why, isDamage(db));
    }
    // A table of that name with other columns is another program's file.
    if (Statement columns(db, kSelectAll); !columns)
        return failWith("another schema (" + describe(db) + ")", true);
    // The ledger owns the connection from here and its destructor closes it, so failWith must not
    // be used any more: it would close it a second time.
    auto ledger = std::unique_ptr<SandboxLedger>(new SandboxLedger(db, randomMark()));
    // Every row readable, or the file is damaged where the check did not look.
    if (auto all = ledger->entries(); !all) {
        damaged = isDamage(db);
        return fail(all.error());
    }
    return ledger;
}

Result<SandboxLedger::Opened> SandboxLedger::openOrReplace(const std::filesystem::path& file,
                                                           const engine::DateTime& now) {
    bool damaged = false;
    auto first = openFile(file, damaged);
    if (first)
        return Opened{std::move(*first), std::nullopt, {}, 0};
    // A busy database or a disk failure ends here, with the file still under its own name.
    if (!damaged)
        return fail(first.error());
    Opened opened;
    opened.damage = first.error();
    // Read into memory before the move, while the file can still be found under this name.
    const auto rows = readWhatCanBeRead(file);
    opened.keptAs = engine::damagedFileName(file, now);
    if (auto moved = engine::moveDamagedFileAside(file, opened.keptAs); !moved)
        return fail(first.error() + "; " + moved.error());
    // Tried once: if the fresh file fails too, its error is returned, whatever damaged says.
    auto fresh = openFile(file, damaged);
    if (!fresh)
        return fail(fresh.error());
    if (auto added = (*fresh)->addAll(rows); !added)
        return fail(added.error());
    opened.ledger = std::move(*fresh);
    opened.recovered = rows.size();
    return opened;
}

SandboxLedger::~SandboxLedger() {
    // The statements are locals of the methods below, so none is open by now.
    sqlite3_close_v2(db_);
}

Result<std::vector<LedgerEntry>> SandboxLedger::entries() const {
    Statement q(db_, (std::string(kSelectAll) + " ORDER BY number").c_str());
    if (!q)
        return fail("ledger: " + describe(db_));
    std::vector<LedgerEntry> all;
    int rc;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW)
        all.push_back(entryAt(q));
    // Separates the end of the table from a read error. Unlike the salvage, a partial list is not
    // returned; openFile relies on this to find unreadable rows.
    if (rc != SQLITE_DONE)
        return fail("ledger: " + describe(db_));
    return all;
}

Result<int64_t> SandboxLedger::nextNumber() const {
    // MAX over an empty table is NULL, which COALESCE turns into 0, giving 1; with numbers 3 and 7
    // the answer is 8. Nothing is reserved, so another add in between takes the number.
    Statement q(db_, "SELECT COALESCE(MAX(number), 0) + 1 FROM purchases");
    if (!q || sqlite3_step(q.get()) != SQLITE_ROW)
        return fail("ledger: " + describe(db_));
    return int64_t{sqlite3_column_int64(q.get(), 0)};
}

std::string SandboxLedger::transactionId(int64_t number) const {
    // With the mark "b2a1b2a1b2a1b2a1", number 8 becomes "SBX.b2a1b2a1b2a1b2a1.8".
    return "SBX." + mark_ + "." + std::to_string(number);
}

// The verb goes into the SQL text as it is, so pass only constants; the values are bound.
Result<void> SandboxLedger::insert(const char* verb, std::optional<int64_t> number, const LedgerEntry& e) {
    const std::string sql =
        std::string(verb) +
        " INTO purchases (number, transaction_id, product_id, payload, token, purchase_time,"
        " consumed) VALUES (?, ?, ?, ?, ?, ?, ?)";
    Statement q(db_, sql.c_str());
    if (!q)
        return fail("ledger: " + describe(db_));
    // No number: the next one.
    if (number)
        q.bind(1, *number);
    q.bind(2, e.transactionId);
    q.bind(3, e.productId);
    q.bind(4, e.payload);
    q.bind(5, e.token);
    q.bind(6, e.purchaseTimeMillis);
    q.bind(7, int64_t{e.consumed ? 1 : 0});
    // With plain INSERT, a transaction id already in the book breaks the UNIQUE rule and fails
    // here; with INSERT OR IGNORE the row is skipped and the step still succeeds.
    if (sqlite3_step(q.get()) != SQLITE_DONE)
        return fail("ledger: " + describe(db_));
    return {};
}

Result<void> SandboxLedger::add(const LedgerEntry& entry) {
    // Outside a transaction the insert commits by itself, so success means the purchase has been
    // committed.
    return insert("INSERT", std::nullopt, entry);
}

Result<void> SandboxLedger::addAll(const std::vector<std::pair<int64_t, LedgerEntry>>& numbered) {
    if (numbered.empty())
        return {};
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [number, e] : numbered) {
        // Each under its old number: the book keeps its order.
        if (auto added = insert("INSERT OR IGNORE", number, e); !added) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return added;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Taken before the rollback, which would replace the connection's error message.
        const std::string why = describe(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail("ledger: " + why);
    }
    return {};
}

Result<bool> SandboxLedger::consume(const std::string& transactionId) {
    // The consumed = 0 condition makes a repeat harmless: the first call changes one row and
    // returns true, a second changes none and returns false, as does an unknown id.
    Statement q(db_, "UPDATE purchases SET consumed = 1 WHERE transaction_id = ? AND consumed = 0");
    if (!q)
        return fail("ledger: " + describe(db_));
    q.bind(1, transactionId);
    if (sqlite3_step(q.get()) != SQLITE_DONE)
        return fail("ledger: " + describe(db_));
    return sqlite3_changes(db_) > 0;
}

}  // namespace store
