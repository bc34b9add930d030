/*
 * Keeps preferences in a map that answers reads at once, and copies each change to an SQLite table
 * from a background thread. Opening checks that the file is this store or empty, sets the journal
 * mode, loads the rows into the map and only then starts the writer. A change updates the map and
 * joins a queue under one mutex; the writer takes the whole queue, drops the mutex and applies the
 * batch in one transaction. Two counters, changes submitted and changes tried, let flush() wait
 * for its own changes. A failed batch is kept and merged ahead of newer changes.
 */
#include "engine/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

#include "engine/Clock.h"
#include "engine/DamagedFile.h"
#include "engine/PrivateFolder.h"

namespace engine {

namespace {

// These numbers are stored in the kind column, so renumbering them would make existing files read
// wrongly.
enum Kind { kText = 0, kInt = 1, kFloat = 2 };

// Owns one prepared statement. When preparing fails stmt stays null, the bool test is false and
// finalizing null does nothing, so callers need only the one check.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

std::string systemReason(int error) {
    return std::error_code(error, std::system_category()).message();
}

// SQLite's words, with the system's reason when a system call failed underneath (SQLite keeps
// that reason only for these two kinds of failure).
std::string describe(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    if (code != SQLITE_IOERR && code != SQLITE_CANTOPEN)
        return text;
    if (const int error = sqlite3_system_errno(db); error != 0)
        text += " (" + systemReason(error) + ")";
    return text;
}

// The file is there but is not a store we can use, as opposed to a disk or folder failure.
bool isDamage(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Runs one or more statements in order, stopping at the first that fails. The error text is taken
// straight away, before another call on the connection can replace it.
bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    error = describe(db);
    sqlite3_free(msg);
    return false;
}

// Text of the first column of each row; false when the query fails.
bool column(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    Statement q(db, sql);
    if (!q)
        return false;
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        rows.emplace_back(t ? t : "");
    }
    return rc == SQLITE_DONE;
}

// Empty when the file holds nothing but our table, whole; otherwise what is wrong with it. `sqlError`
// is set instead when the file could not be read at all.
std::string foreignOrBroken(sqlite3* db, bool& sqlError) {
    // An empty result counts as good only while sqlError is still false, so the caller has to test
    // both.
    std::vector<std::string> objects, columns, check;
    if (!column(db, "SELECT type || ' ' || name FROM sqlite_master", objects)) {
        sqlError = true;
        return {};
    }
    // SQLite itself makes the autoindex for the text primary key, so it belongs to our table. Any
    // other table, index, view or trigger marks the file as foreign.
    for (const std::string& o : objects)
        if (o != "table prefs" && o != "index sqlite_autoindex_prefs_1")
            return "another schema (" + o + ")";
    // No objects at all means a new database; the table is created later, in openFile().
    if (objects.empty())
        return {};
    if (!column(db, "SELECT name FROM pragma_table_info('prefs')", columns)) {
        sqlError = true;
        return {};
    }
    // Names and order must both match. A new column needs a change here too, or existing and new
    // files would be taken for foreign ones.
    if (columns != std::vector<std::string>{"key", "kind", "value"})
        return "another schema (table prefs with other columns)";
    if (!column(db, "PRAGMA quick_check", check)) {
        sqlError = true;
        return {};
    }
    // A sound database answers with the single row "ok"; otherwise the first row tells the
    // problem.
    if (check != std::vector<std::string>{"ok"})
        return "failed its check (" + (check.empty() ? std::string("no answer") : check.front()) + ")";
    return {};
}

bool readAll(sqlite3* db, std::map<std::string, Prefs::Value, std::less<>>& values, std::string& error) {
    Statement q(db, "SELECT key, kind, value FROM prefs");
    if (!q) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        // The length is asked for after the text, since fetching the text may convert the value
        // and change its size. Using that length keeps any zero bytes inside a key.
        std::string key(k ? k : "", std::size_t(sqlite3_column_bytes(q.stmt, 0)));
        switch (sqlite3_column_int(q.stmt, 1)) {
            case kInt:
                values[key] = int32_t(sqlite3_column_int(q.stmt, 2));
                break;
            case kFloat:
                values[key] = float(sqlite3_column_double(q.stmt, 2));
                break;
            // Text, and also any kind number not known here, is read as text.
            default: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 2));
                values[key] = std::string(t ? t : "", std::size_t(sqlite3_column_bytes(q.stmt, 2)));
            }
        }
    }
    if (rc == SQLITE_DONE)
        return true;
    error = describe(db);
    return false;
}

}  // namespace

// Every failure after the open goes through failWith, which closes the connection. Damage has to
// be judged before that, while the connection still holds its error code.
Result<std::unique_ptr<Prefs>> Prefs::openFile(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    if (file.has_parent_path())
        if (auto made = createPrivateFolder(file.parent_path()); !made)
            return fail("prefs: " + made.error());
    // Something else under our name (a folder, a link) is damage too, kept aside like a damaged file.
    if (auto r = prepareDatabaseFile(file, false, damaged); !r)
        return fail("prefs: " + r.error());
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE the file must exist by now. NOMUTEX leaves it to us to keep two
    // threads off the connection: this thread uses it until the writer starts, then the writer
    // alone, then the destructor after the join.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        std::string msg = db ? describe(db) : "out of memory";
        // SQLite can hand back a connection even when opening fails, and it still has to be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return fail("prefs: " + file.string() + ": " + msg);
    }
    const auto failWith = [&](const std::string& why) -> Error {
        sqlite3_close(db);
        return fail("prefs: " + file.string() + ": " + why);
    };
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // Looked at before anything is written, so a foreign file is left as it was found.
    bool sqlError = false;
    if (std::string wrong = foreignOrBroken(db, sqlError); !wrong.empty()) {
        damaged = true;
        return failWith(wrong);
    }
    std::string error;
    if (sqlError || !exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) ||
        !exec(
            db,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
            error)) {
        damaged = isDamage(db);
        return failWith(sqlError ? describe(db) : error);
    }
    std::map<std::string, Value, std::less<>> values;
    if (!readAll(db, values, error)) {
        damaged = isDamage(db);
        return failWith(error);
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Prefs>(new Prefs(file, db, std::move(values)));
}

Result<std::unique_ptr<Prefs>> Prefs::open(const std::filesystem::path& file) {
    bool damaged = false;
    return openFile(file, damaged);
}

Result<Prefs::Opened> Prefs::openOrReplace(const std::filesystem::path& file, const Clock& clock) {
    bool damaged = false;
    auto first = openFile(file, damaged);
    if (first)
        return Opened{std::move(*first), std::nullopt, {}};
    // A full disk or a folder without access says nothing against the file, so it stays where it
    // is.
    if (!damaged)
        return fail(first.error());
    Opened opened;
    opened.damage = first.error();
    opened.keptAs = damagedFileName(file, clock.localDateTime());
    if (auto moved = moveDamagedFileAside(file, opened.keptAs); !moved)
        return fail(first.error() + "; " + moved.error());
    // Tried just once more; a second failure goes to the caller even if it reports damage again.
    auto fresh = openFile(file, damaged);
    if (!fresh)
        return fail(fresh.error());
    opened.prefs = std::move(*fresh);
    return opened;
}

// The thread starts in the initializer list and uses the other members at once. It is safe only
// because writer_ is declared last in the class, so keep it there.
Prefs::Prefs(std::filesystem::path file, sqlite3* db, std::map<std::string, Value, std::less<>> values)
    : file_(std::move(file)), db_(db), values_(std::move(values)), writer_([this] { writerLoop(); }) {}

Prefs::~Prefs() {
    {
        // Set under the mutex, so the writer cannot test its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The writer makes its last try before it ends, and only then may the connection be closed.
    writer_.join();
    sqlite3_close(db_);
}

// The map and the queue change under one lock, so the file receives changes in the order that
// readers saw them.
void Prefs::set(std::string_view key, Value v) {
    std::lock_guard lock(mutex_);
    std::string k(key);
    values_.insert_or_assign(k, v);
    pending_.push_back({std::move(k), std::move(v)});
    ++submitted_;
    wake_.notify_one();
}

void Prefs::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}
void Prefs::setInt(std::string_view key, int32_t value) {
    set(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    set(key, value);
}

void Prefs::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end())
        values_.erase(it);
    // Queued even when the key is not in memory; deleting an absent row succeeds.
    pending_.push_back({std::string(key), std::nullopt});
    ++submitted_;
    wake_.notify_one();
}

std::string Prefs::getString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return {};
    const auto* s = std::get_if<std::string>(&it->second);
    // Returned as a copy, because another thread may change the entry once the lock is gone.
    return s ? *s : std::string();
}

int32_t Prefs::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return 0;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

float Prefs::getFloat(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return 0.0f;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

void Prefs::setErrorLog(Log log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

// True for a value of any kind, which tells a stored 0 or empty text from an absent key.
bool Prefs::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

Result<void> Prefs::flush() {
    std::unique_lock lock(mutex_);
    if (!failed_.empty() && !stop_) {
        // The disk may have room again: the writer takes the kept changes in a batch of their own.
        retry_ = true;
        // Counts the retry as a change. If 5 were submitted and 5 tried, the wait below would end
        // at once; with a target of 6 it lasts until the writer has tried again.
        ++submitted_;
        wake_.notify_one();
    }
    const uint64_t target = submitted_;
    written_.wait(lock, [&] { return committed_ >= target || stop_; });
    // A batch counts as committed once tried, even if it failed, so success is read from
    // lastError_. Taking the text out reports each failure to one caller.
    if (!lastError_.empty())
        return fail(std::exchange(lastError_, {}));
    return {};
}

// Writes the batch whole or not at all, so a failed one can be run again from its start. Called on
// the writer thread without the mutex.
bool Prefs::apply(const std::vector<Op>& ops, std::string& error) {
    if (!exec(db_, "BEGIN IMMEDIATE", error))
        return false;
    Statement put(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
    bool ok = put && del;
    for (const Op& op : ops) {
        if (!ok)
            break;
        sqlite3_stmt* s = op.value ? put.stmt : del.stmt;
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, op.key.data(), int(op.key.size()), SQLITE_TRANSIENT);
        if (op.value) {
            if (const auto* t = std::get_if<std::string>(&*op.value)) {
                sqlite3_bind_int(s, 2, kText);
                sqlite3_bind_text(s, 3, t->data(), int(t->size()), SQLITE_TRANSIENT);
            } else if (const auto* i = std::get_if<int32_t>(&*op.value)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int(s, 3, *i);
            } else {
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_double(s, 3, double(std::get<float>(*op.value)));
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (!ok) {
        error = describe(db_);
        // A separate string, so that the rollback cannot overwrite the reason for the failure.
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    }
    if (exec(db_, "COMMIT", error))
        return true;
    // A commit that failed may leave the transaction open, which would refuse every later BEGIN.
    if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
    }
    return false;
}

// With a=1, b=2 earlier and b=3, c=4, b=5 later, b is replaced twice in its slot and c is
// appended, giving a=1, b=5, c=4.
std::vector<Prefs::Op> Prefs::merged(std::vector<Op> earlier, std::vector<Op> later) {
    if (earlier.empty())
        return later;
    std::map<std::string, std::size_t, std::less<>> at;
    // An earlier batch may hold a key twice, since a batch with nothing before it passes through
    // unmerged. The last index wins, so the replacement lands on the change that is applied last.
    for (std::size_t i = 0; i < earlier.size(); ++i)
        at[earlier[i].key] = i;
    for (Op& op : later) {
        if (auto it = at.find(op.key); it != at.end()) {
            earlier[it->second] = std::move(op);
        } else {
            at.emplace(op.key, earlier.size());
            earlier.push_back(std::move(op));
        }
    }
    return earlier;
}

void Prefs::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Failed changes alone do not wake the writer, or it would spin on a full disk. They wait
        // for a new change, a flush() or the close.
        wake_.wait(lock, [&] { return stop_ || retry_ || !pending_.empty(); });
        const bool last = stop_;
        if (pending_.empty() && failed_.empty()) {
            retry_ = false;
            committed_ = submitted_;
            written_.notify_all();
            if (last)
                break;
            continue;
        }
        // What failed before goes first, so a later change of the same key wins.
        std::vector<Op> ops = merged(std::move(failed_), std::move(pending_));
        // A moved-from vector has no promised content, so both are emptied explicitly.
        failed_.clear();
        pending_.clear();
        retry_ = false;
        // Noted before unlocking: a change made during the write gets a higher number, and a
        // flush() for it keeps waiting.
        const uint64_t upTo = submitted_;
        lock.unlock();
        std::string error;
        const bool ok = apply(ops, error);
        // One line per kind of failure while it lasts, so a full disk does not flood the log; and
        // a last one at close, when what is still refused is lost.
        if (!ok && (error != lastLogged_ || last)) {
            lock.lock();
            // Copied under the lock and called without it, so a slow log does not hold up readers
            // and may itself read preferences.
            const Log log = log_;
            lock.unlock();
            if (log)
                log("prefs: " + std::to_string(ops.size()) +
                    (last ? " change(s) lost at close, not stored in " : " change(s) not stored in ") +
                    file_.string() + ": " + error);
        }
        // Cleared by a success, so the same failure is logged again if it returns later.
        lastLogged_ = ok ? std::string() : error;
        lock.lock();
        if (ok) {
            lastError_.clear();
        } else {
            lastError_ = "prefs: " + error;
            // Kept, with anything that came meanwhile going after them on the next write.
            failed_ = std::move(ops);
        }
        // Moved on after a failure too, or flush() would wait for as long as the disk stays full.
        committed_ = upTo;
        written_.notify_all();
        // Closing: this was the last try.
        if (last)
            break;
    }
}

}  // namespace engine
