#include "engine/DamagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::string systemReason(int error) {
    return std::error_code(error, std::system_category()).message();
}

}  // namespace

std::filesystem::path damagedFileName(const std::filesystem::path& file, const DateTime& t) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = file.string() + ".damaged-" + stamp;
    std::filesystem::path name = base;
    std::error_code ec;
    // With the plain name and "-2" both taken, the loop ends on "-3". A check that fails sets ec
    // instead of throwing and counts as not taken.
    for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(name.string() + "-wal", ec);
         ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

Result<void> prepareDatabaseFile(const std::filesystem::path& file, bool deniedIsDamage, bool& damaged) {
    damaged = false;
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        damaged = true;
        return fail(file.string() + (S_ISLNK(st.st_mode) ? ": a link, not a file" : ": not a file"));
    }
    // No following even if a link took the file's place since the look above.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        const bool regular = ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        damaged = error == ELOOP || (regular && deniedIsDamage && (error == EACCES || error == EPERM));
        return fail("cannot open " + file.string() + ": " + systemReason(error));
    }
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular)
        ::fchmod(fd, 0600);
    ::close(fd);
    if (!regular) {
        damaged = true;
        return fail(file.string() + ": not a file");
    }
    // SQLite opens the log and the index beside the file without following links: a link or a
    // folder there would stop the store on every start, so it is damage too.
    for (const char* companion : {"-wal", "-shm"}) {
        const std::string beside = file.string() + companion;
        if (::lstat(beside.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            damaged = true;
            return fail(beside + (S_ISLNK(st.st_mode) ? ": a link, not a file" : ": not a file"));
        }
    }
    return {};
}

Result<void> moveDamagedFileAside(const std::filesystem::path& file, const std::filesystem::path& to) {
    if (::rename(file.c_str(), to.c_str()) != 0)
        return fail("cannot move it to " + to.string() + ": " + systemReason(errno));
    const std::string wal = file.string() + "-wal";
    if (::rename(wal.c_str(), (to.string() + "-wal").c_str()) != 0 && errno != ENOENT)
        return fail("cannot move " + wal + " aside: " + systemReason(errno));
    // A plain index goes; anything else under its name is kept aside as it was found.
    const std::string shm = file.string() + "-shm";
    struct stat st {};
    if (::lstat(shm.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (::rename(shm.c_str(), (to.string() + "-shm").c_str()) != 0)
            return fail("cannot move " + shm + " aside: " + systemReason(errno));
    } else if (::unlink(shm.c_str()) != 0 && errno != ENOENT) {
        return fail("cannot remove " + shm + ": " + systemReason(errno));
    }
    return {};
}

}  // namespace engine
