#pragma once

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class PromotionalStoreMessage;
}
namespace engine {
class Image;
}

namespace store {

// The store sale's popup: a header picture and a content picture named by the promotion.
class StorePromoScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "StorePromoScript";

    StorePromoScript(engine::Ref<engine::Image> headerImg, engine::Ref<engine::Image> contentImg)
        : headerImg_(std::move(headerImg)), contentImg_(std::move(contentImg)) {}
    static void build(engine::Node& root);

    void setPromoData(const CommonMessage::PromotionalStoreMessage& psr);

  private:
    engine::Ref<engine::Image> headerImg_, contentImg_;
};

}  // namespace store
