#pragma once

#include <optional>
#include <string>

namespace store {

// The store receipt: which store sold it, its transaction id and the store's own payload (on
// Android and in the sandbox a JSON text of the purchase record and its signature, on iOS the
// receipt text).
struct GPPaymentResultObj {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};

// The Android payload.
struct GPPaymentResultPayload {
    std::string json;
    std::string signature;
};

// The Android purchase record.
struct GPPayloadJson {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::string purchaseTime;
    std::string purchaseState;
    std::string purchaseToken;
    std::string developerPayload;
};

// Reads and writes receipts. Every value is read as text (a number reads as its decimal text);
// text that is no JSON object reads as nothing.
class StoreReceipt {
  public:
    static std::optional<GPPaymentResultObj> readReceipt(const std::string& text);
    static std::optional<GPPaymentResultPayload> readAndroidPayload(const std::string& text);
    static std::optional<GPPayloadJson> readPurchaseRecord(const std::string& text);
    // Receipt, its "Payload", that payload's "json", then "acknowledged"; false when any is missing.
    static bool isAcknowledged(const std::string& receipt);

    // The receipt in the Android form, the purchase record nested twice as JSON text.
    static std::string write(const std::string& storeName, const std::string& transactionId,
                             const GPPayloadJson& record, bool acknowledged, const std::string& signature);
};

}  // namespace store
