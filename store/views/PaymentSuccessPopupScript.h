/*
 * Declares the purchase result popup, whose parts are handed over once at construction and updated
 * through one call that takes both amounts.
 */
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace store {

// "Purchase successful": the chips credited and the offer's extra chips.
class PaymentSuccessPopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "PaymentSuccessPopupScript";

    struct Parts {
        engine::Ref<engine::Text> chipValueTxt, offerChipsTxt;
        engine::Ref<engine::Node> offerChipsGroup, plusSymbol;
        engine::Ref<engine::Image> chipImg1, chipImg2;
    };

    explicit PaymentSuccessPopupScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // An offerChips below 1 hides the plus sign and the second amount.
    void setChipValue(int64_t chipVal, int64_t offerChips);
    const Parts& parts() const { return parts_; }

  protected:
    void onEnable() override;

  private:
    // Uses the game selected in the store, which can differ from the game being played.
    void setChipImages();

    Parts parts_;
};

}  // namespace store
