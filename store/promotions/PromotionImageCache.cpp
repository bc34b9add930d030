/*
 * A request runs in three steps: makedownload checks the names and numbers the request, a worker
 * job looks on disk, and the result is posted back through the engine to be shown or to start a
 * download. The worker jobs use only copied values and leave the members alone, so request_ and
 * cardImage_ need no lock. Results may come back late, so two checks guard them: the weak copy of
 * alive_ tells whether the component still exists, and the request number whether its picture is
 * still wanted.
 */
#include "store/promotions/PromotionImageCache.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "shell/ShellHooks.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageDownloader.h"

namespace store {

namespace {

// Errors go into ec instead of being thrown, so a missing folder just ends the loop. A file that
// cannot be removed does not stop it either, because increment sets ec afresh. Subfolders are left
// alone.
void emptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            std::filesystem::remove(it->path(), ec);
}

}  // namespace

PromotionImageCache* PromotionImageCache::on(engine::Node& node) {
    if (auto* cache = node.getComponent<PromotionImageCache>())
        return cache;
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    const engine::Platform* platform = shell::ShellHooks::instance().platform;
    // Without a data folder the cache would land in the working directory.
    if (!downloader || !platform || platform->privateDataFolder().empty())
        return nullptr;
    return &node.addComponent<PromotionImageCache>(*downloader, platform->privateDataFolder());
}

bool PromotionImageCache::makedownload(const std::string& url, const std::string& imgName,
                                       const std::string& folName, engine::Image& cardImage) {
    // Both names become parts of a path below root_, so they are checked before anything is joined
    // or counted; a refused call leaves the running request as it was.
    if (!shell::ImageDownloader::isPlainName(imgName) || !shell::ImageDownloader::isPlainName(folName)) {
        shell::ControllerServices::instance().log("PromotionImageCache : refused picture name \"" + imgName +
                                                  "\" in folder \"" + folName + "\"");
        return false;
    }
    cardImage_ = engine::Ref<engine::Image>(&cardImage);
    const uint64_t request = ++request_;
    const auto folder = root_ / folName;
    const auto file = folder / imgName;
    engine::Engine* eng = &engine();
    worker_.run([this, eng, alive = std::weak_ptr<bool>(alive_), url, folder, file, request] {
        std::shared_ptr<const engine::Texture> cached;
        std::error_code ec;
        // The folder is emptied only when the wanted file is absent. A file that is there but
        // cannot be read stays, and is downloaded again to the same path.
        if (!std::filesystem::is_regular_file(file, ec)) {
            emptyFolder(folder);
        } else if (auto texture = shell::ImageDownloader::readCached(file)) {
            cached = std::make_shared<const engine::Texture>(std::move(*texture));
        }
        eng->post([this, alive, url, file, request, cached, name = file.filename().string()] {
            if (alive.expired())
                return;
            if (cached)
                show(engine::Sprite::wholeTexture(name, cached, {0, 0}), request);
            else
                download(url, file, request);
        });
    });
    return true;
}

void PromotionImageCache::download(const std::string& url, const std::filesystem::path& file,
                                   uint64_t request) {
    downloader_.loadImage(
        url,
        [this, alive = std::weak_ptr<bool>(alive_), file, request](const engine::Sprite& sprite,
                                                                   const std::string&) {
            if (alive.expired())
                return;
            show(sprite, request);
            auto texture = sprite.texture;
            if (texture)
                worker_.run([texture, file] { shell::ImageDownloader::writeCached(*texture, file); });
        },
        "", true);
}

void PromotionImageCache::show(const engine::Sprite& sprite, uint64_t request) {
    // If request 1 is still loading when request 2 is made, request_ is 2 and the result of 1
    // stops here instead of covering the newer picture.
    if (request != request_)
        return;
    if (engine::Image* image = cardImage_.get()) {
        image->setEnabled(true);
        image->setSprite(sprite);
    }
}

}  // namespace store
