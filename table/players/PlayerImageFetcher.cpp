/*
 * Passes a picture request to the downloader; when the picture arrives, the callback stores it in
 * the request and hands that to the caller.
 */
#include "table/players/PlayerImageFetcher.h"

#include <memory>

#include "shell/media/ImageDownloader.h"
#include "table/players/PlayerImageData.h"

namespace table {

bool PlayerImageFetcher::fetch(shell::ImageDownloader* downloader, PlayerImageDataSmall request, Done done) {
    if (!downloader || !PlayerImageData::isWebAddress(request.getDownloadURL()))
        return false;
    // Copied out first, because the next line moves the request away.
    const std::string url = request.getDownloadURL();
    // Owned by the callback, so the request lives on after this call returns.
    auto held = std::make_shared<PlayerImageDataSmall>(std::move(request));
    downloader->loadImage(
        url,
        [held, done = std::move(done)](const engine::Sprite& sprite, const std::string&) {
            held->setPixmap(sprite);
            if (done)
                done(*held);
        },
        "", false, {}, shell::ImageDownloader::kAvatarSide);
    return true;
}

bool PlayerImageFetcher::fetch(PlayerImageDataSmall request, Done done) {
    return fetch(shell::ImageDownloader::Instance(), std::move(request), std::move(done));
}

}  // namespace table
