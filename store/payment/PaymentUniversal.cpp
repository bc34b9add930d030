/*
 * Feeds product ids to the purchase service, starts purchases and passes their outcome to the
 * payment flow. An id goes through three lists: initializedProductIds_ filters out repeats,
 * skusToAddToBuilder_ holds the latest new ones, and builder_ collects them for the service's
 * start. A buy passes the checks in BuyProductID and opens the dialog; the service later answers
 * through processPurchase or onPurchaseFailed, which close that dialog and report to payments_.
 * Both service_ and payments_ may be null, so they are tested before use; with payments_ unset, an
 * outcome is reported to nobody.
 */
#include "store/payment/PaymentUniversal.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/util/LogLine.h"
#include "shell/util/NumberText.h"
#include "store/payment/PaymentUtils.h"
#include "store/payment/StoreReceipt.h"
#include "store/sandbox/SandboxStore.h"

namespace store {

namespace {

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

std::string sceneIndex() {
    const shell::BaseController* base = shell::BaseController::Instance();
    return std::to_string(base ? int{base->currSceneIndex()} : -1);
}

engine::RunningPlatform runningPlatform() {
    const engine::Platform* platform = services().platform;
    return platform ? platform->platform() : engine::RunningPlatform::Other;
}

}  // namespace

void PaymentUniversal::showLog(const std::string& text) const {
    shell::ParentController::showLog(shell::LogLine::timed(engine().clock(), CLASSNAME, text));
}

// New ids go to the back, and onInitializeFailed relies on that order when it takes the last one
// off.
bool PaymentUniversal::addProductIdsToInitialize(const std::string& prodId) {
    if (std::find(initializedProductIds_.begin(), initializedProductIds_.end(), prodId) !=
        initializedProductIds_.end())
        return true;
    initializedProductIds_.push_back(prodId);
    return false;
}

// Ids already in builder_ are skipped, so InitPurchasing can run this again over the same list
// without handing the service a product twice.
void PaymentUniversal::addProductsToBuilder() {
    for (const std::string& id : skusToAddToBuilder_)
        if (std::find(builder_.begin(), builder_.end(), id) == builder_.end())
            builder_.push_back(id);
}

// Detaches before dropping the pointer, as the service knows this object as its listener. A second
// call, such as the one from onDestroy after an explicit release, finds null and does nothing.
void PaymentUniversal::releaseService() {
    if (service_)
        service_->detach(*this);
    service_ = nullptr;
}

void PaymentUniversal::startService() {
    if (service_)
        service_->initialize(*this, builder_);
}

void PaymentUniversal::initializeStorePurchasing(const CommonMessage::PaymentShopResponse& psr) {
    if (!psr.shopDetails || psr.shopDetails->empty())
        return;
    // Only ids not registered before are collected. With 11 and 12 registered, a catalogue of 12
    // and 13 leaves just 13 here, while builder_ grows to 11, 12, 13 and the service starts with
    // all three.
    skusToAddToBuilder_.clear();
    for (const auto& entry : *psr.shopDetails) {
        if (!entry)
            continue;
        const std::string id = std::to_string(entry->productId);
        if (!addProductIdsToInitialize(id))
            skusToAddToBuilder_.push_back(id);
    }
    if (skusToAddToBuilder_.empty())
        return;
    addProductsToBuilder();
    services().track({"Store", "", sceneIndex(), "StoreInitStarted", ""});
    startService();
}

void PaymentUniversal::initializeStorePurchasingSingle(int32_t productId) {
    const std::string id = std::to_string(productId);
    if (addProductIdsToInitialize(id)) {
        showLog("initializeStorePurchasingSingle : already registered : " + id);
        return;
    }
    skusToAddToBuilder_ = {id};
    addProductsToBuilder();
    services().track({"Store", "Single", sceneIndex(), "StoreInitStarted", ""});
    startService();
}

void PaymentUniversal::InitPurchasing() {
    if (IsInitialized())
        return;
    addProductsToBuilder();
    startService();
}

void PaymentUniversal::resumePendingPurchases() {
    if (!IsInitialized() || !service_)
        return;
    showLog("resumePendingPurchases");
    service_->handOverPending();
}

void PaymentUniversal::buyConsumableProduct(const std::string& productId,
                                            const std::string& developerPayload) {
    showLog("buyConsumableProduct : productId = " + productId);
    BuyProductID(productId, developerPayload);
}

// Three checks come before the purchase: the service has started, it knows the product, and the
// product is on sale. Each failing one turns the busy cursor off and ends the order, so that the
// next tap is not held back.
void PaymentUniversal::BuyProductID(const std::string& productId, const std::string& developerPayload) {
    if (!IsInitialized()) {
        storeInitFailed("InitFailure", productId);
        return;
    }
    const StoreProduct* product = service_ ? service_->product(productId) : nullptr;
    if (!product) {
        storeInitFailed("ProductlookupFail", productId);
        return;
    }
    if (!product->availableToPurchase) {
        services().toast("Error occured. Please click again to purchase!");
        services().track({"Store", "NotAvailableForPurchase", sceneIndex(), "StoreInitFailed", productId});
        services().busyCursor(false);
        if (payments_)
            payments_->orderEnded();
        return;
    }
    showLog("BuyProductID : purchasing " + productId);
    // Remembered before the purchase starts, so a callback arriving inside initiatePurchase
    // already finds the product whose dialog it must close.
    dialogProduct_ = productId;
    services().purchaseDialogOpen(true);
    service_->initiatePurchase(productId, developerPayload);
}

// With the dialog open for "12", an answer for "15" leaves it open; one for "12", or null, closes
// it. Without an open dialog nothing happens.
void PaymentUniversal::dialogAnswered(const StoreProduct* product) {
    // A purchase of an earlier run handed over meanwhile leaves this one's dialog open.
    if (!dialogProduct_ || (product && product->id != *dialogProduct_))
        return;
    dialogProduct_.reset();
    services().purchaseDialogOpen(false);
}

void PaymentUniversal::storeInitFailed(const std::string& kind, const std::string& productId) {
    services().track({"Store", kind, sceneIndex(), "StoreInitFailed", productId});
    // Nothing more happens for this tap: the player buys again once the product is registered.
    services().busyCursor(false);
    if (payments_)
        payments_->orderEnded();
    retryFailedInitProduct(productId, "");
}

// The product id is the decimal text of a number, so it is turned back into one for registration.
// An id still registered is only logged there and starts nothing.
void PaymentUniversal::retryFailedInitProduct(const std::string& productId,
                                              const std::string& /*developerPayload*/) {
    initializeStorePurchasingSingle(shell::NumberText::toInt32(productId));
}

void PaymentUniversal::ConfirmPendingPurchasePayment(const std::string& productID) {
    showLog("ConfirmPendingPurchasePayment : " + productID);
    if (service_)
        service_->confirmPendingPurchase(productID);
}

void PaymentUniversal::checkPayload(const StoreProduct& product) {
    if (product.receipt && StoreReceipt::isAcknowledged(*product.receipt))
        ConfirmPendingPurchasePayment(product.id);
}

void PaymentUniversal::onInitialized() {
    initialized_ = true;
    std::string available;
    for (const StoreProduct& p : service_ ? service_->products() : std::vector<StoreProduct>{})
        if (p.availableToPurchase)
            available += (available.empty() ? "" : ", ") + p.id;
    showLog("OnInitialized : available : " + available);
}

// builder_ keeps the forgotten id: after a failure with 5, 6 and 7 registered, 7 counts as new
// next time, and the service starts with all three again.
void PaymentUniversal::onInitializeFailed(InitializationFailureReason reason,
                                          const std::optional<std::string>& message) {
    showLog("OnInitializeFailed : " + std::to_string(static_cast<int>(reason)) +
            (message ? " : " + *message : std::string()));
    // The last id is forgotten, so registering it again starts the service again.
    if (!initializedProductIds_.empty())
        initializedProductIds_.pop_back();
}

ProcessingResult PaymentUniversal::processPurchase(const StoreProduct* product) {
    // First, so that the dialog also closes for a purchase whose receipt is missing or unreadable.
    dialogAnswered(product);
    if (!product || !product->receipt) {
        if (payments_)
            payments_->sendPaymentSuccessRequest(product ? product->id : "", 7,
                                                 "Purchase failed. Arguments Null 2");
        return ProcessingResult::Pending;
    }
    checkPayload(*product);
    const auto receipt = StoreReceipt::readReceipt(*product->receipt);
    if (!receipt) {
        if (payments_)
            payments_->sendPaymentSuccessRequest(product->id, 7, "Purchase failed. Arguments Null 1");
        return ProcessingResult::Pending;
    }
    // Both stay empty on another platform or when the Android payload cannot be read; the success
    // request goes out all the same.
    std::string payload, signature;
    const engine::RunningPlatform platform = runningPlatform();
    // The sandbox store writes its receipts in the Android form.
    if (platform == engine::RunningPlatform::Android || receipt->Store == SandboxStore::STORE_NAME) {
        if (auto android = StoreReceipt::readAndroidPayload(receipt->Payload)) {
            payload = android->json;
            signature = android->signature;
        }
    } else if (platform == engine::RunningPlatform::IOS) {
        payload = receipt->Payload;
    }
    if (payments_)
        payments_->sendPaymentSuccessRequest(payload, signature, product->transactionID,
                                             shell::NumberText::toInt32(product->id));
    return ProcessingResult::Pending;
}

// The reason's number travels to the flow as the error code; the dialog is closed before the flow
// reacts.
void PaymentUniversal::onPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    showLog("OnPurchaseFailed : " + product.id + " : " + std::to_string(static_cast<int>(reason)));
    dialogAnswered(&product);
    if (payments_)
        payments_->sendPaymentSuccessRequest(product.id, static_cast<int32_t>(reason), "Purchase failed.");
}

}  // namespace store
