/*
 * Makes folders that only their owner can enter, and closes existing ones to group and others.
 * Both functions work on the path through system calls and return the system's reason when one
 * fails.
 */
#include "engine/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {

Result<void> createPrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path at;
    // For /a/b the path grows as /, /a, /a/b, so each parent exists before its child is made. An
    // empty part comes from a trailing slash.
    for (const auto& part : folder) {
        at /= part;
        if (part.empty() || at == at.root_path())
            continue;
        std::error_code ec;
        if (std::filesystem::is_directory(at, ec))
            continue;
        if (::mkdir(at.c_str(), 0700) == 0) {
            ::chmod(at.c_str(), 0700);  // the umask may have taken more
            continue;
        }
        int error = errno;
        if (error == EEXIST && std::filesystem::is_directory(at, ec))
            continue;  // made by someone else meanwhile
        // Something other than a folder has the name, and "not a directory" tells more than "file
        // exists".
        if (error == EEXIST)
            error = ENOTDIR;
        return fail("cannot create " + at.string() + ": " +
                    std::error_code(error, std::system_category()).message());
    }
    return {};
}

Result<bool> restrictToOwner(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return fail("cannot read the mode of " + folder.string() + ": " +
                    std::error_code(errno, std::system_category()).message());
    // 077 covers the group and other bits: 0750 leaves 050 and is changed, 0700 leaves 0 and is
    // not.
    if ((st.st_mode & 077) == 0)
        return false;
    // Only the owner's present bits are kept, none are added: 0750 becomes 0700, and 0550 becomes
    // 0500.
    if (::chmod(folder.c_str(), st.st_mode & 0700) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        return fail(folder.string() + " stays open to others (mode " + mode +
                    "): " + std::error_code(errno, std::system_category()).message());
    }
    return true;
}

}  // namespace engine
