#pragma once

#include <cstdint>
#include <string>

namespace shell {

// The purchase service as the scene controllers reach it: the server's order is bought through
// the platform store, and the pending platform purchase is confirmed only after the server
// reported success. The purchase keys are per player: "productID", "orderID", "paymentPayload",
// "paymentSignature" and "paymentTransactionId", each followed by the player id.
class PaymentUtils {
  public:
    static constexpr const char* PRODUCT_ID = "productID";
    static constexpr const char* ORDER_ID = "orderID";
    static constexpr const char* PAYMENT_PAYLOAD = "paymentPayload";
    static constexpr const char* PAYMENT_SIGNATURE = "paymentSignature";
    static constexpr const char* PAYMENT_TRANSACTION_ID = "paymentTransactionId";

    virtual ~PaymentUtils() = default;

    // The per-player key: the name followed by the player id.
    static std::string playerKey(const char* name, int64_t playerID);

    // Busy cursor, then PaymentInitRequest for the product.
    virtual void sendPaymentInitRequest(int32_t productId, bool isDifferentGameBuy) = 0;
    // Starts the platform purchase with the server's order id as its payload and stores both
    // under the player's keys.
    virtual void buyConsumableProduct(const std::string& productId, const std::string& developerPayload) = 0;
    // Consumes the pending platform purchase of that product.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    // Empties the player's five purchase keys.
    virtual void clearAfterPaymentCompletion() = 0;
    virtual void InitPurchasing() = 0;
    // After a login: every platform purchase not yet confirmed goes to the server again, once;
    // a completion sent on a lost connection is never answered.
    virtual void resumePendingPurchases() = 0;
    // The order under way is over (its completion was answered, or the connection it went out on
    // is gone): a tap may order again.
    virtual void orderEnded() = 0;
};

}  // namespace shell
