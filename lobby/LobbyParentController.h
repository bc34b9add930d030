#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "lobby/model/ClaimAmounts.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/controller/ParentController.h"
#include "shell/game/SwitchPopUpResponseCommon.h"
#include "transport/SceneControllerSinks.h"

namespace CommonMessage {
class AvatarList;
class GetAllTemplateResponse;
}  // namespace CommonMessage

namespace engine {
class Animator;
class CanvasGroup;
class Node;
}  // namespace engine

namespace lobby {

class NoLimit_BootSel;
class PlayNowButtons;
class Variation_bootSel;

// Base of every lobby scene's controller: places the lobby widgets, runs the scene-load steps,
// handles the messages every lobby shares (claims, popup lists, invite bonus, video offers, the
// verification popups) and leaves to each game lobby what goes on its strip and what a play
// button or a stake does.
class LobbyParentController : public shell::ParentController, public CommonLibrary::LobbyMessageSink {
  public:
    static constexpr float kLoadedDelay = 1.0f;
    static constexpr float kOtherGamesDelay = 2.0f;
    static constexpr float kBonusAutoClose = 5.0f;
    // The bonus window's kind for a verified mobile number.
    static constexpr int64_t kVerifiedNumberBonus = 5;

    struct Layers {
        engine::Ref<engine::Node> layer1, layer2, layer3;
    };

    explicit LobbyParentController(std::string className, Layers layers = {});

    // The current scene controller when it is a lobby, else null.
    static LobbyParentController* Instance();
    bool isLobbyController() const override { return true; }
    engine::Node* balanceChip() override;

    // --- the base's overrides of the scene-controller handlers ---
    void onSceneLoad(const Dictionary& loadData) override;
    void showNumberChangePopUp(const CommonMessage::MobileVerificationPopup& popup) override;
    void showOtpPopup(const CommonMessage::MobileVerificationOTPConfig& config) override;
    void showMobileVerificationBonusPopup(const CommonMessage::MobileVerificationResponse& response) override;
    void onBackKeyPressed() override;
    void onABFeatures(const CommonMessage::ABFeatures& abFeatures) override;
    void onAppResume(int64_t pauseTime) override;
    void onLobbyList(const CommonMessage::LobbyItemList& lobbyList) override;
    void megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails& details) override;
    void megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse& response) override;
    void handleTargetDeal() override { showTargetPopup(); }
    void handleAdhocRes() override { showAdhocPopup(); }
    void showAdhocMaxPopup() override;
    void sendStoreTracking() override;
    // Asks the server for the coin and chip notice; the time is not used.
    void showInfoPopup(float autoCloseTimeInSeconds) override;

    // --- the messages every lobby shares ---
    void ShowVideoResponse(const CommonMessage::VideoToShowResponse& response) override;
    void onClaimDetailResponse(const CommonMessage::ClaimDetailResponse& response) override;
    void VideoAdsAutoPopup(const CommonMessage::PopupList& list) override;
    void showAutoRateUsPopup(const CommonMessage::PopupList& list) override;
    void showAutoInviteFriendPopup(const CommonMessage::PopupList& list) override;
    void showInviteFriendBonusPopup(const CommonMessage::InviteFriendBonusPopup& popup) override;
    void showConversionPopup(const CommonMessage::CommonAccountUxResponse& response) override;
    // Opens the coin-to-chip notice in a game lobby whose notice has not run yet.
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void showConversionAnimPopup();

    // --- what each game lobby fills in ---
    virtual void addPlayNowButtons() {}
    // Hides the shell's service of the same name: a play button's press goes to the lobby.
    virtual void playNowButtonClicked(const std::string& /*btnName*/) {}
    virtual void handleAvatarList(const CommonMessage::AvatarList&) {}
    void onGetAllTemplateResponse(const CommonMessage::GetAllTemplateResponse&) override {}
    virtual void selectedNoLimitTemplate(const CommonMessage::TemplateDetailResponse& /*stakeTemplate*/,
                                         bool /*isEligible*/) {}
    virtual void sendTemplateRequest();
    // The rummy lobby answers false until its boot list arrived; the strip then hides stakes.
    virtual bool IsNlBootResponseConsumed() const { return true; }

    // --- shared operations ---
    // Whether a bonus window was opened.
    bool addBonusWindow();
    void removeBonusOfType(int64_t type);
    void showLobbyBonosWindow(int64_t bonusType, const std::string& bonusMessage, int64_t chipsVal,
                              int64_t hammer, engine::Node* layer);
    void requestForRateUsPopup(bool isBonusClaim, int16_t prevSceneIndex);
    void showRateUsPopup(bool isShow);
    void zaprHandling();
    void showZaprCustomPopup();
    void switchGameTable(int targetGameID);
    // Whether the stored target deal was filled (it is, unless missing or expired).
    bool showTargetPopup();
    void showAdhocPopup();
    // The returning-bonus calendar held since the login, once per calendar, on that popup layer at
    // that place; a first-time player sees it only after a table.
    void checkForReturningBonusPopup(int popupLayer, int siblingIndex);
    // The lobby's logo and name banner, played when a game lobby's scene object is enabled.
    void LogoAnimFunc(engine::Animator* mainLogoAnimator, engine::Node* gameNameBanner,
                      const std::string& gameName);
    void ShowBtnShrinkAnim();
    void trackNotEnoungChips(int64_t minBuyIn);
    // The not-enough-chips popup with the table's minimum, and its tracking.
    void openNotEnoughChips(int64_t minBuyIn);
    // Opens a game's table scene with the table kind, type and template the lobby chose.
    static void openGameTable(int scene, int32_t tableIndex, int32_t tableType, int32_t templateId);
    // Asks for a game's stake list (one table at a time).
    void sendNLBootRequest(int16_t gameId, bool isVariation, bool recon);
    // Puts the profile bar back under layer 1, where it stands on screen; the bar leaves it to
    // stand above a popup.
    void resetPlayerProfilePosition();

    PlayNowButtons* playNowButtons() const;
    NoLimit_BootSel* noLimiBootSel() const;
    Variation_bootSel* variationBootSel() const;
    void setVariationBootSel(Variation_bootSel* picker);
    engine::CanvasGroup* playNowCanvasGroup() const;
    // The switch-game offer in the lobby (the game's lobby handler stored it first): on popup
    // layer 2, closing itself after the offer's whole seconds. Without an argument, the current
    // game's stored offer.
    void onSwitchPopupRes();
    void onSwitchPopupRes(const shell::SwitchPopUpResponseCommon& offer);
    bool isSwitchLobbyShown() const { return isSwitchLobbyShown_; }
    void setSwitchLobbyShown() { isSwitchLobbyShown_ = true; }
    const Layers& layers() const { return layers_; }

    // Also told of the profile bar's chip refresh (tests watch it): after the queue empties, and
    // with true when the last bonus window closed.
    std::function<void(bool afterBonus)> profileChipsRefresh;

    // Daily claims beyond 32 bits, carried to their window (kept across lobby scenes, like the
    // pending list).
    static ClaimAmounts& wideClaims();

    // --- the edition and the notice keys ---
    // The lobby's notice-done key ("ConversionNUJQXT", "ConversionNUJQZ", "ConversionNUJWQ" on
    // scenes 4, 6, 8), null elsewhere.
    static const char* conversionKey(int sceneIndex);
    static bool rummyEdition();
    // The rummy edition, opened into rummy (a stored ChangeLobbyMessage with gid 2).
    static bool openedIntoRummy();
    // The rummy edition's upgrade offer to the other games is stored.
    static bool upgradeOfferStored();

  protected:
    // Whether a play button of this lobby carries the mega-bonus tag: the stored challenge is for
    // this game and this button's lobby item.
    static bool megaBonusTagOn(int32_t lobbyItem, int32_t gid);
    void start() override;
    void onDestroy() override;
    // Places the lobby widgets (the strip, the stake picker) under this scene's layers.
    virtual void Init();
    void trackGameLobbyData();
    void LobbyLoaded();

    // The account's chips as tracking values carry them, "" without an account.
    std::string chipsText() const;
    // The balance the lobby shows: the main lobby's coins there, the chips in a game lobby.
    std::string balanceText() const;

  private:
    void refreshProfile(bool afterBonus);

    Layers layers_;
    engine::Ref<PlayNowButtons> playNowButtons_;
    engine::Ref<NoLimit_BootSel> noLimiBootSel_;
    engine::Ref<Variation_bootSel> variationBootSel_;
    engine::Ref<engine::CanvasGroup> playNowCanvasGroup_;
    bool isSwitchLobbyShown_ = false;
};

}  // namespace lobby
