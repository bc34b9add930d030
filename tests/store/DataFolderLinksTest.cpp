#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "store/sandbox/SandboxLedger.h"
#include "tests/engine/TempDir.h"

namespace store {
namespace {

namespace fs = std::filesystem;

// Each entry of a folder with its kind, mode and bytes, so any change outside shows.
std::string snapshot(const fs::path& folder) {
    std::vector<fs::path> entries(fs::recursive_directory_iterator(folder), {});
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const fs::path& p : entries) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        out += p.string() + " " + std::to_string(st.st_mode) + " ";
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(p, std::ios::binary);
            out +=
                std::to_string(std::hash<std::string>()(std::string(std::istreambuf_iterator<char>(in), {})));
        }
        out += "\n";
    }
    return out;
}

// What may stand under a name in the data folder: a folder, or a link to something outside.
struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
};
const Case kWhatStandsThere[] = {
    {"a folder",
     [](const fs::path& f, const fs::path&) {
         fs::create_directories(f);
         std::ofstream(f / "note") << "someone's folder";
     }},
    {"a link to a file outside",
     [](const fs::path& f, const fs::path& outside) {
         std::ofstream(outside / "theirs.db") << "someone's file";
         fs::permissions(outside / "theirs.db", fs::perms(0644));
         fs::create_symlink(outside / "theirs.db", f);
     }},
    {"a link to nothing yet",
     [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside / "missing.db", f); }},
    {"a link to a folder outside",
     [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside, f); }},
};

// Each store opened as the client opens it: empty when it started after seeing damage, "no damage
// seen" when it started without, else the error.
using Open = std::function<std::string(const fs::path& file)>;
std::vector<std::pair<const char*, Open>> storesAsTheClientOpensThem(const engine::ManualClock& clock) {
    return {
        {"prefs.db",
         [&clock](const fs::path& file) {
             auto opened = engine::Prefs::openOrReplace(file, clock);
             if (!opened)
                 return opened.error();
             opened->prefs->setInt("fresh", 1);
             return opened->damage ? std::string() : std::string("no damage seen");
         }},
        {"sandbox-store.db",
         [&clock](const fs::path& file) {
             auto opened = SandboxLedger::openOrReplace(file, clock.localDateTime());
             if (!opened)
                 return opened.error();
             auto& ledger = *opened->ledger;
             if (auto added =
                     ledger.add({ledger.transactionId(*ledger.nextNumber()), "5", "ORD", "tok", 0, false});
                 !added)
                 return added.error();
             return opened->damage ? std::string() : std::string("no damage seen");
         }},
    };
}

// What stands under a store's name in the data folder: a folder, or a link to something outside.
// Each is kept aside as damage, a fresh store starts in its place, and nothing outside the data
// folder is created, opened for writing or changed in mode.
TEST(DataFolder, AFolderOrALinkUnderAStoreNameIsKeptAsideAndNothingOutsideChanges) {
    const engine::ManualClock clock(1767225600000LL, 0);
    const auto stores = storesAsTheClientOpensThem(clock);
    for (const auto& [storeName, open] : stores) {
        for (const Case& c : kWhatStandsThere) {
            SCOPED_TRACE(std::string(storeName) + ": " + c.name);
            TempDir data, outside;
            const fs::path file = data / storeName;
            c.make(file, outside.path());
            const std::string before = snapshot(outside.path());
            EXPECT_EQ(open(file), "");
            EXPECT_EQ(snapshot(outside.path()), before);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "a fresh store in its place";
            struct stat st {};
            ASSERT_EQ(::lstat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            const fs::path kept = data / (std::string(storeName) + ".damaged-20260101-000000");
            EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << "kept aside as it was";
            // Opened again, the fresh store is no damage.
            EXPECT_EQ(open(file), "no damage seen");
        }
    }
}

// The same under the name of a store's write-ahead log or shared-memory index, which SQLite will
// not open through a link: the store is damaged and starts afresh, with nothing but its own files
// under those names.
TEST(DataFolder, ALinkOrAFolderBesideAStoreLeavesItStartingAndNothingOutsideChanges) {
    const engine::ManualClock clock(1767225600000LL, 0);
    for (const auto& [storeName, open] : storesAsTheClientOpensThem(clock))
        for (const char* companion : {"-wal", "-shm"})
            for (const Case& c : kWhatStandsThere) {
                SCOPED_TRACE(std::string(storeName) + companion + ": " + c.name);
                TempDir data, outside;
                const fs::path file = data / storeName;
                c.make(file.string() + companion, outside.path());
                const std::string before = snapshot(outside.path());
                EXPECT_EQ(open(file), "");
                EXPECT_EQ(snapshot(outside.path()), before);
                const auto beside = fs::symlink_status(file.string() + companion);
                EXPECT_TRUE(!fs::exists(beside) || fs::is_regular_file(beside))
                    << "only the store's own file";
                EXPECT_EQ(open(file), "no damage seen");
            }
}

}  // namespace
}  // namespace store
