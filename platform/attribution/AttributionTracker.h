#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "platform/attribution/AttributionSdk.h"

namespace platform {

// The one wrapper around the attribution service's SDK: it starts the SDK at every login with
// the app's identity and the player's device id, and turns sign-in, purchases, return days and
// game counts into events, each a standard event of the service followed by a counted one of
// our own naming. Main thread only.
class AttributionTracker : public engine::Component, public AttributionListener {
  public:
    static constexpr const char* CLASSNAME = "AttributionTracker";

    static constexpr const char* VD_FIRST_LOGIN = "vd_first_login";
    static constexpr const char* VD_SUBSEQUENT_LOGIN = "vd_subsequent_login";
    static constexpr const char* VD_FIRST_PURCHASE_SLAB_PREFIX = "vd_first_purchase_slab_";
    static constexpr const char* VD_PURCHASE_SLAB_PREFIX = "vd_purchase_slab_";
    static constexpr const char* VD_GAME_NO_EVENT_PREFIX = "vd_game_no_";
    static constexpr const char* VD_RETURN_EVENT_PREFIX = "vd_return_day_";
    // Sent as "af_param_10"; nothing sets it.
    std::string ServerType;

    // Not owned; outlives the component.
    explicit AttributionTracker(AttributionSdk& sdk) : sdk_(sdk) {}

    static AttributionTracker* instance() { return instance_.get(); }

    void init(const std::string& appID, const std::string& appKey, const std::string& currencyCode,
              const std::string& userID);
    // The login flow's start of the SDK: on Android with the application identifier and the
    // android id, on iOS with the store id and the device id; elsewhere the SDK is not started.
    void initForLogin(engine::RunningPlatform running, const std::string& applicationIdentifier);

    void trackLogin(std::int32_t LoginCount);
    void trackRevenue(std::int32_t ProductId, const std::string& ProductPrice, bool firstpurchase,
                      std::int32_t purchaseDaySlab);
    void trackReturningPlayer(std::int32_t returnDayCount);
    void trackGamePlay(std::int32_t GameCount);

    // The prefix and the count, padded with zeros to three digits below 1000.
    static std::string generateEventName(const std::string& prefix, std::int64_t count);

    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

  protected:
    void awake() override { instance_ = this; }
    void onDestroy() override;

  private:
    static inline engine::Ref<AttributionTracker> instance_;
    AttributionSdk& sdk_;
};

}  // namespace platform
