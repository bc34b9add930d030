#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyParentController.h"
#include "lobby/widgets/PlayButtonData.h"

namespace CommonMessage {
class NLBootResponse;
}  // namespace CommonMessage

namespace poker {

// The poker lobby (scene 8): the play-now table, where the server picks the stake, and the
// high-stakes tables, where the player picks one in the stake chooser. The chips are checked
// against the stake before the table scene opens.
class PokerLobbyController : public lobby::LobbyParentController {
  public:
    static constexpr const char* kRootName = "PokerLobbyController";
    // Where the mobile-number popups say they were opened, for their tracking.
    static constexpr int32_t kNumberPopupLocation = 4;

    explicit PokerLobbyController(std::string className, Layers layers = {})
        : LobbyParentController(std::move(className), std::move(layers)) {}
    static PokerLobbyController* Instance();

    // The strip's records for the server's item ids, in their order.
    static std::vector<lobby::PlayButtonData> buttonsFor(const std::vector<int32_t>& items);

    void onSceneLoad(const Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void handleNLBootRes(const CommonMessage::NLBootResponse& response) override;
    void showNotEnoughChipsPopup() override;
    void addPlayNowButtons() override;
    void playNowButtonClicked(const std::string& btnName) override;
    void selectedNoLimitTemplate(const CommonMessage::TemplateDetailResponse& stakeTemplate,
                                 bool isEligible) override;

    void gotoGameTable(int32_t tableIndex);
    void gotoGameTable(int32_t tableIndex, bool isPremium, bool showUserOption, int32_t tableType,
                       bool showBootOptions, int32_t templateId);
    void sendNLBootRequest(bool isVariation, bool recon);
    int64_t getMinChipsRequired(int32_t templateType, bool isPremium, bool isHighStakes, int32_t templateId);
    // High stakes: the stored stake list's template of that id; otherwise the first stored
    // template of that limit and premium kind.
    static std::optional<CommonMessage::TemplateDetailResponse> getTemplateDetail(int32_t tableType,
                                                                                  bool isPremium,
                                                                                  bool isHighStakes,
                                                                                  int32_t templateId);
    // The "open:..close:.." list of the stored stakes against the chips, for the refusal's tracking.
    static std::string stakeSplit(int64_t chips);

  protected:
    void onEnable() override;
};

}  // namespace poker
