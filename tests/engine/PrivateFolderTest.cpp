#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/PrivateFolder.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}  // namespace

// Every folder made is owner-only whatever the umask; one that was there keeps its mode.
TEST(PrivateFolder, MadeFoldersAreOwnerOnlyAndExistingOnesKeepTheirMode) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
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
    EXPECT_NE(made.error().find((dir / "file").string() + ": Not a directory"), std::string::npos)
        << made.error();
}
