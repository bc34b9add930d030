#pragma once

#include <functional>
#include <string>

#include "platform/attribution/AttributionSdk.h"

namespace platform {

// The desktop stand-in for the attribution SDK: there is no service to report to, so every call
// is written to the log and nothing is sent.
class DesktopAttributionSdk : public AttributionSdk {
  public:
    static constexpr const char* CLASSNAME = "DesktopAttributionSdk";

    // Standard error when empty.
    explicit DesktopAttributionSdk(std::function<void(const std::string& line)> log = {})
        : log_(std::move(log)) {}

    void setIsDebug(bool on) override;
    void validateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                      const std::string& purchaseData, const std::string& price,
                                      const std::string& currency, const Values& extra,
                                      AttributionListener* receiver) override;
    void setCurrencyCode(const std::string& currencyCode) override;
    void setCustomerUserId(const std::string& userId) override;
    void initSDK(const std::string& devKey, const std::string& appId, AttributionListener* receiver) override;
    void startSDK() override;
    void sendEvent(const std::string& name, const Values& values) override;

  private:
    void log(const std::string& text) const;

    std::function<void(const std::string& line)> log_;
};

}  // namespace platform
