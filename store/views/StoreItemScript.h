#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace CommonMessage {
class PaymentShopDetails;
}
namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace store {

// One chip pack of the store: chips, price, offer and discount badges and the count before the
// discount; its buy button orders the pack.
class StoreItemScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "StoreItemScript";
    static constexpr float kWidth = 240;
    static constexpr float kHeight = 340;

    struct Parts {
        engine::Ref<engine::Text> txtBuyBtnPrice, txtPercent, txtOfferType, txtChipCount, srikeText;
        engine::Ref<engine::Image> imgChip, imgToken;
        engine::Ref<engine::Node> imgExtraParent, imgOfferTypeParent, chipsWithoutDiscount;
    };

    explicit StoreItemScript(Parts parts) : parts_(std::move(parts)) {}
    // A pack view under parent.
    static StoreItemScript& build(engine::Node& parent, std::string name);

    void setData(const CommonMessage::PaymentShopDetails& d);
    void OnItemClick();

    int32_t productId() const { return productId_; }
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    int32_t productId_ = 0;
};

}  // namespace store
