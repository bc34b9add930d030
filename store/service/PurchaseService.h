#pragma once

#include <optional>
#include <string>
#include <vector>

namespace store {

// A product as the purchase service knows it. After a purchase it carries the store's receipt
// (a JSON text) and the store's transaction id.
struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    std::optional<std::string> receipt;
    std::string transactionID;
};

// Why the service could not start.
enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

// Why a purchase did not go through; the numbers are what the game server is told.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// Pending: the purchase stays unconfirmed with the service until confirmPendingPurchase.
enum class ProcessingResult { Complete, Pending };

// What the service calls back, always on the main thread.
class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(InitializationFailureReason reason,
                                    const std::optional<std::string>& message) = 0;
    // A purchase approved now, or one left unconfirmed in an earlier run handed over again.
    virtual ProcessingResult processPurchase(const StoreProduct* product) = 0;
    virtual void onPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

// The platform's purchase service: consumable products registered by id, purchases with a
// payload, receipts handed to the listener and kept pending until confirmed. Every answer comes
// later, through the listener.
class PurchaseService {
  public:
    virtual ~PurchaseService() = default;
    // Starts (or starts again) with every product id given; the listener stays for the run.
    virtual void initialize(PurchaseListener& listener, const std::vector<std::string>& consumableIds) = 0;
    // The listener is going away: nothing more is called on it.
    virtual void detach(PurchaseListener& listener) = 0;
    // The products of the last successful start; null for an unknown id.
    virtual const StoreProduct* product(const std::string& id) const = 0;
    virtual std::vector<StoreProduct> products() const = 0;
    virtual void initiatePurchase(const std::string& productId, const std::string& payload) = 0;
    // The purchase of that product is finished; the service consumes it.
    virtual void confirmPendingPurchase(const std::string& productId) = 0;
    // Hands every purchase not yet confirmed to the listener again, once, as a platform store's
    // query of its purchases does. Before the service has started nothing happens: its start
    // hands them over.
    virtual void handOverPending() = 0;
};

}  // namespace store
