#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/Result.h"

struct sqlite3;

namespace engine {

class Clock;

// The key-value preference store: text, int32 and float values under case-sensitive keys.
// Reads come from memory; writes go to an SQLite file (WAL, mode 0600) on a writer thread,
// so the main thread never waits on the disk except in flush(). Safe to call from any thread.
class Prefs {
  public:
    using Value = std::variant<std::string, int32_t, float>;

    using Log = std::function<void(const std::string& line)>;

    // Opens or creates the database file (its folder is created owner-only when missing). A file
    // that is not this store (garbage, another schema, cut short) is an error.
    static Result<std::unique_ptr<Prefs>> open(const std::filesystem::path& file);

    struct Opened {
        std::unique_ptr<Prefs> prefs;
        // Set when the file was damaged: why, and the dated name it was kept under.
        std::optional<std::string> damage;
        std::filesystem::path keptAs;
    };
    // As open(), but a damaged file is moved aside under a dated name (with its journal) and a
    // fresh store starts in its place. Errors of the disk or the folder stay errors.
    static Result<Opened> openOrReplace(const std::filesystem::path& file, const Clock& clock);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    // An absent key, or one holding another kind, reads as "", 0 or 0.0.
    std::string getString(std::string_view key) const;
    int32_t getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    bool has(std::string_view key) const;
    void remove(std::string_view key);

    // Waits until every write made so far is on disk; a key flushed survives a killed process.
    // Changes a failed write left behind (a full disk) are tried again first; they are kept in
    // memory until a write takes them, and tried a last time when the store closes.
    Result<void> flush();
    const std::filesystem::path& file() const { return file_; }
    // Where the writer reports changes it could not store (called on the writer thread).
    void setErrorLog(Log log);

  private:
    struct Op {
        std::string key;
        std::optional<Value> value;  // empty: delete
    };

    Prefs(std::filesystem::path file, sqlite3* db, std::map<std::string, Value, std::less<>> values);
    // `damaged` tells a file that is not a usable store from a failure of the disk or folder.
    static Result<std::unique_ptr<Prefs>> openFile(const std::filesystem::path& file, bool& damaged);
    void set(std::string_view key, Value v);
    void enqueue(Op op);
    void writerLoop();
    bool apply(const std::vector<Op>& ops, std::string& error);
    // `later` after `earlier`, one change per key (the latest), in the order keys first came.
    static std::vector<Op> merged(std::vector<Op> earlier, std::vector<Op> later);

    std::filesystem::path file_;
    sqlite3* db_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::map<std::string, Value, std::less<>> values_;
    std::vector<Op> pending_;
    // Changes whose write failed, waiting to be written again.
    std::vector<Op> failed_;
    bool retry_ = false;
    uint64_t submitted_ = 0;
    uint64_t committed_ = 0;
    std::string lastError_;
    std::string lastLogged_;  // writer thread only
    Log log_;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace engine
