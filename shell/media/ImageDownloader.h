#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/BackgroundWorker.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {
class HttpClient;
class Image;
}  // namespace engine

namespace shell {

// Fetches pictures and hands them over as sprites, keeping a copy as PNG in a cache folder of
// the private data folder on request. Files are read, decoded and written on a worker thread;
// callbacks run on the main thread, never after the downloader is gone. A cache folder or file
// name that would leave the private data folder (or is not a plain name) is not cached.
class ImageDownloader : public engine::Component {
  public:
    using ImageDownloadCallback =
        std::function<void(const engine::Sprite& sprite, const std::string& picURL)>;
    // Told when nothing will be delivered: the download failed or its data is not an image.
    using ImageFailedCallback = std::function<void(const std::string& picURL)>;

    static constexpr const char* MY_PROFILE_PIC = "myProfile";
    // A picture's body may be this long at most: a picture host cannot fill memory.
    static constexpr uint64_t kMaxPictureBytes = 4ull << 20;
    // The longest side a player's picture is drawn at, anywhere in the client.
    static constexpr int kAvatarSide = 128;
    static constexpr std::size_t kMaxNameLength = 128;

    ImageDownloader(engine::HttpClient& http, std::filesystem::path privateDataFolder)
        : http_(http), root_(std::move(privateDataFolder)), alive_(std::make_shared<bool>(true)) {}

    static ImageDownloader* Instance() { return instance_.get(); }

    // Nothing happens for an address shorter than 4 characters. With a folder, a cached copy is
    // delivered (pivot at the centre) unless forceDownload; a download is delivered with its pivot
    // at the lower-left corner and then cached. A failed download or data that is not an image
    // delivers nothing. With a `drawnSide`, the picture is kept shrunk to fit it (as drawn).
    void loadImage(const std::string& imageURL, ImageDownloadCallback callback,
                   const std::string& localFolderName, bool forceDownload, ImageFailedCallback failed = {},
                   int drawnSide = 0);
    // Puts the sprite into the image widget, if it still exists. Every caller shows a player's
    // picture there, so it is kept at the avatar's size.
    void loadImage(const std::string& imageURL, engine::Image& source, const std::string& localFolderName,
                   bool forceDownload);
    // The signed-in social player's own picture, downloaded once per run and cached after that.
    void downloadMyFBProfilePic(engine::Image& myProfilePic);
    void setHasDownloadedMyPic(bool on) { hasDownloadedMyPic_ = on; }

    // The part of the address after its last "/" and before its first "?", with ".png" added when
    // it names no picture type; none when that is no plain file name.
    static std::optional<std::string> cacheFileName(std::string_view imageURL);
    std::optional<std::filesystem::path> cachePath(std::string_view imageURL,
                                                   std::string_view localFolderName) const;
    static bool isPlainName(std::string_view name);
    // A cached picture decoded, none when it is missing or no picture; call off the main thread.
    static std::optional<engine::Texture> readCached(const std::filesystem::path& file);
    // Writes the picture as PNG through a temporary file, creating the folder; off the main thread.
    static void writeCached(const engine::Texture& texture, const std::filesystem::path& file);

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void download(const std::string& imageURL, ImageDownloadCallback callback,
                  std::optional<std::filesystem::path> cacheFile, ImageFailedCallback failed, int drawnSide);

    engine::HttpClient& http_;
    std::filesystem::path root_;
    bool hasDownloadedMyPic_ = false;
    std::shared_ptr<bool> alive_;
    static inline engine::Ref<ImageDownloader> instance_;
    engine::BackgroundWorker worker_;  // last: joined before the rest goes
};

}  // namespace shell
