/*
 * Keeps the running purchase's product and order, stores them under the player's keys and sends
 * the server the messages that open and close a purchase. buyConsumableProduct has to come before
 * completePurchase or failPurchase, since both end in sendCompletion, which takes product and
 * order from the two fields it fills. The stored keys are written here but not read back. The game
 * chosen at the init request lives in GameData and is used again when a failure is reported.
 */
#include "store/StandInPaymentUtils.h"

#include <charconv>

#include "messages/common/CommonMessage/PaymentCompleteRequest.h"
#include "messages/common/CommonMessage/PaymentInitRequest.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace store {

using shell::GameConstants;
using shell::GameData;
using shell::GamePlayConstants;
using shell::LocalStorageUtility;
using shell::UserData;

namespace {
// A product id as the server numbers it; 0 when the text is no number.
int32_t productNumber(const std::string& text) {
    // from_chars leaves the 0 in place when the text has no leading digits or the number
    // overflows, and stops at the first other character: "205" gives 205, "12a" gives 12, "" gives
    // 0.
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
}  // namespace

int64_t StandInPaymentUtils::playerID() const {
    return UserData::instance().playerID;
}

void StandInPaymentUtils::sendPaymentInitRequest(int32_t productId, bool isDifferentGameBuy) {
    if (busyCursor)
        busyCursor(true);
    GameData& data = GameData::instance();
    // A game picked earlier survives only when the purchase is for another game and the dropdown
    // is enabled. In the other cases the choice falls back to the current game, so an old pick
    // does not leak into this request.
    if (!(isDifferentGameBuy && data.isDropDownEnabled))
        data.selectedGameId = data.gameId;
    CommonMessage::PaymentInitRequest request;
    request.productId = productId;
    request.receiverID = -100;
    request.SrProductId = "";
    request.gid = data.selectedGameId;
    request.chipType = 1;
    request.price = 0;
    request.chips = 0;
    if (send)
        send(request);
}

void StandInPaymentUtils::buyConsumableProduct(const std::string& productId,
                                               const std::string& developerPayload) {
    // The key includes the player's id, read anew on each call, so players on one device keep
    // separate purchases.
    LocalStorageUtility::storeLocally(playerKey(PRODUCT_ID, playerID()), productId);
    LocalStorageUtility::storeLocally(playerKey(ORDER_ID, playerID()), developerPayload);
    currentProductId_ = productId;
    currentPayload_ = developerPayload;
}

void StandInPaymentUtils::ConfirmPendingPurchase(const std::string& productId) {
    confirmed.push_back(productId);
}

// Overwrites the five stored values with empty text. The two fields keep the last product and
// order.
void StandInPaymentUtils::clearAfterPaymentCompletion() {
    for (const char* name :
         {PAYMENT_PAYLOAD, PAYMENT_SIGNATURE, PAYMENT_TRANSACTION_ID, PRODUCT_ID, ORDER_ID})
        LocalStorageUtility::storeLocally(playerKey(name, playerID()), "");
}

void StandInPaymentUtils::completePurchase(const std::string& payload, const std::string& signature,
                                           const std::string& transactionId) {
    LocalStorageUtility::storeLocally(playerKey(PAYMENT_PAYLOAD, playerID()), payload);
    LocalStorageUtility::storeLocally(playerKey(PAYMENT_SIGNATURE, playerID()), signature);
    LocalStorageUtility::storeLocally(playerKey(PAYMENT_TRANSACTION_ID, playerID()), transactionId);
    // The purchase token is read from the receipt only on Android; the desktop sends none.
    sendCompletion(0, "", "", signature, transactionId, GameConstants::QZ_GAME_ID);
}

// errorCode must not be 0, because sendCompletion reads 0 as success and would report status 1.
void StandInPaymentUtils::failPurchase(int32_t errorCode, const std::string& errorMessage) {
    sendCompletion(errorCode, errorMessage, "na", "na", "na", GameData::instance().selectedGameId);
}

void StandInPaymentUtils::sendCompletion(int32_t errorCode, const std::string& errorMessage,
                                         const std::string& payload, const std::string& signature,
                                         const std::string& transactionId, int32_t gid) {
    CommonMessage::PaymentCompleteRequest request;
    request.receiverID = -100;
    request.status = errorCode == 0 ? 1 : 2;
    request.errorCode = errorCode;
    request.errMsg = errorMessage;
    // The order is the developerPayload given to buyConsumableProduct, not this call's payload
    // argument, which goes into its own field below.
    request.orderId = currentPayload_;
    request.payload = payload;
    request.signature = signature;
    request.transactionId = transactionId;
    request.productId = productNumber(currentProductId_);
    request.paymentType = "na";
    request.paymentSkinType = GamePlayConstants::SKIN_GP;
    request.price = 0;
    request.chipType = 1;
    request.dealType = 0;
    request.currency = "";
    request.SRsignature = "";
    request.SRsignData = "";
    request.signedWall = "";
    request.srProductId = "";
    request.gid = gid;
    if (send)
        send(request);
}

}  // namespace store
