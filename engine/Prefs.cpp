#include "engine/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

enum Kind { kText = 0, kInt = 1, kFloat = 2 };

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

// The file is created owner-only before SQLite opens it; its -wal and -shm files take the same mode.
Result<void> prepareFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ec)) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
            return fail("prefs: cannot create " + file.parent_path().string() + ": " + ec.message());
        ::chmod(file.parent_path().c_str(), 0700);
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail("prefs: cannot open " + file.string());
    ::fchmod(fd, 0600);
    ::close(fd);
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
        std::string key(k ? k : "", std::size_t(sqlite3_column_bytes(q.stmt, 0)));
        switch (sqlite3_column_int(q.stmt, 1)) {
            case kInt:
                values[key] = int32_t(sqlite3_column_int(q.stmt, 2));
                break;
            case kFloat:
                values[key] = float(sqlite3_column_double(q.stmt, 2));
                break;
            default: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 2));
                values[key] = std::string(t ? t : "", std::size_t(sqlite3_column_bytes(q.stmt, 2)));
            }
        }
    }
    if (rc == SQLITE_DONE)
        return true;
    error = sqlite3_errmsg(db);
    return false;
}

}  // namespace

Result<std::unique_ptr<Prefs>> Prefs::open(const std::filesystem::path& file) {
    if (auto r = prepareFile(file); !r)
        return fail(r.error());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return fail("prefs: " + msg);
    }
    std::string error;
    sqlite3_busy_timeout(db, 2000);
    if (!exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) ||
        !exec(
            db,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
            error)) {
        sqlite3_close(db);
        return fail("prefs: " + file.string() + ": " + error);
    }
    std::map<std::string, Value, std::less<>> values;
    if (!readAll(db, values, error)) {
        sqlite3_close(db);
        return fail("prefs: " + file.string() + ": " + error);
    }
    return std::unique_ptr<Prefs>(new Prefs(file, db, std::move(values)));
}

Prefs::Prefs(std::filesystem::path file, sqlite3* db, std::map<std::string, Value, std::less<>> values)
    : file_(std::move(file)), db_(db), values_(std::move(values)), writer_([this] { writerLoop(); }) {}

Prefs::~Prefs() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    sqlite3_close(db_);
}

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

bool Prefs::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

Result<void> Prefs::flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = submitted_;
    written_.wait(lock, [&] { return committed_ >= target || stop_; });
    if (!lastError_.empty())
        return fail(std::exchange(lastError_, {}));
    return {};
}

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
        error = sqlite3_errmsg(db_);
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        return false;
    }
    return exec(db_, "COMMIT", error);
}

void Prefs::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (pending_.empty() && stop_)
            break;
        std::vector<Op> ops = std::move(pending_);
        pending_.clear();
        const uint64_t upTo = submitted_;
        lock.unlock();
        std::string error;
        const bool ok = apply(ops, error);
        lock.lock();
        if (!ok)
            lastError_ = "prefs: " + error;
        committed_ = upTo;
        written_.notify_all();
    }
}

}  // namespace engine
