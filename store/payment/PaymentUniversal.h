#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "store/service/PurchaseService.h"

namespace CommonMessage {
class PaymentShopResponse;
}

namespace store {

class PaymentUtils;

// The client's one contact with the purchase service, on the persistent boot object: registers
// the catalogue's products, starts purchases with the server's order id as payload, takes the
// receipts apart and hands them to the payment flow. It answers every purchase Pending, so the
// service keeps it until the flow confirms it after the server's success (or at once when the
// receipt says the store acknowledged it already).
class PaymentUniversal : public engine::Component, public PurchaseListener {
  public:
    static constexpr const char* CLASSNAME = "PaymentUniversal";

    explicit PaymentUniversal(PurchaseService& service) : service_(&service) {}
    // The service is going away before this component: it is told nothing more.
    void releaseService();

    void setPaymentUtils(PaymentUtils* payments) { payments_ = payments; }

    void initializeStorePurchasing(const CommonMessage::PaymentShopResponse& psr);
    void initializeStorePurchasingSingle(int32_t productId);
    void InitPurchasing();
    // The service hands its unconfirmed purchases over again; before it has started, its start
    // does that.
    void resumePendingPurchases();
    bool IsInitialized() const { return initialized_; }
    // True when the id was registered before; otherwise it is registered now.
    bool addProductIdsToInitialize(const std::string& prodId);
    void addProductsToBuilder();
    void buyConsumableProduct(const std::string& productId, const std::string& developerPayload);
    void BuyProductID(const std::string& productId, const std::string& developerPayload);
    void retryFailedInitProduct(const std::string& productId, const std::string& developerPayload);
    void ConfirmPendingPurchasePayment(const std::string& productID);
    void checkPayload(const StoreProduct& product);

    // The service's callbacks.
    void onInitialized() override;
    void onInitializeFailed(InitializationFailureReason reason,
                            const std::optional<std::string>& message) override;
    ProcessingResult processPurchase(const StoreProduct* product) override;
    void onPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

    const std::vector<std::string>& initializedProductIds() const { return initializedProductIds_; }
    const std::vector<std::string>& builder() const { return builder_; }

  protected:
    void onDestroy() override { releaseService(); }

  private:
    void startService();
    // The purchase of that product (null: of one the service could not name) is answered.
    void dialogAnswered(const StoreProduct* product);
    void storeInitFailed(const std::string& kind, const std::string& productId);
    void showLog(const std::string& text) const;

    PurchaseService* service_;
    PaymentUtils* payments_ = nullptr;
    bool initialized_ = false;
    std::vector<std::string> initializedProductIds_;
    std::vector<std::string> skusToAddToBuilder_;
    // The consumables handed to the service; every start carries all of them.
    std::vector<std::string> builder_;
    // The product whose purchase dialog is open.
    std::optional<std::string> dialogProduct_;
};

}  // namespace store
