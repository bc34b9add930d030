#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "tests/engine/PrefsDamage.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

std::unique_ptr<Prefs> openOrDie(const std::filesystem::path& file) {
    auto p = Prefs::open(file);
    if (!p)
        ADD_FAILURE() << p.error();
    return p ? std::move(*p) : nullptr;
}

}  // namespace

TEST(Prefs, EachKindSurvivesReopen) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    const std::string withNul("a\0b", 3);
    struct Text {
        const char* key;
        std::string value;
    } texts[] = {{"empty", ""}, {"plain", "English"}, {"utf8", "\xe0\xa4\xb9\xe0\xa4\xbf"}, {"nul", withNul}};
    struct Int {
        const char* key;
        int32_t value;
    } ints[] = {{"zero", 0},
                {"neg", -5},
                {"min", std::numeric_limits<int32_t>::min()},
                {"max", std::numeric_limits<int32_t>::max()}};
    struct Float {
        const char* key;
        float value;
    } floats[] = {{"tenth", 0.1f}, {"big", 3.0e38f}, {"tiny", -1.17549435e-38f}};
    {
        auto p = openOrDie(file);
        ASSERT_TRUE(p);
        for (auto& t : texts)
            p->setString(t.key, t.value);
        for (auto& i : ints)
            p->setInt(i.key, i.value);
        for (auto& f : floats)
            p->setFloat(f.key, f.value);
        p->setString("Plain", "case matters");
        // Read back in the same run, before anything reached the disk.
        EXPECT_EQ(p->getInt("neg"), -5);
    }
    auto p = openOrDie(file);
    ASSERT_TRUE(p);
    for (auto& t : texts)
        EXPECT_EQ(p->getString(t.key), t.value) << t.key;
    for (auto& i : ints)
        EXPECT_EQ(p->getInt(i.key), i.value) << i.key;
    for (auto& f : floats)
        EXPECT_EQ(p->getFloat(f.key), f.value) << f.key;
    EXPECT_EQ(p->getString("plain"), "English");
    EXPECT_EQ(p->getString("Plain"), "case matters");
}

TEST(Prefs, AbsentDeletedAndOtherKindReadAsDefaults) {
    TempDir dir;
    auto p = openOrDie(dir / "prefs.db");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getString("never"), "");
    EXPECT_EQ(p->getInt("never"), 0);
    EXPECT_EQ(p->getFloat("never"), 0.0f);
    EXPECT_FALSE(p->has("never"));

    p->setInt("zero", 0);
    EXPECT_TRUE(p->has("zero"));
    p->setString("text", "12");
    EXPECT_EQ(p->getInt("text"), 0);
    EXPECT_TRUE(p->has("text"));
    p->setInt("text", 7);  // a later write of another kind replaces the value
    EXPECT_EQ(p->getInt("text"), 7);
    EXPECT_EQ(p->getString("text"), "");

    p->remove("zero");
    p->remove("never");  // harmless
    EXPECT_FALSE(p->has("zero"));
    ASSERT_TRUE(p->flush().ok());
    p.reset();
    p = openOrDie(dir / "prefs.db");
    EXPECT_FALSE(p->has("zero"));
    EXPECT_EQ(p->getInt("text"), 7);
}

TEST(Prefs, FilesAreOwnerOnly) {
    TempDir dir;
    const auto file = dir / "data" / "prefs.db";  // folder made on demand
    auto p = openOrDie(file);
    ASSERT_TRUE(p);
    p->setString("k", "v");
    ASSERT_TRUE(p->flush().ok());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat st {};
        const std::string path = file.string() + suffix;
        if (::stat(path.c_str(), &st) != 0)
            continue;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
}

TEST(Prefs, NotADatabaseIsAnError) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::ofstream(file) << std::string(4096, 'x');
    auto p = Prefs::open(file);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error().find("prefs"), std::string::npos);
}

TEST(Prefs, WritesFromManyThreadsAllLand) {
    TempDir dir;
    {
        auto p = openOrDie(dir / "prefs.db");
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 200; ++i)
                    p->setInt("t" + std::to_string(t) + "." + std::to_string(i), i);
            });
        for (auto& th : threads)
            th.join();
    }
    auto p = openOrDie(dir / "prefs.db");
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; i += 37)
            EXPECT_EQ(p->getInt("t" + std::to_string(t) + "." + std::to_string(i)), i);
}

// A child process writes and flushes keys, reporting each flushed index on a pipe, and is killed
// at a random moment. Every key it reported must read back, and the file must always open.
TEST(Prefs, KilledWriterNeverLosesAFlushedKey) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::mt19937 rng(1234);
    int next = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int start = next;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            auto p = Prefs::open(file);
            if (!p)
                ::_exit(3);
            for (int i = start;; ++i) {
                const std::string k = "key" + std::to_string(i);
                (*p)->setString(k, std::string(std::size_t(i % 300), char('a' + i % 26)));
                (*p)->setInt(k + "i", i);
                (*p)->setFloat(k + "f", float(i) / 8);
                if (i % 3 == 0)
                    (*p)->remove("key" + std::to_string(i - 1) + "f");
                if (!(*p)->flush())
                    ::_exit(4);
                if (::write(fds[1], &i, sizeof i) != sizeof i)
                    ::_exit(5);
            }
        }
        ::close(fds[1]);
        const int wantReports = 1 + int(rng() % 20);
        int last = start - 1, got = 0, value;
        while (got < wantReports && ::read(fds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++got;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        ::kill(pid, SIGKILL);
        while (::read(fds[0], &value, sizeof value) == sizeof value)
            last = value;  // flushed before the kill
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        auto p = Prefs::open(file);
        ASSERT_TRUE(p.ok()) << "round " << round << ": " << p.error();
        for (int i = 0; i <= last; ++i) {
            const std::string k = "key" + std::to_string(i);
            ASSERT_EQ((*p)->getString(k), std::string(std::size_t(i % 300), char('a' + i % 26))) << k;
            ASSERT_EQ((*p)->getInt(k + "i"), i) << k;
            // The removal of the last key's float may or may not have landed before the kill.
            if ((i + 1) % 3 == 0 && i == last)
                continue;
            const bool removed = (i + 1) % 3 == 0;
            ASSERT_EQ((*p)->has(k + "f"), !removed) << k;
            if (!removed) {
                ASSERT_EQ((*p)->getFloat(k + "f"), float(i) / 8) << k;
            }
        }
        next = last + 1;
    }
    EXPECT_GT(next, 30);
}

using testsupport::fileText;

namespace {

// Runs `body` in a forked child and returns what it said; an empty optional when the child died.
std::optional<std::string> inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string said = body();
        const bool written = ::write(fds[1], said.data(), said.size()) == ssize_t(said.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return said;
}

// The store at `file` opened in a child whose files may not grow past 64 KiB, a full disk as the
// writer sees it (the limit stays with the child).
Result<std::unique_ptr<Prefs>> openOnAFullDisk(const std::filesystem::path& file) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return Prefs::open(file);
}

// The lines a store's error log gets from its writer's thread; made before the store, to outlive
// it and hear its lines at close too.
struct ErrorLines {
    void listenTo(Prefs& prefs) {
        prefs.setErrorLog([this](const std::string& line) {
            std::lock_guard lock(m);
            lines += line + "\n";
        });
    }
    std::string said() {
        std::lock_guard lock(m);
        return lines;
    }
    std::mutex m;
    std::string lines;
};

}  // namespace

// Each kind of damaged file is kept aside, byte for byte, under a dated name, and a fresh store
// that keeps what is written to it starts in its place.
TEST(Prefs, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const ManualClock clock(1767225600000LL + 3723000, 0);  // 2026-01-01 01:02:03
    for (const auto& c : testsupport::prefsDamages()) {
        TempDir dir;
        const auto file = dir / "prefs.db";
        c.apply(file);
        const std::string damaged = fileText(file);
        // The strict open refuses it and leaves it untouched.
        EXPECT_FALSE(Prefs::open(file).ok()) << c.name;
        EXPECT_EQ(fileText(file), damaged) << c.name;

        auto opened = Prefs::openOrReplace(file, clock);
        ASSERT_TRUE(opened.ok()) << c.name << ": " << opened.error();
        ASSERT_TRUE(opened->damage) << c.name;
        EXPECT_EQ(opened->keptAs, dir / "prefs.db.damaged-20260101-010203") << c.name;
        EXPECT_EQ(fileText(opened->keptAs), damaged) << c.name;
        EXPECT_FALSE(opened->prefs->has("key1")) << c.name;
        opened->prefs->setInt("fresh", 5);
        opened->prefs.reset();
        auto again = Prefs::openOrReplace(file, clock);
        ASSERT_TRUE(again.ok()) << c.name << ": " << again.error();
        EXPECT_FALSE(again->damage) << c.name << ": " << *again->damage;
        EXPECT_EQ(again->prefs->getInt("fresh"), 5) << c.name;
    }
}

// A healthy store is opened as it is; a second damage in the same second gets a name of its own.
TEST(Prefs, ReplacingKeepsEveryDamagedCopy) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    const ManualClock clock(1767225600000LL, 0);
    testsupport::writeHealthyPrefs(file);
    {
        auto opened = Prefs::openOrReplace(file, clock);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_FALSE(opened->damage);
        EXPECT_EQ(opened->prefs->getString("key1"), std::string(100, 'b'));
    }
    for (const char* expected : {"prefs.db.damaged-20260101-000000", "prefs.db.damaged-20260101-000000-2"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
        auto opened = Prefs::openOrReplace(file, clock);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_EQ(opened->keptAs, dir / expected);
        EXPECT_EQ(fileText(dir / expected), std::string(4096, 'x'));
    }
}

// Failures of the folder are errors with the system's reason, and nothing is moved.
TEST(Prefs, AFolderThatCannotHoldTheStoreIsAnErrorWithTheReason) {
    TempDir dir;
    std::ofstream(dir / "plain-file") << "not a folder";
    const ManualClock clock;
    auto opened = Prefs::openOrReplace(dir / "plain-file" / "prefs.db", clock);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("Not a directory"), std::string::npos) << opened.error();
    EXPECT_EQ(fileText(dir / "plain-file"), "not a folder");
}

// A read-only folder: the store cannot be created there, and the error says why. Run in a child
// that is not root, since root writes anywhere.
TEST(Prefs, AReadOnlyFolderIsAnErrorWithTheReason) {
    TempDir dir;
    const auto folder = dir / "readonly";
    std::filesystem::create_directories(folder);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    const auto error = inChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("cannot drop root");
        const ManualClock clock;
        auto opened = Prefs::openOrReplace(folder / "prefs.db", clock);
        return opened.ok() ? std::string("opened") : opened.error();
    });
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Permission denied"), std::string::npos) << *error;
}

// Changes the writer cannot store reach the log with the reason, once per kind of failure, and flush()
// reports them. A child with a small file-size limit stands in for a full disk.
TEST(Prefs, WriteFailuresAreLoggedWithTheReason) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    { openOrDie(file)->setString("small", "x"); }
    const auto said = inChild([&] {
        ErrorLines log;
        auto p = openOnAFullDisk(file);
        if (!p)
            return p.error();
        log.listenTo(**p);
        for (int i = 0; i < 3; ++i) {
            (*p)->setString("big" + std::to_string(i), std::string(256 * 1024, 'z'));
            if ((*p)->flush().ok())
                return std::string("stored past the limit");
        }
        return log.said();
    });
    ASSERT_TRUE(said);
    const std::string& lines = *said;
    EXPECT_NE(lines.find("change(s) not stored in " + file.string()), std::string::npos) << lines;
    EXPECT_NE(lines.find("disk I/O error"), std::string::npos) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

// Changes the disk still refuses when the store closes are lost; the log says so in a last line,
// even when the same failure was logged before.
TEST(Prefs, ChangesStillUnstoredAtCloseGetALastLogLine) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    { openOrDie(file)->setString("small", "x"); }
    const auto said = inChild([&] {
        ErrorLines log;
        auto p = openOnAFullDisk(file);
        if (!p)
            return p.error();
        log.listenTo(**p);
        (*p)->setString("big", std::string(256 * 1024, 'z'));
        if ((*p)->flush().ok())
            return std::string("stored past the limit");
        (*p)->setInt("soundPrefValue", 0);
        p->reset();
        return log.said();
    });
    ASSERT_TRUE(said);
    const std::string& lines = *said;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
    EXPECT_NE(lines.find("prefs: 2 change(s) lost at close, not stored in " + file.string()),
              std::string::npos)
        << lines;
}

// A change made while the disk is full is kept and written once there is room again: with the
// next change, at the next flush, or when the store closes. The child's file-size limit stands in
// for the full disk; raising it again is the space coming back.
TEST(Prefs, ChangesAFullDiskRefusedAreWrittenWhenThereIsRoomAgain) {
    enum class Returns { NextChange, Flush, Close };
    const std::pair<Returns, const char*> cases[] = {
        {Returns::NextChange, "next change"}, {Returns::Flush, "flush"}, {Returns::Close, "close"}};
    for (const auto& [returns, name] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const auto file = dir / "prefs.db";
        {
            auto p = openOrDie(file);
            p->setInt("soundPrefValue", 1);
            ASSERT_TRUE(p->flush().ok());
        }
        const auto said = inChild([&, returns = returns] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit full{64 * 1024, limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &full);
            auto p = Prefs::open(file);
            if (!p)
                return p.error();
            (*p)->setErrorLog([](const std::string&) {});
            (*p)->setInt("soundPrefValue", 0);
            (*p)->setString("big", std::string(256 * 1024, 'z'));
            if ((*p)->flush().ok())
                return std::string("stored past the limit");
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (returns == Returns::NextChange) {
                (*p)->setInt("other", 7);
                if (auto r = (*p)->flush(); !r)
                    return r.error();
            } else if (returns == Returns::Flush) {
                if (auto r = (*p)->flush(); !r)
                    return r.error();
            }
            return std::string("done");
        });
        ASSERT_TRUE(said);
        EXPECT_EQ(*said, "done");
        auto reopened = openOrDie(file);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->getInt("soundPrefValue"), 0);
        EXPECT_EQ(reopened->getString("big").size(), 256u * 1024u);
    }
}
