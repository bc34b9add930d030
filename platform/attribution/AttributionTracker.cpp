/*
 * Turns player milestones into attribution events and starts the SDK that carries them. The login
 * flow enters through initForLogin, which picks the platform's identifiers and passes them to
 * init; the track methods then build a small table of values and send it under two or more event
 * names. The tracker registers itself as the SDK's listener, and those callbacks do nothing but
 * write to the debug log. The track methods do not check that the SDK was started, so that order
 * is left to the caller.
 */
#include "platform/attribution/AttributionTracker.h"

#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"

namespace platform {

namespace {
void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(AttributionTracker::CLASSNAME) + " : " + text);
}
std::string playerId() {
    return std::to_string(shell::UserData::instance().playerID);
}
}  // namespace

// The static reference is dropped only if it still points at this component. When a newer tracker
// has already replaced it in awake, the late destruction of the old one must not clear the new
// one.
void AttributionTracker::onDestroy() {
    if (instance_ == this)
        instance_.reset();
}

void AttributionTracker::init(const std::string& appID, const std::string& appKey,
                              const std::string& currencyCode, const std::string& userID) {
    sdk_.setIsDebug(false);
    sdk_.validateAndSendInAppPurchase("publicKey", "signature", "purchaseData", "price", "currency", {},
                                      this);
    sdk_.setCurrencyCode(currencyCode);
    sdk_.setCustomerUserId(userID);
    sdk_.initSDK(appKey, appID, this);
    sdk_.startSDK();
}

// AFAppID goes in as the key on both platforms; what differs is the app identifier and which
// device identifier becomes the customer user id. A platform that matches neither branch falls
// through without touching the SDK.
void AttributionTracker::initForLogin(engine::RunningPlatform running,
                                      const std::string& applicationIdentifier) {
    const shell::DeviceData& device = shell::DeviceData::instance();
    if (running == engine::RunningPlatform::Android)
        init(applicationIdentifier, shell::GameConstants::AFAppID, shell::GameConstants::AFCurrency,
             device.androidID);
    else if (running == engine::RunningPlatform::IOS)
        init(shell::GameConstants::APPLE_ID, shell::GameConstants::AFAppID, shell::GameConstants::AFCurrency,
             device.deviceID);
}

void AttributionTracker::trackLogin(std::int32_t LoginCount) {
    const AttributionSdk::Values values = {
        {"af_customer_user_id", ""}, {"af_param_2", std::to_string(LoginCount)}, {"af_param_10", ""}};
    sdk_.sendEvent("af_login", values);
    // Only a count of exactly 1 is reported as the first login; 0 or a negative count goes out as
    // a subsequent one.
    sdk_.sendEvent(LoginCount == 1 ? VD_FIRST_LOGIN : VD_SUBSEQUENT_LOGIN, values);
}

// A first purchase sends three events and a later one two. With slab 2 a first purchase gives
// vd_first_purchase_slab_2, af_purchase and vd_purchase_slab_2, in that order. The slab number is
// appended as it is, without the zero padding of generateEventName.
void AttributionTracker::trackRevenue(std::int32_t ProductId, const std::string& ProductPrice,
                                      bool firstpurchase, std::int32_t purchaseDaySlab) {
    AttributionSdk::Values values = {{"af_customer_user_id", playerId()},
                                     {"af_content_id", std::to_string(ProductId)},
                                     {"af_revenue", ProductPrice},
                                     {"af_param_10", ""}};
    const std::string slab = std::to_string(purchaseDaySlab);
    if (firstpurchase) {
        // Added to the shared table before any event is sent, so the two general purchase events
        // below carry the mark as well.
        values["af_param_4"] = "FirstPurchase";
        sdk_.sendEvent(VD_FIRST_PURCHASE_SLAB_PREFIX + slab, values);
    }
    sdk_.sendEvent("af_purchase", values);
    sdk_.sendEvent(VD_PURCHASE_SLAB_PREFIX + slab, values);
}

void AttributionTracker::trackReturningPlayer(std::int32_t returnDayCount) {
    const AttributionSdk::Values values = {{"af_customer_user_id", playerId()},
                                           {"af_param_1", std::to_string(returnDayCount)},
                                           {"af_param_10", ServerType}};
    sdk_.sendEvent("af_re_engage", values);
    // Day 7 is sent as vd_return_day_007, while af_param_1 carries the plain 7.
    sdk_.sendEvent(generateEventName(VD_RETURN_EVENT_PREFIX, returnDayCount), values);
}

void AttributionTracker::trackGamePlay(std::int32_t GameCount) {
    const AttributionSdk::Values values = {{"af_customer_user_id", playerId()},
                                           {"af_level", std::to_string(GameCount)},
                                           {"af_param_10", ServerType}};
    sdk_.sendEvent("af_level_achieved", values);
    sdk_.sendEvent(generateEventName(VD_GAME_NO_EVENT_PREFIX, GameCount), values);
}

std::string AttributionTracker::generateEventName(const std::string& prefix, std::int64_t count) {
    std::string digits = std::to_string(count);
    // The size test also keeps the subtraction below from wrapping around. 7 becomes 007, 45
    // becomes 045 and 1234 stays as it is; a negative count is left unpadded, so that no zeros
    // land in front of its minus sign.
    if (count >= 0 && digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return prefix + digits;
}

void AttributionTracker::onConversionDataSuccess(const std::string& data) {
    showLog("onConversionDataSuccess : " + data);
}
void AttributionTracker::onConversionDataFail(const std::string& error) {
    showLog("onConversionDataFail : " + error);
}
void AttributionTracker::onAppOpenAttribution(const std::string& data) {
    showLog("onAppOpenAttribution : " + data);
}
void AttributionTracker::onAppOpenAttributionFailure(const std::string& error) {
    showLog("onAppOpenAttributionFailure : " + error);
}

}  // namespace platform
