/*
 * Sets the boundary to the attribution service as two abstract classes: calls go out through
 * AttributionSdk, and results come back to an AttributionListener handed over in initSDK or with a
 * purchase. Payloads cross it as plain strings, so reading them is the listener's work.
 */
#pragma once

#include <map>
#include <string>

namespace platform {

// What the attribution service's SDK reports back.
class AttributionListener {
  public:
    virtual ~AttributionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The attribution service's SDK as the client uses it; it queues and delivers events itself.
class AttributionSdk {
  public:
    using Values = std::map<std::string, std::string>;

    virtual ~AttributionSdk() = default;

    virtual void setIsDebug(bool on) = 0;
    // The price is text like the other fields, so the caller formats it first. The receiver is a
    // raw pointer, and the signature says nothing about who owns it.
    virtual void validateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                              const std::string& purchaseData, const std::string& price,
                                              const std::string& currency, const Values& extra,
                                              AttributionListener* receiver) = 0;
    virtual void setCurrencyCode(const std::string& currencyCode) = 0;
    virtual void setCustomerUserId(const std::string& userId) = 0;
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         AttributionListener* receiver) = 0;
    virtual void startSDK() = 0;
    // Values is a std::map, so an event holds one value per name.
    virtual void sendEvent(const std::string& name, const Values& values) = 0;
};

}  // namespace platform
