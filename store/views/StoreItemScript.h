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
// discount, struck through; its buy button orders the pack.
class StoreItemScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "StoreItemScript";
    static constexpr float kWidth = 240;
    static constexpr float kHeight = 340;

    struct Parts {
        engine::Ref<engine::Text> txtBuyBtnPrice, txtPercent, txtOfferType, txtChipCount, srikeText;
        engine::Ref<engine::Image> imgChip, imgToken;
        engine::Ref<engine::Node> imgExtraParent, imgOfferTypeParent, chipsWithoutDiscount, strikeLine;
    };

    // The two pack templates: the classic look, and the new look of the new store skin.
    enum class Look { Classic = 0, New = 1 };

    StoreItemScript(Parts parts, Look look) : parts_(std::move(parts)), look_(look) {}
    // A pack view under parent.
    static StoreItemScript& build(engine::Node& parent, std::string name, Look look = Look::Classic);

    void setData(const CommonMessage::PaymentShopDetails& d);
    void OnItemClick();

    int32_t productId() const { return productId_; }
    const Parts& parts() const { return parts_; }
    Look look() const { return look_; }

  private:
    Parts parts_;
    Look look_;
    int32_t productId_ = 0;
};

}  // namespace store
