#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/roles/PaymentUtils.h"

namespace CommonLibrary {
class AbstractMessage;
}

namespace store {

// The purchase service until the store brings the platform's: the order and completion messages
// and the purchase keys are the real ones, but no platform purchase runs. A purchase stays
// pending until completePurchase (a test, or later the platform) reports it.
class StandInPaymentUtils : public shell::PaymentUtils {
  public:
    // How messages leave (the dispatcher's send) and the busy cursor; empty: dropped.
    std::function<void(CommonLibrary::AbstractMessage&)> send;
    std::function<void(bool on)> busyCursor;

    void sendPaymentInitRequest(int32_t productId, bool isDifferentGameBuy) override;
    void buyConsumableProduct(const std::string& productId, const std::string& developerPayload) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void clearAfterPaymentCompletion() override;
    void InitPurchasing() override { initialised = true; }

    // The platform reports the purchase done: the receipt is kept for recovery and the server
    // is told, with the purchase's own product and order.
    void completePurchase(const std::string& payload, const std::string& signature,
                          const std::string& transactionId);
    // The platform reports the purchase failed.
    void failPurchase(int32_t errorCode, const std::string& errorMessage);

    const std::string& currentProductId() const { return currentProductId_; }
    const std::string& currentPayload() const { return currentPayload_; }
    // Product ids confirmed to the platform, in order.
    std::vector<std::string> confirmed;
    bool initialised = false;

  private:
    int64_t playerID() const;
    void sendCompletion(int32_t errorCode, const std::string& errorMessage, const std::string& payload,
                        const std::string& signature, const std::string& transactionId, int32_t gid);

    std::string currentProductId_;
    std::string currentPayload_;
};

}  // namespace store
