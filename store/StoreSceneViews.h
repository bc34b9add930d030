#pragma once

#include "shell/roles/StoreViews.h"

namespace store {

// The store's popups as the scene controllers open them: the store on popup layer 1, its sale
// popup and the not-enough-chips popup on layer 2, the payment answers on layer 3.
class StoreSceneViews : public shell::StoreViews {
  public:
    void showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) override;
    bool hasStore() const override;
    void setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) override;
    bool prepareStorePromo() override;
    void fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) override;
    bool showStorePromo() override;
    bool showPaymentSuccess(int64_t chips, int64_t offerChips) override;
    void showPaymentFailure() override;
    void showNotEnoughChips(int64_t minBuyIn) override;
};

}  // namespace store
