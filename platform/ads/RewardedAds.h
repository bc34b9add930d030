#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// One loaded rewarded ad of the mobile-ads SDK.
class RewardedAd {
  public:
    struct Events {
        std::function<void()> opened;
        std::function<void()> closed;
    };

    virtual ~RewardedAd() = default;
    virtual bool canShowAd() const = 0;
    // The reward callback gets the reward's type and amount.
    virtual void show(std::function<void(const std::string& type, double amount)> onReward) = 0;
    virtual void setEvents(Events events) = 0;
    virtual void destroy() = 0;
};

// The mobile-ads SDK with rewarded ads. Its callbacks may arrive on the SDK's own threads.
class RewardedAds {
  public:
    using LoadDone = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    virtual ~RewardedAds() = default;
    virtual void initialize(std::function<void()> done) = 0;
    // Either an ad, or none and the error.
    virtual void load(const std::string& adUnitId, LoadDone done) = 0;
};

// The desktop stand-in: there is no ad network, so every load reports no fill.
class DesktopRewardedAds : public RewardedAds {
  public:
    static constexpr const char* NO_FILL = "No fill: no ad network on the desktop";

    void initialize(std::function<void()> done) override {
        if (done)
            done();
    }
    void load(const std::string& /*adUnitId*/, LoadDone done) override {
        if (done)
            done(nullptr, NO_FILL);
    }
};

}  // namespace platform
