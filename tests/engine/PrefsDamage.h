#pragma once

// Ways a prefs file is found damaged: each turns the file at the path into one such file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace testsupport {

struct PrefsDamage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
};

// A store with enough keys to span several pages, closed so that everything is in the main file.
inline void writeHealthyPrefs(const std::filesystem::path& file) {
    auto p = engine::Prefs::open(file);
    ASSERT_TRUE(p.ok()) << p.error();
    for (int i = 0; i < 400; ++i)
        (*p)->setString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
}

// Runs SQL on a file through SQLite directly, as another program would.
inline void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
}

inline std::vector<PrefsDamage> prefsDamages() {
    return {
        {"garbage header",
         [](const auto& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
         }},
        {"header cut short",
         [](const auto& f) {
             writeHealthyPrefs(f);
             std::filesystem::resize_file(f, 50);
         }},
        {"truncated",
         [](const auto& f) {
             writeHealthyPrefs(f);
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"foreign tables", [](const auto& f) { runSql(f, "CREATE TABLE accounts (id INTEGER, name TEXT)"); }},
        {"prefs with other columns",
         [](const auto& f) {
             runSql(f, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'01')");
         }},
        {"a folder in its place",
         [](const auto& f) {
             std::filesystem::create_directories(f);
             std::ofstream(f / "note") << "someone's folder";
         }},
    };
}

// The file's bytes; for a folder, each entry's name and bytes, so a folder kept aside compares too.
inline std::string fileText(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(file, ec), {});
        std::sort(entries.begin(), entries.end());
        std::string out = "folder\n";
        for (const auto& entry : entries)
            out += entry.filename().string() + ": " + fileText(entry) + "\n";
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
