#pragma once

#include <filesystem>

#include "engine/Result.h"

namespace engine {

// Creates the folder and any missing parents owner-only (0700), whatever the umask; folders that
// already exist keep their mode. The error names the folder and the system's reason.
Result<void> createPrivateFolder(const std::filesystem::path& folder);

}  // namespace engine
