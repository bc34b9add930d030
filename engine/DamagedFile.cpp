/*
 * Finds a free name next to a database file and renames the file and its write-ahead log to it.
 * The caller picks the name with damagedFileName and passes it on to moveDamagedFileAside.
 */
#include "engine/DamagedFile.h"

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

Result<void> moveDamagedFileAside(const std::filesystem::path& file, const std::filesystem::path& to) {
    if (::rename(file.c_str(), to.c_str()) != 0)
        return fail("cannot move it to " + to.string() + ": " + systemReason(errno));
    const std::string wal = file.string() + "-wal";
    // A missing log is no error, since a database need not have one at the time.
    if (::rename(wal.c_str(), (to.string() + "-wal").c_str()) != 0 && errno != ENOENT)
        return fail("cannot move " + wal + " aside: " + systemReason(errno));
    const std::string shm = file.string() + "-shm";
    if (::unlink(shm.c_str()) != 0 && errno != ENOENT)
        return fail("cannot remove " + shm + ": " + systemReason(errno));
    return {};
}

}  // namespace engine
