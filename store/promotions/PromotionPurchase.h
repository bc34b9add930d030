#pragma once

#include <cstdint>

namespace store {

// The purchase flow as the deals reach it: the pack is registered with the platform store when
// a deal is shown, and ordered through the payment flow when its buy button is tapped.
class PromotionPurchase {
  public:
    static void registerProduct(int32_t productId);
    static void order(int32_t productId);
};

}  // namespace store
