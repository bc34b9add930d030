#pragma once

#include <functional>

#include "table/players/PlayerImageDataSmall.h"

namespace shell {
class ImageDownloader;
}

namespace table {

// Fetches a player picture request through the shell's image downloader (which runs the web
// request with the engine's size cap and decodes off the main thread) and hands the request back
// with its picture. Pictures are not cached on disk: social pictures all end in "picture", so
// their addresses name no file of their own.
class PlayerImageFetcher {
  public:
    using Done = std::function<void(PlayerImageDataSmall&)>;

    // False, and nothing fetched, without a downloader or for an address that is not http or
    // https. A failed fetch calls nothing.
    static bool fetch(shell::ImageDownloader* downloader, PlayerImageDataSmall request, Done done);
    static bool fetch(PlayerImageDataSmall request, Done done);
};

}  // namespace table
