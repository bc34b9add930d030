#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class PromotionalStoreMessage;
}
namespace engine {
class CanvasGroup;
class Image;
class ScrollList;
class Text;
}  // namespace engine

namespace store {

class StoreItemScript;

// The chip store: the packs of one currency in a scrolling row, the sale tag with its time or
// countdown and banner, and the currency dropdown.
class StoreScript : public shell::BasePopup, public shell::TimeTicker::MyTimerCallback {
  public:
    static constexpr const char* CLASSNAME = "StoreScript";
    static constexpr float kFadeSeconds = 1.5f;

    struct Parts {
        engine::Ref<engine::Node> itemPanel, storePromTag, endsIn;
        engine::Ref<engine::ScrollList> scrollRect;
        engine::Ref<shell::TimeTicker> storeTimer;
        engine::Ref<engine::Text> storeTxt, titleTxt;
        engine::Ref<engine::Image> storeTxtImg;
        engine::Ref<engine::CanvasGroup> canvasGroup;
    };

    explicit StoreScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::PaymentShopResponse& psr);
    void setPromoData(const CommonMessage::PromotionalStoreMessage& psr);
    // The list fades in over kFadeSeconds: a new currency's packs in the open store.
    void fadeIn();
    void closeBtnStore();
    void showSalePromo();
    void onAppResume() override;
    void timerEnded() override {}
    void popupClosed(CloseType closeType) override;

    int32_t totalItemsCount() const { return totalItemsCount_; }
    const std::vector<engine::Ref<StoreItemScript>>& itemList() const { return itemList_; }
    const Parts& parts() const { return parts_; }

  protected:
    void update(float dt) override;

  private:
    std::string balance() const;

    Parts parts_;
    int32_t totalItemsCount_ = 12;
    std::optional<CommonMessage::PaymentShopResponse> psr_;
    std::vector<engine::Ref<StoreItemScript>> itemList_;
    // The list fading in after a change of currency.
    bool fading_ = false;
};

}  // namespace store
