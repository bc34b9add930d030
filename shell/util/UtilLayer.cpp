/*
 * Stores two picture lists and looks them up by index with a bounds check.
 */
#include "shell/util/UtilLayer.h"

namespace shell {

void UtilLayer::setChipIcons(std::vector<engine::Sprite> chipIcons,
                             std::vector<engine::Sprite> paymentChipIcons) {
    chipIcons_ = std::move(chipIcons);
    chipIconsPaymentWindow_ = std::move(paymentChipIcons);
}

const engine::Sprite* UtilLayer::at(const std::vector<engine::Sprite>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    // Points into the list itself, so setChipIcons ends its validity.
    return &list[static_cast<std::size_t>(index)];
}

void UtilLayer::onDestroy() {
    // Destroying an earlier instance leaves a later one registered.
    if (instance_.get() == this)
        instance_.reset();
}

}  // namespace shell
