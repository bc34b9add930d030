#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "shell/roles/PaymentUtils.h"

namespace CommonMessage {
class PaymentShopResponse;
}
namespace engine {
class Clock;
class Node;
}  // namespace engine

namespace store {

class PaymentUniversal;

// The payment flow from the player's tap to the credited chips: the server's order, the store
// purchase, the completion the server verifies, and the keys that let an interrupted purchase
// finish after a restart. A completion always describes the purchase its receipt came from.
class PaymentUtils : public shell::PaymentUtils {
  public:
    static constexpr const char* CLASSNAME = "PaymentUtils";
    // An order without an answer stops holding back the next tap after this long.
    static constexpr double kOrderTimeoutSeconds = 60;

    explicit PaymentUtils(const engine::Clock& clock) : clock_(clock) {}

    // Takes the purchase wrapper from the boot object; without one, the one it has stays.
    void initStorePayments(engine::Node* holder);
    PaymentUniversal* storePaymentUniversal() const { return storePaymentUniversal_.get(); }

    void initializeStorePurchasing(const CommonMessage::PaymentShopResponse& psr);
    void initializeStorePurchasingSingle(int32_t productId);
    void InitPurchasing() override;
    void resumePendingPurchases() override;

    void sendPaymentInitRequest(int32_t productId, bool isDifferentGameBuy) override;
    void buyConsumableProduct(const std::string& productId, const std::string& developerPayload) override;
    // A receipt arrived: its keys are stored and the server is told, with the receipt's own
    // product, order, token and transaction.
    void sendPaymentSuccessRequest(const std::string& payload, const std::string& signature,
                                   const std::string& transactionId, int32_t prodID);
    // The store purchase of that product failed ("" when the store named none).
    void sendPaymentSuccessRequest(const std::string& productId, int32_t errorCode,
                                   const std::string& errorMessage);
    void ConfirmPendingPurchase(const std::string& productId) override;
    void clearAfterPaymentCompletion() override;
    void orderEnded() override { orderStartedAt_.reset(); }
    // The failure popup's button: the stored receipt again when the server refused this
    // purchase's receipt, else a new order for the stored product.
    void onTryAgainClick();

    int32_t currentProductID() const { return currentProductID_; }
    const std::string& currentDeveloperPayload() const { return currentDeveloperPayload_; }
    bool orderInFlight() const;

  private:
    int64_t playerID() const;
    std::string key(const char* name) const;
    void saveForDisconnectionHandling(const std::string& payload, const std::string& signature,
                                      const std::string& transactionId);
    void sendReceipt(const std::string& payload, const std::string& signature,
                     const std::string& transactionId, int32_t prodID);
    void showLog(const std::string& text) const;

    const engine::Clock& clock_;
    engine::Ref<PaymentUniversal> storePaymentUniversal_;
    int32_t currentProductID_ = 0;
    std::string currentDeveloperPayload_;
    // When the order under way went out, on the monotonic clock.
    std::optional<double> orderStartedAt_;
};

}  // namespace store
