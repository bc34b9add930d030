#pragma once

#include <cstdint>

namespace CommonMessage {
class PaymentShopResponse;
class PromotionalStoreMessage;
}  // namespace CommonMessage

namespace shell {

// The store's views as the scene controllers open them; the store implements them.
class StoreViews {
  public:
    virtual ~StoreViews() = default;
    // Fills the store with the shop answer and brings it to the front of its layer; opens it
    // unless it is open already and only refreshed.
    virtual void showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) = 0;
    virtual bool hasStore() const = 0;
    virtual void setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) = 0;
    // Makes the store promotion, placing a shown not-enough-chips popup above it; false when
    // there is none.
    virtual bool prepareStorePromo() = 0;
    virtual void fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) = 0;
    // False when the promotion was never made.
    virtual bool showStorePromo() = 0;
    // False when there is no success popup.
    virtual bool showPaymentSuccess(int64_t chips, int64_t offerChips) = 0;
    virtual void showPaymentFailure() = 0;
    // The balance is below a table's minimum (0: no minimum to show); its button opens the store.
    virtual void showNotEnoughChips(int64_t minBuyIn) = 0;
};

}  // namespace shell
