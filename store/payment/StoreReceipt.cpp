/*
 * Takes store receipts apart and builds them with Boost.JSON. A receipt is JSON text inside JSON
 * text, so each level comes out as a string that has to be parsed again by the next reader. Text
 * that is no object stops the reading with nullopt, while a missing member merely becomes empty
 * text. write builds the same levels from the inside out.
 */
#include "store/payment/StoreReceipt.h"

#include <boost/json.hpp>

namespace store {

namespace json = boost::json;

namespace {

// The error code overload keeps malformed text from throwing. Valid JSON that is not an object,
// such as [1] or 5, is turned away as well.
std::optional<json::object> object(const std::string& text) {
    boost::system::error_code ec;
    json::value v = json::parse(text, ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return std::move(v.as_object());
}

// A member as text: strings as they are, numbers and booleans as their JSON text.
std::string textOf(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    // An absent member and a null one both read as empty, so callers cannot tell them apart.
    if (!v || v->is_null())
        return "";
    if (v->is_string())
        return std::string(v->as_string());
    return json::serialize(*v);
}

}  // namespace

std::optional<GPPaymentResultObj> StoreReceipt::readReceipt(const std::string& text) {
    auto o = object(text);
    if (!o)
        return std::nullopt;
    return GPPaymentResultObj{textOf(*o, "Store"), textOf(*o, "TransactionID"), textOf(*o, "Payload")};
}

std::optional<GPPaymentResultPayload> StoreReceipt::readAndroidPayload(const std::string& text) {
    auto o = object(text);
    if (!o)
        return std::nullopt;
    return GPPaymentResultPayload{textOf(*o, "json"), textOf(*o, "signature")};
}

std::optional<GPPayloadJson> StoreReceipt::readPurchaseRecord(const std::string& text) {
    auto o = object(text);
    if (!o)
        return std::nullopt;
    // The values are matched to GPPayloadJson by position and are all strings, so a swapped pair
    // would still compile. Keep this order in step with the struct.
    return GPPayloadJson{textOf(*o, "orderId"),         textOf(*o, "packageName"),
                         textOf(*o, "productId"),       textOf(*o, "purchaseTime"),
                         textOf(*o, "purchaseState"),   textOf(*o, "purchaseToken"),
                         textOf(*o, "developerPayload")};
}

// The record is read as raw JSON here because GPPayloadJson has no field for this flag.
bool StoreReceipt::isAcknowledged(const std::string& receipt) {
    auto r = readReceipt(receipt);
    if (!r)
        return false;
    auto payload = readAndroidPayload(r->Payload);
    if (!payload)
        return false;
    auto record = object(payload->json);
    if (!record)
        return false;
    const json::value* ack = record->if_contains("acknowledged");
    // Only a JSON true counts; the text "true" or the number 1 gives false.
    return ack && ack->is_bool() && ack->as_bool();
}

std::string StoreReceipt::write(const std::string& storeName, const std::string& transactionId,
                                const GPPayloadJson& record, bool acknowledged,
                                const std::string& signature) {
    // Innermost level first, as each one must be finished text before the next can hold it. Time
    // and state are written as strings and read back unchanged.
    json::object purchase;
    purchase["orderId"] = record.orderId;
    purchase["packageName"] = record.packageName;
    purchase["productId"] = record.productId;
    purchase["purchaseTime"] = record.purchaseTime;
    purchase["purchaseState"] = record.purchaseState;
    purchase["purchaseToken"] = record.purchaseToken;
    purchase["developerPayload"] = record.developerPayload;
    // Stays a JSON boolean, the only type isAcknowledged accepts.
    purchase["acknowledged"] = acknowledged;
    json::object payload;
    payload["json"] = json::serialize(purchase);
    payload["signature"] = signature;
    json::object receipt;
    receipt["Store"] = storeName;
    receipt["TransactionID"] = transactionId;
    receipt["Payload"] = json::serialize(payload);
    return json::serialize(receipt);
}

}  // namespace store
