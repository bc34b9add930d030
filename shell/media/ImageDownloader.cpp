/*
 * Fetches pictures by URL and hands them to callbacks as sprites, keeping a copy on disk when the
 * caller names a folder. A load tries the cached file on the worker first and falls back to an
 * HTTP download when that file is missing or can't be decoded. Decoding, fitting to the drawn size
 * and file writing run on the worker, and results return through the engine's post queue. A weak
 * token to alive_ travels with each request, and callbacks are dropped once it has expired.
 */
#include "shell/media/ImageDownloader.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/PrivateFolder.h"
#include "engine/TextureFit.h"
#include "shell/ShellHooks.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/state/UserData.h"

namespace shell {

namespace {

std::optional<engine::Texture> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return std::nullopt;
    auto decoded = engine::ImageCodec::decode(bytes);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.value());
}

// Stores the texture as PNG whatever extension the file name has. That works because readFile
// gives the decoder only the bytes, never the name. Failures are silent: the picture is then just
// not cached.
void writeFile(const engine::Texture& texture, const std::filesystem::path& file) {
    auto png = engine::ImageCodec::encodePng(texture);
    if (!png)
        return;
    (void)engine::createPrivateFolder(file.parent_path());
    // The bytes go to a sibling first, pic.png.part for pic.png, so a reader never finds a
    // half-written picture under the final name.
    const auto temp = std::filesystem::path(file).concat(".part");
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        if (!out)
            return;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec)
        std::filesystem::remove(temp, ec);
}

}  // namespace

std::optional<engine::Texture> ImageDownloader::readCached(const std::filesystem::path& file) {
    return readFile(file);
}

void ImageDownloader::writeCached(const engine::Texture& texture, const std::filesystem::path& file) {
    writeFile(texture, file);
}

void ImageDownloader::awake() {
    instance_ = this;
}

void ImageDownloader::onDestroy() {
    // A newer instance may already have taken the slot in awake(), so only the current holder
    // clears it.
    if (instance_.get() == this)
        instance_.reset();
}

// Accepts one path component only. Slashes fail the character test and a leading dot is refused,
// so ".." can't lead out of the cache folder.
bool ImageDownloader::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.')
        return false;
    // The unsigned type matters: isalnum is undefined for negative char values.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

// Takes the last path segment without its query: "a/b/pic.jpg?w=100" gives "pic.jpg", and
// "a/42/picture" gives "picture.png". A URL whose query alone changes keeps the same file.
std::optional<std::string> ImageDownloader::cacheFileName(std::string_view imageURL) {
    std::string_view base = imageURL.substr(0, imageURL.find('?'));
    const auto slash = base.rfind('/');
    if (slash != std::string_view::npos)
        base = base.substr(slash + 1);
    std::string name(base);
    if (name.find(".png") == std::string::npos && name.find("jpg") == std::string::npos &&
        name.find("jpeg") == std::string::npos)
        name += ".png";
    if (!isPlainName(name))
        return std::nullopt;
    return name;
}

std::optional<std::filesystem::path> ImageDownloader::cachePath(std::string_view imageURL,
                                                                std::string_view localFolderName) const {
    if (!isPlainName(localFolderName))
        return std::nullopt;
    auto name = cacheFileName(imageURL);
    if (!name)
        return std::nullopt;
    return root_ / std::string(localFolderName) / *name;
}

void ImageDownloader::loadImage(const std::string& imageURL, ImageDownloadCallback callback,
                                const std::string& localFolderName, bool forceDownload,
                                ImageFailedCallback failed, int drawnSide) {
    // Such a short URL is dropped without calling either callback.
    if (imageURL.size() < 4)
        return;
    std::optional<std::filesystem::path> file;
    if (!localFolderName.empty())
        file = cachePath(imageURL, localFolderName);
    // Without a usable cache path the picture is still downloaded, just not stored. A forced
    // download skips the read but still replaces the cached file.
    if (!file || forceDownload) {
        download(imageURL, std::move(callback), file, std::move(failed), drawnSide);
        return;
    }
    engine::Engine* eng = &engine();
    worker_.run([this, eng, alive = std::weak_ptr<bool>(alive_), imageURL, callback = std::move(callback),
                 failed = std::move(failed), file = *file, drawnSide]() mutable {
        auto texture = readFile(file);
        std::shared_ptr<const engine::Texture> shared;
        if (texture)
            shared =
                std::make_shared<const engine::Texture>(engine::fitWithin(std::move(*texture), drawnSide));
        eng->post([this, alive, imageURL, callback = std::move(callback), failed = std::move(failed), file,
                   shared, drawnSide]() mutable {
            if (alive.expired())
                return;
            // The download gets the same path, so an unreadable cached file is overwritten by the
            // fresh picture.
            if (!shared) {
                download(imageURL, std::move(callback), file, std::move(failed), drawnSide);
                return;
            }
            if (callback)
                callback(engine::Sprite::wholeTexture(imageURL, shared, {0.5f, 0.5f}), imageURL);
        });
    });
}

void ImageDownloader::download(const std::string& imageURL, ImageDownloadCallback callback,
                               std::optional<std::filesystem::path> cacheFile, ImageFailedCallback failed,
                               int drawnSide) {
    engine::Engine* eng = &engine();
    engine::HttpHandlers handlers;
    handlers.done = [this, eng, alive = std::weak_ptr<bool>(alive_), imageURL, callback = std::move(callback),
                     failed = std::move(failed), cacheFile, drawnSide](const engine::HttpRequest& request) {
        if (alive.expired())
            return;
        if (!request.succeeded()) {
            if (failed)
                failed(imageURL);
            return;
        }
        worker_.run([eng, alive, imageURL, callback, failed, cacheFile, drawnSide, body = request.body()] {
            auto decoded = engine::ImageCodec::decode(body);
            if (!decoded) {
                // The worker posts the failure instead of calling the handler directly, and the
                // token is tested only when the post runs.
                if (failed)
                    eng->post([alive, imageURL, failed] {
                        if (!alive.expired())
                            failed(imageURL);
                    });
                return;
            }
            auto shared = std::make_shared<const engine::Texture>(
                engine::fitWithin(std::move(decoded.value()), drawnSide));
            // Posted before the file is written, so showing the picture doesn't wait for PNG
            // encoding or the disk.
            eng->post([alive, imageURL, callback, shared] {
                if (!alive.expired() && callback)
                    callback(engine::Sprite::wholeTexture(imageURL, shared, {0, 0}), imageURL);
            });
            // The fitted texture is stored, not the received body, so later cached reads start
            // from that size.
            if (cacheFile)
                writeFile(*shared, *cacheFile);
        });
    };
    engine::HttpOptions options;
    options.maxBytes = kMaxPictureBytes;
    http_.get(imageURL, std::move(handlers), options);
}

void ImageDownloader::loadImage(const std::string& imageURL, engine::Image& source,
                                const std::string& localFolderName, bool forceDownload) {
    // The sprite arrives later, so the widget is held through a Ref and tested before use. On
    // failure it keeps its current sprite.
    engine::Ref<engine::Image> target(&source);
    loadImage(
        imageURL,
        [target](const engine::Sprite& sprite, const std::string&) {
            if (engine::Image* image = target.get())
                image->setSprite(sprite);
        },
        localFolderName, forceDownload, {}, kAvatarSide);
}

// Forces a download until one load has succeeded on this instance; after that the cached file is
// tried first. Does nothing unless the user logged in through Facebook.
void ImageDownloader::downloadMyFBProfilePic(engine::Image& myProfilePic) {
    const UserData& user = UserData::instance();
    if (!user.isFBLogin())
        return;
    const auto& token = ShellHooks::instance().socialAccessToken;
    const std::string url =
        ImageURLGenerator::getFbProfilePicUrl(user.appScopedFbUserID, token ? token() : "", 100);
    engine::Ref<engine::Image> target(&myProfilePic);
    engine::Ref<ImageDownloader> self(this);
    loadImage(
        url,
        [target, self](const engine::Sprite& sprite, const std::string&) {
            if (engine::Image* image = target.get())
                image->setSprite(sprite);
            if (self)
                self->hasDownloadedMyPic_ = true;
        },
        MY_PROFILE_PIC, !hasDownloadedMyPic_);
}

}  // namespace shell
