#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/rummy/views/DealsRummyPopup.h"
#include "games/rummy/views/QZtoXJNuj.h"
#include "games/rummy/views/WelcomeNewQZ.h"
#include "lobby/LobbyParentController.h"
#include "lobby/widgets/PlayButtonData.h"

namespace CommonMessage {
class NLBootResponse;
class RummyTournamentDet;
class TournamentResponse;
}  // namespace CommonMessage

namespace rummy {

// The rummy lobby (scene 6): points rummy on PLAY NOW (with the stake arrows once the multi-stake
// boot list is in), bet rummy with its stake picker, deals tournaments, and the help. The server
// decides every table; the lobby stores the chosen table type, asks for a seat and opens the
// rummy table.
class RummyLobbyController : public lobby::LobbyParentController {
  public:
    static constexpr const char* kRootName = "RummyLobbyController";
    static constexpr const char* BTN_PLAY_NOW = "Rummy:PLAY NOW";
    static constexpr const char* BTN_HIGH_STAKES = "HIGH STAKES";
    static constexpr const char* BTN_BET_RUMMY = "BET RUMMY";
    static constexpr const char* BTN_HOW_TO_PLAY = "Rummy:HOW TO PLAY";
    static constexpr const char* BTN_DEALS_RUMMY = "DEALS RUMMY";
    // A bet-rummy template in the boot lists.
    static constexpr int32_t kBetRummyLimit = 8;
    static constexpr int kDealsHelpSection = 7;

    explicit RummyLobbyController(std::string className, Layers layers = {})
        : LobbyParentController(std::move(className), std::move(layers)) {}
    static RummyLobbyController* Instance();

    // The strip's records for the server's item ids, in their order.
    static std::vector<lobby::PlayButtonData> buttonsFor(const std::vector<int32_t>& items);
    // The boot list kept after `incoming` arrives: the first list stays, its bet-rummy templates
    // are replaced by those of a bet-rummy answer.
    static std::shared_ptr<CommonMessage::NLBootResponse> merged(
        std::shared_ptr<CommonMessage::NLBootResponse> stored, const CommonMessage::NLBootResponse& incoming);

    void onSceneLoad(const Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void onABFeatures(const CommonMessage::ABFeatures& abFeatures) override;
    void handleNLBootRes(const CommonMessage::NLBootResponse& response) override;
    void onTournamentResponse(const CommonMessage::TournamentResponse& response) override;
    void showNotEnoughChipsPopup() override;
    void showContextualDealWindow(bool isHide) override { showStoredContextualDeal(isHide); }
    void initContextualDeal() override;
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) override;
    void addPlayNowButtons() override;
    void playNowButtonClicked(const std::string& btnName) override;
    void onGetAllTemplateResponse(const CommonMessage::GetAllTemplateResponse& response) override;
    void selectedNoLimitTemplate(const CommonMessage::TemplateDetailResponse& stakeTemplate,
                                 bool isEligible) override;
    void sendTemplateRequest() override;
    bool IsNlBootResponseConsumed() const override { return isNlBootResponseConsumed_; }

    void onTournamentJoinClick(const CommonMessage::RummyTournamentDet& rowData);
    void showHelpPopup(float autoCloseTimeInSeconds);
    void showTournamentsTable(bool isShow);
    void checkTournamentSelectionPopup();
    // The end popups of a tournament list kept from the table, for the player's own entries only.
    void showTournamentResults();
    void sendNLBootRequest(bool isBetsRummy, bool recon);
    // The rummy edition's new-look notices, checked when the lobby has loaded: the welcome overlay
    // once per player, and the hint towards the other games while the upgrade is offered.
    void checkForWelcomeAnim();
    void checkForQZtoXJNuj();
    void onBackKeyPressed() override;

    bool usedNLBootResponse() const { return usedNLBootResponse_; }
    bool requestedNLBootResponse() const { return requestedNLBootResponse_; }

  protected:
    void onEnable() override;
    // The notices live on a popup layer, which outlasts the lobby.
    void onDisable() override;

  private:
    void sendNLBootForMultipleStakes();
    void onNLBootResponse(const CommonMessage::NLBootResponse& response);
    void showBRBetSelectorPopup(const CommonMessage::NLBootResponse& response);
    static void removeBRTemplatesFromNLTemplates();
    void sendTournamentRequest();
    void gotoGameTable(int32_t tableType);
    void betRummyClicked();

    bool usedNLBootResponse_ = false;
    bool requestedNLBootResponse_ = false;
    bool isNlBootResponseConsumed_ = false;
    engine::Ref<DealsRummyPopup> dealsRummyPopup_;
    engine::Ref<WelcomeNewQZ> welcomeNewQZ_;
    engine::Ref<QZtoXJNuj> qZtoXJNuj_;
};

}  // namespace rummy
