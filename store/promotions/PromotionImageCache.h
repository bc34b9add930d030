#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/BackgroundWorker.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
struct Sprite;
}  // namespace engine
namespace shell {
class ImageDownloader;
}

namespace store {

// Keeps one promotional picture per cache folder of the private data folder ("Adhoc",
// "SpecialImg", "ReferImg"): a picture asked for again is read from the folder, a new one empties
// the folder before it is downloaded. Downloads go through the shell's image downloader (its
// size cap and time-outs); reads, deletes and writes run on a worker thread. Folder and file names
// come from the server, so anything but a plain name is refused and logged. One request at a
// time: a newer request replaces the target of the one still running.
class PromotionImageCache : public engine::Component {
  public:
    PromotionImageCache(shell::ImageDownloader& downloader, std::filesystem::path privateDataFolder)
        : downloader_(downloader),
          root_(std::move(privateDataFolder)),
          alive_(std::make_shared<bool>(true)) {}

    // Shows the picture imgName of folder folName in cardImage, fetching url when it is not
    // cached. False when a name is refused; a failed download leaves the picture as it was.
    bool makedownload(const std::string& url, const std::string& imgName, const std::string& folName,
                      engine::Image& cardImage);

    // The node's cache, added on first use over the shell's downloader and the platform's data
    // folder; none while either is missing.
    static PromotionImageCache* on(engine::Node& node);

  private:
    void download(const std::string& url, const std::filesystem::path& file, uint64_t request);
    void show(const engine::Sprite& sprite, uint64_t request);

    shell::ImageDownloader& downloader_;
    std::filesystem::path root_;
    engine::Ref<engine::Image> cardImage_;
    uint64_t request_ = 0;
    std::shared_ptr<bool> alive_;
    engine::BackgroundWorker worker_;  // last: joined before the rest goes
};

}  // namespace store
