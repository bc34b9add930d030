#pragma once

#include <filesystem>

#include "engine/Clock.h"
#include "engine/Result.h"

namespace engine {

// Where a damaged database is kept for a look later: "<file>.damaged-yyyyMMdd-HHmmss", with a
// count added when that name (or its write-ahead log) is taken.
std::filesystem::path damagedFileName(const std::filesystem::path& file, const DateTime& when);

// Makes `file` ready for SQLite to open: created owner-only when absent (its -wal and -shm files
// take the same mode). Anything but a plain file under that name (a folder, a link, a device) is
// damage, and so is anything but a plain file under the name of its -wal or -shm file, and, with
// `deniedIsDamage`, a file we may not open. A link is never followed, so what it points to is never
// created, opened or changed.
Result<void> prepareDatabaseFile(const std::filesystem::path& file, bool deniedIsDamage, bool& damaged);

// Moves an SQLite file and its write-ahead log to `to`; the shared-memory index only describes
// that log, so it goes (anything else under its name is moved too).
Result<void> moveDamagedFileAside(const std::filesystem::path& file, const std::filesystem::path& to);

}  // namespace engine
