#pragma once

#include <filesystem>

#include "engine/Result.h"

namespace engine {

// Creates the folder and any missing parents owner-only (0700), whatever the umask; folders that
// already exist keep their mode. The error names the folder and the system's reason.
Result<void> createPrivateFolder(const std::filesystem::path& folder);

// The folder itself (not its parents, which may be shared) made owner-only when others may
// reach into it. True when its mode was changed; an error names the folder, its mode and the
// system's reason when it cannot be changed.
Result<bool> restrictToOwner(const std::filesystem::path& folder);

}  // namespace engine
