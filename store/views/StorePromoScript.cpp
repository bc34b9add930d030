/*
 * Fills a sale popup with two pictures whose names come from the promotion. build creates both
 * images fully transparent and hands them to the component; setPromoData later starts one download
 * for each, and a finished download sets the sprite and makes the image visible.
 */
#include "store/views/StorePromoScript.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayConstants.h"

namespace store {

namespace {

// The picture named by the server, at its own size once downloaded; a failed download leaves it.
void download(const std::optional<std::string>& name, engine::Image* image) {
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    // A missing or empty name, no image or no downloader means no request, so the picture stays as
    // it is.
    if (!name || name->empty() || !image || !downloader)
        return;
    const std::string url = "http://" + shell::CommonData::IMAGE_LOAD_URL +
                            shell::GamePlayConstants::STOREPROMO_IMAGE_URL + *name + "_nqz_en.png";
    downloader->loadImage(
        url,
        [ref = engine::Ref<engine::Image>(image)](const engine::Sprite& sprite, const std::string&) {
            // The download can finish after the popup is gone, so the image is reached through a
            // Ref and checked first.
            if (engine::Image* i = ref.get()) {
                i->setSprite(sprite);
                i->setColor({1, 1, 1, 1});
                // The native size replaces the size given in build, so it must follow setSprite.
                i->setNativeSize();
            }
        },
        "", false);
}

}  // namespace

void StorePromoScript::build(engine::Node& root) {
    engine::Image& header =
        shell::WidgetBuilder::image(root, "HeaderImage", {0, 150}, {600, 80}, {1, 1, 1, 0});
    engine::Image& content =
        shell::WidgetBuilder::image(root, "ContentImage", {0, -40}, {700, 280}, {1, 1, 1, 0});
    auto& popup = root.addComponent<StorePromoScript>(&header, &content);
    popup.isShowHeader(false);
    popup.resizePopup(820, 480);
}

void StorePromoScript::setPromoData(const CommonMessage::PromotionalStoreMessage& psr) {
    download(psr.header, headerImg_.get());
    download(psr.message, contentImg_.get());
}

}  // namespace store
