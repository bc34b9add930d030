#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/ads/RewardedAds.h"
#include "platform/ads/VideoAdViews.h"
#include "platform/native/MainThreadHandOff.h"

namespace CommonMessage {
class AdvVideoCompleteResponse;
}

namespace platform {

// The one controller of the rewarded video ad in the lobbies: loading and showing the ad, the
// 2-second re-check while the player waits behind the busy cursor, the 5-second give-up, the
// completion request to the server and the reward popup. One load is pending at a time. Its
// node is kept across scenes.
class VideoAdHandler : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "VideoAdHandler";
    static constexpr float RECHECK_SECONDS = 2;
    static constexpr float GIVE_UP_SECONDS = 5;
    static constexpr float COMPLETE_GUARD_SECONDS = 2;
    static constexpr const char* NOT_AVAILABLE_TOAST = "Ads not available right now, Please Try Later";
    // Deployment setting: the rewarded-ad unit.
    static inline std::string REWARDED_AD_UNIT_ID = "rewarded-ad-unit";

    // Neither is owned; both outlive the component.
    VideoAdHandler(RewardedAds& sdk, VideoAdViews& views) : sdk_(sdk), views_(views) {}

    static VideoAdHandler* instance() { return instance_.get(); }

    bool showAdButtonInAwesomePopup = false;
    bool adButtonToDisplay = false;
    std::int64_t chipsToBeAdded = 0;
    bool initAdmobCalled = false;
    static inline bool isCalledOnce = false;
    // "0" the first time in a run, then "1".
    static inline std::int32_t adNotAvailableCount = 0;
    static inline std::int32_t clickedVideoAdCount = 0;
    static inline std::int32_t adCanBeShownCount = 0;

    void initAdmob();
    void ShowRewardAd();
    void CheckForAdAvailability();
    void AdCompleteRequest();
    void ShowVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse& avcr);
    void ShowAwesomeVideoAdsPopup();

    bool hasAd() const { return rewardedAd_ != nullptr; }
    bool isLoading() const { return loadPending_; }
    bool isWaiting() const;

    // The counter's value for an event, then counted.
    static std::string countValue(std::int32_t& counter);
    // The st1 of the ad events on the current scene; "" away from the lobbies.
    static std::string lobbyName(int sceneIndex);

  protected:
    void onEnable() override;
    void onDestroy() override;

  private:
    void giveUp();
    void adOpenedOrClosed();
    int sceneIndex() const;

    static inline engine::Ref<VideoAdHandler> instance_;
    RewardedAds& sdk_;
    VideoAdViews& views_;
    std::shared_ptr<MainThreadHandOff> handOff_;
    std::shared_ptr<RewardedAd> rewardedAd_;
    bool loadPending_ = false;
};

}  // namespace platform
