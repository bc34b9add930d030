/*
 * Implements the attribution SDK interface by turning each call into one line of text. All methods
 * end in log, which picks the destination, so no call depends on an earlier one and no state
 * changes between them. The listeners passed in are ignored, so no conversion callback ever comes
 * from here.
 */
#include "platform/attribution/DesktopAttributionSdk.h"

#include "engine/LogOutput.h"

namespace platform {

// The class name is put in front here, so callers pass only their own text. An empty log_ function
// selects the engine's log output.
void DesktopAttributionSdk::log(const std::string& text) const {
    const std::string line = std::string(CLASSNAME) + " : " + text;
    if (log_)
        log_(line);
    else
        engine::LogOutput::write(line);
}

void DesktopAttributionSdk::setIsDebug(bool on) {
    log(std::string("debug logging ") + (on ? "on" : "off"));
}

void DesktopAttributionSdk::validateAndSendInAppPurchase(const std::string&, const std::string&,
                                                         const std::string&, const std::string&,
                                                         const std::string&, const Values&,
                                                         AttributionListener*) {
    log("purchase validation: nothing to validate against on the desktop");
}

void DesktopAttributionSdk::setCurrencyCode(const std::string& currencyCode) {
    log("currency " + currencyCode);
}

void DesktopAttributionSdk::setCustomerUserId(const std::string& userId) {
    log("customer user id " + userId);
}

// The developer key is a secret of the deployment: it is not written out.
void DesktopAttributionSdk::initSDK(const std::string&, const std::string& appId, AttributionListener*) {
    log("started for " + appId);
}

void DesktopAttributionSdk::startSDK() {
    log("begin");
}

// Puts the whole event on one line: af_level_achieved with af_level 12 is logged as "event
// af_level_achieved af_level=12".
void DesktopAttributionSdk::sendEvent(const std::string& name, const Values& values) {
    std::string text = "event " + name;
    for (const auto& [key, value] : values)
        text += " " + key + "=" + value;
    log(text);
}

}  // namespace platform
