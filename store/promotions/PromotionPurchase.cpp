/*
 * Both calls go through the payment service in the shell's controller services and do nothing
 * without one; registering also needs it to be the store's own PaymentUtils, hence the cast.
 */
#include "store/promotions/PromotionPurchase.h"

#include "shell/controller/ControllerServices.h"
#include "store/payment/PaymentUtils.h"

namespace store {

void PromotionPurchase::registerProduct(int32_t productId) {
    if (auto* payment = dynamic_cast<PaymentUtils*>(shell::ControllerServices::instance().payment))
        payment->initializeStorePurchasingSingle(productId);
}

void PromotionPurchase::order(int32_t productId) {
    if (shell::PaymentUtils* payment = shell::ControllerServices::instance().payment)
        payment->sendPaymentInitRequest(productId, false);
}

}  // namespace store
