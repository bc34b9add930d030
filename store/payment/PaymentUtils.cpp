/*
 * Carries a purchase from the order request to the completion report. sendPaymentInitRequest asks
 * the server for an order, buyConsumableProduct records the product and order id and starts the
 * store purchase, and the two sendPaymentSuccessRequest overloads report either a receipt or a
 * store failure. The ids live twice, in members for the running session and in local storage under
 * player keys, where onTryAgainClick finds them. A receipt is stored before it is sent and stays
 * there until clearAfterPaymentCompletion empties the keys. Calls that need the purchase wrapper
 * do nothing until initStorePayments has found one.
 */
#include "store/payment/PaymentUtils.h"

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "messages/common/CommonMessage/PaymentCompleteRequest.h"
#include "messages/common/CommonMessage/PaymentInitRequest.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/LogLine.h"
#include "shell/util/NumberText.h"
#include "store/payment/PaymentUniversal.h"
#include "store/payment/StoreReceipt.h"

namespace store {

using shell::GameData;
using LS = shell::LocalStorageUtility;

namespace {

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// With no sender installed the message is dropped and the caller gets no sign of it.
void send(CommonLibrary::AbstractMessage& message) {
    if (services().sendMessage)
        services().sendMessage(message);
}

// A missing platform counts as not iOS, so sendReceipt then fills in the purchase token.
bool onIOS() {
    const engine::Platform* platform = services().platform;
    return platform && platform->platform() == engine::RunningPlatform::IOS;
}

// Holds the values that success and failure reports share. The callers still have to set status,
// error, order, payload, signature, product, transaction and game id.
CommonMessage::PaymentCompleteRequest completion() {
    CommonMessage::PaymentCompleteRequest request;
    request.receiverID = -100;
    request.paymentType = "na";
    request.paymentSkinType = shell::GamePlayConstants::SKIN_GP;
    request.price = 0;
    request.currency = "";
    request.SRsignature = "";
    request.SRsignData = "";
    request.signedWall = "";
    request.srProductId = "";
    request.chipType = 1;
    request.dealType = 0;
    return request;
}

}  // namespace

int64_t PaymentUtils::playerID() const {
    return shell::UserData::instance().playerID;
}

// The player id is read afresh on each call, so the keys follow whoever is the current player at
// that moment.
std::string PaymentUtils::key(const char* name) const {
    return playerKey(name, playerID());
}

void PaymentUtils::showLog(const std::string& text) const {
    shell::ParentController::showLog(shell::LogLine::timed(clock_, CLASSNAME, text));
}

// The comparison is strict: an order started at 100.0 still blocks at 159.9 and no longer at
// 160.0. Expiry is only computed here and leaves orderStartedAt_ set; the next order overwrites
// it.
bool PaymentUtils::orderInFlight() const {
    return orderStartedAt_ && clock_.monotonicSeconds() - *orderStartedAt_ < kOrderTimeoutSeconds;
}

void PaymentUtils::initStorePayments(engine::Node* holder) {
    if (!holder)
        return;
    // Links both directions: this object starts purchases through the wrapper, and the wrapper
    // needs the pointer back to deliver their outcome.
    if (PaymentUniversal* universal = holder->getComponent<PaymentUniversal>()) {
        storePaymentUniversal_ = universal;
        universal->setPaymentUtils(this);
    }
}

void PaymentUtils::initializeStorePurchasing(const CommonMessage::PaymentShopResponse& psr) {
    if (PaymentUniversal* universal = storePaymentUniversal())
        universal->initializeStorePurchasing(psr);
}

void PaymentUtils::initializeStorePurchasingSingle(int32_t productId) {
    if (PaymentUniversal* universal = storePaymentUniversal())
        universal->initializeStorePurchasingSingle(productId);
}

void PaymentUtils::InitPurchasing() {
    PaymentUniversal* universal = storePaymentUniversal();
    if (!universal)
        return;
    // The tracking event follows only when a wrapper exists, so it is not counted for a start that
    // could not happen.
    universal->InitPurchasing();
    services().track({"Store", "", "", "StoreInitStarted", ""});
}

void PaymentUtils::resumePendingPurchases() {
    if (PaymentUniversal* universal = storePaymentUniversal())
        universal->resumePendingPurchases();
}

void PaymentUtils::sendPaymentInitRequest(int32_t productId, bool isDifferentGameBuy) {
    // One order at a time: a second tap while one runs would buy twice.
    if (orderInFlight()) {
        showLog("sendPaymentInitRequest : an order is under way; " + std::to_string(productId) + " ignored");
        return;
    }
    // Set before the request goes out, so a repeated call is turned away from here on. orderEnded
    // clears it; otherwise the timeout lets the next order through.
    orderStartedAt_ = clock_.monotonicSeconds();
    services().busyCursor(true);
    GameData& data = GameData::instance();
    // The selected game survives only when both flags are true. With gameId 3 and selectedGameId
    // 5, both flags give an order for 5; otherwise selectedGameId becomes 3 and the order is for
    // 3. A later failure report reads the same field.
    if (!(isDifferentGameBuy && data.isDropDownEnabled))
        data.selectedGameId = data.gameId;
    CommonMessage::PaymentInitRequest request;
    request.receiverID = -100;
    request.productId = productId;
    request.SrProductId = "";
    request.gid = data.selectedGameId;
    request.chipType = 1;
    request.price = 0;
    request.chips = 0;
    send(request);
}

void PaymentUtils::buyConsumableProduct(const std::string& productId, const std::string& developerPayload) {
    PaymentUniversal* universal = storePaymentUniversal();
    if (!universal)
        return;
    // Storage and members are filled before the wrapper is called, because a failure reported from
    // inside that call already needs the current product and order id.
    LS::storeLocally(key(PRODUCT_ID), productId);
    LS::storeLocally(key(ORDER_ID), developerPayload);
    currentProductID_ = shell::NumberText::toInt32(productId);
    currentDeveloperPayload_ = developerPayload;
    universal->buyConsumableProduct(productId, developerPayload);
}

void PaymentUtils::saveForDisconnectionHandling(const std::string& payload, const std::string& signature,
                                                const std::string& transactionId) {
    LS::storeLocally(key(PAYMENT_PAYLOAD), payload);
    LS::storeLocally(key(PAYMENT_SIGNATURE), signature);
    LS::storeLocally(key(PAYMENT_TRANSACTION_ID), transactionId);
}

void PaymentUtils::sendPaymentSuccessRequest(const std::string& payload, const std::string& signature,
                                             const std::string& transactionId, int32_t prodID) {
    // Stored first, so the receipt can be sent again even if this message gets nowhere.
    saveForDisconnectionHandling(payload, signature, transactionId);
    sendReceipt(payload, signature, transactionId, prodID);
}

// Builds the success report without touching storage, so that a first delivery and a retry of the
// stored receipt share it.
void PaymentUtils::sendReceipt(const std::string& payload, const std::string& signature,
                               const std::string& transactionId, int32_t prodID) {
    // The purchase record names the purchase: after a restart, or with another purchase started
    // since, the last purchase started is not this one.
    const std::optional<GPPayloadJson> record =
        payload.empty() ? std::nullopt : StoreReceipt::readPurchaseRecord(payload);
    // A prodID of 0 means the caller names no product, and the purchase started last stands in.
    const int32_t productId = prodID != 0 ? prodID : currentProductID_;
    // The order id in the receipt wins. Without one, the remembered order id is used only if the
    // product matches: a receipt for product 12 while 15 is current goes out with an empty order
    // id rather than with the order of 15.
    std::string orderId;
    if (record && !record->developerPayload.empty())
        orderId = record->developerPayload;
    else if (productId == currentProductID_)
        orderId = currentDeveloperPayload_;
    CommonMessage::PaymentCompleteRequest request = completion();
    request.status = 1;
    request.errorCode = 0;
    request.errMsg = "";
    request.orderId = orderId;
    // The payload is the purchase token alone, not the whole record; it stays empty on iOS and
    // when the record could not be read.
    request.payload = record && !onIOS() ? record->purchaseToken : "";
    request.signature = signature;
    request.productId = productId;
    request.transactionId = transactionId;
    // The server files every store completion under rummy's id, whatever the currency.
    request.gid = shell::GameConstants::QZ_GAME_ID;
    showLog("sendPaymentSuccessRequest : productId = " + std::to_string(productId) +
            " : orderId = " + orderId);
    send(request);
}

// Shares its name with the receipt overload but reports a failure, status 2 instead of 1. The
// stored keys are left alone, so onTryAgainClick still finds the product.
void PaymentUtils::sendPaymentSuccessRequest(const std::string& productId, int32_t errorCode,
                                             const std::string& errorMessage) {
    // The store's answer ends the order; the server's answer to this report only shows the popup.
    orderEnded();
    const int32_t failed = productId.empty() ? currentProductID_ : shell::NumberText::toInt32(productId);
    CommonMessage::PaymentCompleteRequest request = completion();
    request.status = 2;
    request.errorCode = errorCode;
    request.errMsg = errorMessage;
    // The remembered order id belongs to the current product only, so a failure of another product
    // is sent without one.
    request.orderId = failed == currentProductID_ ? currentDeveloperPayload_ : "";
    request.payload = "na";
    request.signature = "na";
    request.productId = failed;
    request.transactionId = "na";
    // Unlike a success, a failure is filed under the game the order was requested for.
    request.gid = GameData::instance().selectedGameId;
    showLog("sendPaymentSuccessRequest : failure " + std::to_string(errorCode) + " : " + errorMessage);
    send(request);
}

void PaymentUtils::ConfirmPendingPurchase(const std::string& productId) {
    if (PaymentUniversal* universal = storePaymentUniversal())
        universal->ConfirmPendingPurchasePayment(productId);
}

// The keys are overwritten with empty text, which onTryAgainClick reads as no stored receipt. The
// ids held in members stay as they are.
void PaymentUtils::clearAfterPaymentCompletion() {
    for (const char* name :
         {PAYMENT_PAYLOAD, PAYMENT_SIGNATURE, PAYMENT_TRANSACTION_ID, PRODUCT_ID, ORDER_ID})
        LS::storeLocally(key(name), "");
}

void PaymentUtils::onTryAgainClick() {
    services().busyCursor(true);
    // The product comes from storage rather than from currentProductID_, which is 0 again after a
    // restart.
    const int32_t productId = shell::NumberText::toInt32(LS::getStringValue(key(PRODUCT_ID)));
    const std::string payload = LS::getStringValue(key(PAYMENT_PAYLOAD));
    const auto record = payload.empty() ? std::nullopt : StoreReceipt::readPurchaseRecord(payload);
    // The store still holds that purchase unconsumed and would refuse a second one: the server
    // gets the same receipt again.
    if (record && shell::NumberText::toInt32(record->productId) == productId && productId != 0) {
        showLog("onTryAgainClick : stored receipt of " + std::to_string(productId) + " again");
        // Calls sendReceipt directly since the keys already hold this receipt. The product is
        // known not to be 0 here, so the fallback to the current product cannot apply.
        sendReceipt(payload, LS::getStringValue(key(PAYMENT_SIGNATURE)),
                    LS::getStringValue(key(PAYMENT_TRANSACTION_ID)), productId);
        return;
    }
    // Reached without a readable receipt or when it is for another product: with 12 stored and a
    // receipt for 15, a new order for 12 is requested. The one-order limit still applies, and the
    // false selects the current game.
    sendPaymentInitRequest(productId, false);
}

}  // namespace store
