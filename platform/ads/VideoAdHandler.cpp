/*
 * Takes a rewarded ad from click to reward. When no ad can be shown, a load, a repeated check and
 * a give-up timer run side by side. SDK callbacks pass through the hand-off before they touch the
 * handler, and an earned reward sends the completion request. The server's response then sets the
 * button flags and can open the reward popup. onEnable has to run before the first check, since
 * the callbacks copy the hand-off it creates.
 */
#include "platform/ads/VideoAdHandler.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "messages/common/CommonMessage/AdvVideoCompleteRequest.h"
#include "messages/common/CommonMessage/AdvVideoCompleteResponse.h"
#include "platform/PlatformHooks.h"
#include "platform/native/NativeCall.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace platform {

namespace {

constexpr const char* kCheck = "CheckForAdAvailability";
constexpr const char* kGiveUp = "GiveUp";
constexpr const char* kCalledOnce = "ClearCalledOnce";

void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(VideoAdHandler::CLASSNAME) + " : " + text);
}

}  // namespace

std::string VideoAdHandler::countValue(std::int32_t& counter) {
    // Clamping before the read holds the result at "1": 0 gives "0" and leaves 1, 1 gives "1" and
    // leaves 2, and 2 is set back to 1 and gives "1" again, so the counter cannot overflow.
    if (counter > 0)
        counter = 1;
    const std::string value = std::to_string(counter);
    ++counter;
    return value;
}

std::string VideoAdHandler::lobbyName(int sceneIndex) {
    switch (sceneIndex) {
        case shell::GameConstants::MAIN_LOBBY_SCENE:
            return "MainLobby";
        case shell::GameConstants::QXT_LOBBY_SCENE:
            return "QXTLobby";
        case shell::GameConstants::QZ_LOBBY_SCENE:
            return "QZLobby";
        case shell::GameConstants::POKER_LOBBY_SCENE:
            return "PokerLobby";
        default:
            return {};
    }
}

void VideoAdHandler::onEnable() {
    instance_ = this;
    node().keepAcrossScenes();
    // Kept when the component is enabled again, because callbacks already given to the SDK hold
    // this same hand-off.
    if (!handOff_)
        handOff_ = std::make_shared<MainThreadHandOff>(engine());
}

void VideoAdHandler::onDestroy() {
    // Another handler may have registered itself since, and its entry must survive the end of this
    // one.
    if (instance_ == this)
        instance_.reset();
}

int VideoAdHandler::sceneIndex() const {
    const auto& hook = PlatformHooks::instance().currentSceneIndex;
    return hook ? hook() : engine().currentSceneIndex();
}

bool VideoAdHandler::isWaiting() const {
    return engine().scheduler().isInvoking(*this, kGiveUp);
}

void VideoAdHandler::initAdmob() {
    if (initAdmobCalled)
        return;
    initAdmobCalled = true;
    sdk_.initialize({});
}

void VideoAdHandler::ShowRewardAd() {
    CheckForAdAvailability();
    shell::GamePlayUtils::playButtonClickSound();
    TrackingUtility::track(
        {lobbyName(sceneIndex()), "", "Lobby", "ClickedVideoAd", countValue(clickedVideoAdCount)});
}

void VideoAdHandler::CheckForAdAvailability() {
    engine::Scheduler& scheduler = engine().scheduler();
    if (rewardedAd_ && rewardedAd_->canShowAd()) {
        // Opening and closing stop the give-up; the SDK may report them on its own thread.
        auto stopWaiting = [handOff = handOff_, self = engine::Ref(this)] {
            // The Ref is looked up when the work runs, so an event that arrives after the handler
            // is gone does nothing.
            handOff->run([self] {
                if (VideoAdHandler* handler = self.get())
                    handler->adOpenedOrClosed();
            });
        };
        // Set before show so that the opening is not missed. Both events share one closure;
        // running it twice just repeats a cancel and a cursor reset.
        rewardedAd_->setEvents({stopWaiting, stopWaiting});
        rewardedAd_->show(
            [handOff = handOff_, self = engine::Ref(this)](const std::string& type, double amount) {
                handOff->run([self, type, amount] {
                    showLog("reward : " + type + " " + shell::ConversionUtility::plainForm(amount));
                    if (VideoAdHandler* handler = self.get())
                        handler->AdCompleteRequest();
                });
            });
        return;
    }
    if (rewardedAd_) {
        rewardedAd_->destroy();
        rewardedAd_.reset();
    }
    if (!loadPending_) {
        loadPending_ = true;
        sdk_.load(REWARDED_AD_UNIT_ID, [handOff = handOff_, self = engine::Ref(this)](
                                           std::shared_ptr<RewardedAd> ad, const std::string& error) {
            handOff->run([self, ad = std::move(ad), error] {
                VideoAdHandler* handler = self.get();
                if (!handler)
                    return;
                // Cleared on failure too: when a load fails within the first second, the check at
                // 2 seconds can start a new one.
                handler->loadPending_ = false;
                if (!ad) {
                    showLog("Rewarded ad failed to load an ad with error : " + error);
                    return;
                }
                showLog("Rewarded ad loaded with response : " + error);
                handler->rewardedAd_ = ad;
            });
        });
    }
    // The first check of a wait starts this timer and later ones leave it running. A click at 0 s
    // sets the give-up for 5 s, checks follow at about 2 s and 4 s, and the one due at 6 s is
    // cancelled by giveUp.
    if (!scheduler.isInvoking(*this, kGiveUp))
        scheduler.invoke(*this, kGiveUp, GIVE_UP_SECONDS, [this] { giveUp(); });
    shell::ControllerServices::instance().busyCursor(true);
    scheduler.invoke(*this, kCheck, RECHECK_SECONDS, [this] { CheckForAdAvailability(); });
}

void VideoAdHandler::giveUp() {
    shell::ControllerServices::instance().busyCursor(false);
    NativeCall::Instance().showToast(NOT_AVAILABLE_TOAST);
    // Without this the next check would turn the busy cursor back on and begin a new wait. A load
    // still running is left alone, and its ad is kept for a later click.
    engine().scheduler().cancel(*this, kCheck);
    engine().scheduler().cancel(*this, kGiveUp);
    TrackingUtility::track(
        {lobbyName(sceneIndex()), "", "Lobby", "VideoNotLoaded", countValue(adNotAvailableCount)});
}

void VideoAdHandler::adOpenedOrClosed() {
    engine().scheduler().cancel(*this, kGiveUp);
    shell::ControllerServices::instance().busyCursor(false);
}

void VideoAdHandler::AdCompleteRequest() {
    // A reward reported again within 2 seconds sends no second request; the scheduled call below
    // opens the gate again.
    if (isCalledOnce)
        return;
    isCalledOnce = true;
    engine().scheduler().invoke(*this, kCalledOnce, COMPLETE_GUARD_SECONDS, [] { isCalledOnce = false; });
    CommonMessage::AdvVideoCompleteRequest request;
    request.gameId = shell::GameData::instance().gameId;
    if (const auto& send = shell::ControllerServices::instance().sendMessage)
        send(request);
}

// The flags are set before the popup opens because it reads them to choose its button. A bonus of
// 0 or less opens no popup and leaves chipsToBeAdded as it was.
void VideoAdHandler::ShowVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse& avcr) {
    if (avcr.addToDisplay) {
        adButtonToDisplay = true;
        showAdButtonInAwesomePopup = true;
        shell::LocalStorageUtility::storeLocally(shell::NameConstants::DID_VIDEO_ONCEWATCHED, true);
    } else {
        shell::LocalStorageUtility::storeLocally(shell::NameConstants::DID_VIDEO_ONCEWATCHED, false);
        adButtonToDisplay = false;
        showAdButtonInAwesomePopup = false;
    }
    if (avcr.advBonusAmt > 0) {
        chipsToBeAdded = avcr.advBonusAmt;
        ShowAwesomeVideoAdsPopup();
    }
}

void VideoAdHandler::ShowAwesomeVideoAdsPopup() {
    const bool anotherAd = showAdButtonInAwesomePopup || adButtonToDisplay;
    views_.showRewardPopup(shell::ConversionUtility::getLocalizedNumber(double(chipsToBeAdded)), anotherAd);
    if (!anotherAd)
        views_.hideLobbyAdButton();
    TrackingUtility::track(
        {"VideoAd", anotherAd ? "1" : "0", "Lobby", "ShowVideoAd", countValue(adCanBeShownCount)});
    views_.hideFreeChipsVideoPopup();
}

}  // namespace platform
