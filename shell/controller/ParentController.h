#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "messages/AbstractMessage.h"
#include "messages/common/CommonMessageIds.h"
#include "shell/popups/BackKeyHandler.h"
#include "shell/util/CommonData.h"
#include "transport/SceneControllerSinks.h"

namespace engine {
class Node;
}

namespace shell {

// Base of every scene controller. The controller of the scene being built becomes the current
// one; the dispatcher hands it the common messages through the virtual handlers, the scene
// machine calls onSceneLoad, pause and resume. The base bodies are what every scene shares: the
// store and payment flow, the contextual deal, invites and referral codes, the mega-bonus popup,
// countdown and reminders, entering a game's lobby, and the small notices.
class ParentController : public engine::Component,
                         public CommonLibrary::CommonMessageSink,
                         public BackKeyHandler {
  public:
    using Dictionary = CommonData::Dictionary;

    static constexpr int64_t RESET_SESSION_TIME = 1800000;
    // The debug shortcut that fakes a payment success (debug builds only).
    static constexpr int kDebugPaymentKey = 97;
    static constexpr const char* LOG_PREFIX = "X-J : ";

    explicit ParentController(std::string className);
    ~ParentController() override;

    // The current scene's controller, or null.
    static ParentController* Instance() { return instance_.get(); }
    // The client's debug log: one engine log line per non-empty line, never against production.
    static void showLog(const std::string& log);

    const std::string& className() const { return CLASSNAME; }
    // The scene's interface layer, toggled at every scene load.
    void setUiLayer(engine::Node* layer);
    const Dictionary& sceneLoadData() const { return sceneLoadData_; }
    // The load data's "PrevSceneIndex", -1 when absent.
    int16_t prevSceneIndex() const;
    const std::string& connectingMsgToDisplay() const { return connectingMsgToDisplay_; }
    void setConnectingMsgToDisplay(std::string text) { connectingMsgToDisplay_ = std::move(text); }
    // Lobby controllers answer true (the intermediate mega-bonus reminder shows only there).
    virtual bool isLobbyController() const { return false; }
    // A key went down this frame (the window or the test delivers it).
    void keyPressed(int keyCode);

    // --- virtual handlers, in slot order ---
    virtual void onSceneLoad(const Dictionary& loadData);
    void showNumberChangePopUp(const CommonMessage::MobileVerificationPopup&) override {}
    void showOtpPopup(const CommonMessage::MobileVerificationOTPConfig&) override {}
    void showMobileVerificationBonusPopup(const CommonMessage::MobileVerificationResponse&) override {}
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse&) override {}
    void onABFeatures(const CommonMessage::ABFeatures& abFeatures) override;
    void onPromoStrMsg(const CommonMessage::PromotionalStoreMessage& message) override {
        setStorePromoData(message);
    }
    void handleNLBootRes(const CommonMessage::NLBootResponse& message) override;
    void onPaymentShopResponse(const CommonMessage::PaymentShopResponse& message) override {
        setStoreData(message);
    }
    void onTournamentResponse(const CommonMessage::TournamentResponse& message) override;
    void onEarnChipsResponse(const CommonMessage::EarnChipsResponse& message) override {
        ShowInviteFriendsPopUp(message);
    }
    void onVerifyCodeResponse(const CommonMessage::VerifyCodeResponse& message) override {
        ShowSuccessfulPopUp(message);
    }
    void onPaymentCompleteResponse(const CommonMessage::PaymentCompleteResponse& response) override;
    void onPaymentInitResponse(const CommonMessage::PaymentInitResponse& pir) override;
    void handleTargetDeal() override {}
    void handleAdhocRes() override {}
    void handleClaimNoLimitBonusResponse() override {}
    virtual void showNotEnoughChipsPopup() {}
    virtual void showAdhocMaxPopup() {}
    virtual void sendStoreTracking() {}
    virtual engine::Node* getSettingsButton() { return nullptr; }
    // Where the scene shows the player's chips, for chips flying to it; none where it shows none.
    virtual engine::Node* balanceChip() { return nullptr; }
    void onBackKeyPressed() override;
    virtual void showInfoPopup(float /*autoCloseTimeInSeconds*/) {}
    virtual void showContextualDealWindow(bool /*isHide*/) {}
    virtual void initContextualDeal() {}
    void handleContextualdeal(const CommonMessage::DealContextConfig&) override {}
    virtual void onAppResume(int64_t pauseTime);
    virtual void relaunchApp(int64_t pauseTime);
    virtual void onAppPause();
    void onLobbyList(const CommonMessage::LobbyItemList& lobbyList) override;
    void megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse&) override {}
    void megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails&) override {}
    virtual void MobileVerificationPopupHandler(const CommonMessage::MobileVerificationPopup&) {}

    // --- store and payment ---
    void showStorePopup(bool isDueToLessBalance, bool isFromOutOfChips);
    void setStoreData(const CommonMessage::PaymentShopResponse& psr);
    void setStorePromoData(const CommonMessage::PromotionalStoreMessage& proStrMsg);
    void showStorePromoPopup();
    void showPaymentSuccessPopup(bool isShow, int64_t chipsVal, int64_t offerChips, float priceChips);
    void showPaymentFailurePopup(bool isShow);
    bool showOutOfChipsPopup() const { return showOutOfChipsPopup_; }

    // --- contextual deal ---
    void storeDealValues(const CommonMessage::DealContextConfig& dcc);
    // Seconds left of the stored deal, -1 when there is none.
    int64_t getContextualDealExpiryTime();
    void removeContextualDealButton();
    void checkContextualDealList();
    void onContextualDealList(const CommonMessage::DealList& dealList);
    void handleContextualDealList();
    void clearDealValues();
    void checkContextualDealAndRemove();
    // The rummy scenes' deal window: the stored deal, while it runs, fills the deal widget (the
    // popup stays closed with isHide) and its button goes when the deal's time is up; without a
    // running deal the next one of the stored list is taken.
    void showStoredContextualDeal(bool isHide);
    // Set by a handleContextualdeal override that showed the deal.
    bool isContextualDealHandled = false;
    // The steps of a handleContextualdeal override: false when a stored deal still runs and this
    // one is ignored, true when this one was stored and shown; the deal widget is placed first
    // unless it is already.
    bool takeContextualDeal(const CommonMessage::DealContextConfig& dealContextConfig, bool controllerPlaced);

    // --- invites and referral codes ---
    void showInviteFriendPopUp();
    void ShowInviteFriendsPopUp(const CommonMessage::EarnChipsResponse& ecr);
    void ValidateEnteredCode(const std::string& codeEntered);
    void ShowSuccessfulPopUp(const CommonMessage::VerifyCodeResponse& vcr);
    void ShowToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse& ibr);

    // --- mega bonus ---
    void showMegaBonusPopUp();
    void setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails& details);
    void trackMegaBonusNotifSchedule(const std::string& st2, int64_t timeInMilis);
    double megaBonusTimeLeft() const { return megaBonusTimeLeft_; }
    double intermediateTime() const { return intermediateTime_; }

    // --- services ---
    void playNowButtonClicked(const std::string& btnName);
    // The same; onFailed runs when the game's assets do not load (or the name is no game's).
    void playNowButtonClicked(const std::string& btnName, std::function<void()> onFailed);
    void sendSwitchHandlerReq(int32_t tempID, int32_t targetGID, int32_t targetTempID);
    static std::optional<CommonMessage::TemplateDetailResponse> getSelectedVariationTemplate(
        int32_t templateId, const CommonMessage::NLBootResponse& nlBootResponse);
    void getPredefinedChatData();
    void sendPredefinedMsgRequest();
    void clearPredefinedChatData();
    void showSettingsPopup();
    void showAboutUsPopup(bool isShow);
    void showCustomPermissionWindow();
    void VersionUpdate(const CommonMessage::VersionUpdateResponse& updateRes);
    void Downtime(const CommonMessage::DownTimePage& updateRes);
    void handleNfbLogin(std::shared_ptr<CommonMessage::LimitFBDetails> limitFBDetails, int64_t fbid,
                        const std::string& name);

    // Runs the callback with the parameters after the delay, unless this controller is gone first.
    void ExecuteAfterTime(float seconds, CommonData::GenericCallbackWithDictionaryData callbackFunc,
                          Dictionary parameters);

    // The screen name of tracking events on this scene ("MainLobby", ...), "" elsewhere.
    static std::string screenName(int sceneIndex);

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    using engine::Component::onAppPause;

    // The base per-frame and first-run steps; derived controllers that replace update or start
    // call these.
    void baseStart();
    void baseUpdate(float dt);
    void writeWarning(const std::string& text) const;
    void send(CommonLibrary::AbstractMessage& message) const;
    int currentScene() const;
    void trackAppSwitch(const std::string& name) const;

    std::string CLASSNAME;

  private:
    void megaBonusCountdown(float dt);
    void drainLogs() const;
    bool intermediateReminderDue(int scene, int32_t gid) const;

    static inline engine::Ref<ParentController> instance_;

    engine::Ref<engine::Node> uiLayer_;
    bool showOutOfChipsPopup_ = false;
    Dictionary sceneLoadData_;
    std::shared_ptr<CommonMessage::MegaBonusDetails> megaBonusDetails_;
    double megaBonusTimeLeft_ = 0;
    double intermediateTime_ = 0;
    std::string connectingMsgToDisplay_ = "Connecting...";
    bool debugPaymentKeyDown_ = false;
    uint64_t delayedCalls_ = 0;
};

}  // namespace shell
