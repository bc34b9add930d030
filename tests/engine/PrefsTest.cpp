#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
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
