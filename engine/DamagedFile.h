#pragma once

#include <filesystem>

#include "engine/Clock.h"
#include "engine/Result.h"

namespace engine {

// Where a damaged database is kept for a look later: "<file>.damaged-yyyyMMdd-HHmmss", with a
// count added when that name (or its write-ahead log) is taken.
std::filesystem::path damagedFileName(const std::filesystem::path& file, const DateTime& when);

// Moves an SQLite file and its write-ahead log to `to`; the shared-memory index only describes
// that log, so it goes.
Result<void> moveDamagedFileAside(const std::filesystem::path& file, const std::filesystem::path& to);

}  // namespace engine
