#pragma once

#include <string>

#include "engine/Result.h"
#include "shell/assets/GameLoaderConstants.h"

namespace shell {

// Turns a failed bundle download into a popup for the player. A failure it has no popup for
// (catalogue, common and teen patti bundles, unknown categories) comes back as an error.
class LoaderExceptionHandlers {
  public:
    static constexpr const char* kGameAssetsFailedTitle = "Download Failed.";
    static constexpr const char* kGameAssetsDownloadFailedErrMsg =
        "Asset download failed this time.\nPls try again...";
    static constexpr const char* kGameHelpDownloadFailedErrMsg =
        "Help download failed this time.\nPls try again...";
    static constexpr const char* kOkay = "Okay";

    engine::Result<void> handleException(GameLoaderConstants::GameAssetCategory category,
                                         const std::string& ex);
};

}  // namespace shell
