/*
 * Creates real folders under a temporary directory and reads their permission bits back with stat,
 * to check how createPrivateFolder and restrictToOwner treat new and existing folders. Both calls
 * return a result that is tested for success before its value or error text is used, and failures
 * must carry the system's own wording.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/PrivateFolder.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

// A failed stat gives 0, which matches none of the modes expected below, so a missing folder fails
// the comparison.
unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}  // namespace

// Every folder made is owner-only whatever the umask; one that was there keeps its mode.
TEST(PrivateFolder, MadeFoldersAreOwnerOnlyAndExistingOnesKeepTheirMode) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    // With the umask cleared, 0700 has to come from the call itself. The umask belongs to the
    // whole process, so it is put back before any ASSERT can leave the test early.
    const mode_t old = ::umask(0);
    const auto made = createPrivateFolder(dir / "share/cardclient/app.id");
    ::umask(old);
    ASSERT_TRUE(made.ok()) << made.error();
    for (const char* p : {"share", "share/cardclient", "share/cardclient/app.id"})
        EXPECT_EQ(modeOf(dir / p), 0700u) << p;
    EXPECT_EQ(modeOf(dir.path()), 0755u);
    EXPECT_TRUE(createPrivateFolder(dir / "share/cardclient/app.id").ok());
}

TEST(PrivateFolder, AFileInTheWayIsAnErrorWithTheReason) {
    TempDir dir;
    std::ofstream(dir / "file") << "x";
    const auto made = createPrivateFolder(dir / "file" / "sub");
    ASSERT_FALSE(made.ok());
    // The error names the path component that is in the way, not the longer path that was asked
    // for.
    EXPECT_NE(made.error().find((dir / "file").string() + ": Not a directory"), std::string::npos)
        << made.error();
}

// The data folder itself loses what others could do in it; its parents keep their mode.
TEST(PrivateFolder, RestrictingToTheOwnerTakesOnlyOthersRights) {
    struct Case {
        unsigned mode;
        bool changed;
        unsigned after;
    };
    // The result is the old mode with the group and other bits cleared: 0705 becomes 0700, while
    // 0500 stays as it is because the owner's missing write bit is not added.
    const Case cases[] = {{0755, true, 0700},  {0777, true, 0700},  {0750, true, 0700},
                          {0700, false, 0700}, {0500, false, 0500}, {0705, true, 0700}};
    for (const Case& c : cases) {
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const auto folder = dir / "data";
        // mkdir's mode is filtered by the umask, so the chmod that follows sets the exact bits of
        // the case.
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ::chmod(folder.c_str(), c.mode);
        const auto restricted = restrictToOwner(folder);
        ASSERT_TRUE(restricted.ok()) << std::oct << c.mode << ": " << restricted.error();
        EXPECT_EQ(*restricted, c.changed) << std::oct << c.mode;
        EXPECT_EQ(modeOf(folder), c.after) << std::oct << c.mode;
        EXPECT_EQ(modeOf(dir.path()), 0755u);
        ::chmod(folder.c_str(), 0700);
    }
    TempDir dir;
    const auto missing = restrictToOwner(dir / "none");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("No such file or directory"), std::string::npos) << missing.error();
}
