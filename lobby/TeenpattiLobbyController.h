#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyParentController.h"
#include "lobby/widgets/PlayButtonData.h"

namespace CommonMessage {
class LobbyItemList;
class NLBootResponse;
}  // namespace CommonMessage

namespace lobby {

// The teen patti lobby (scene 4): the server's items as play buttons, the stake template and
// the chips test of a table, the no-limit and variation boot pickers, and the switch to the
// teen patti table with the chosen kind, type and template.
class TeenpattiLobbyController : public LobbyParentController {
  public:
    static constexpr const char* kRootName = "TeenpattiLobbyController";

    explicit TeenpattiLobbyController(std::string className, Layers layers = {})
        : LobbyParentController(std::move(className), std::move(layers)) {}
    static TeenpattiLobbyController* Instance();

    // The strip's records for the server's item ids, in its order; the position of "VARIATIONS"
    // when there is one.
    static std::vector<PlayButtonData> buttonsFor(const std::vector<int32_t>& items,
                                                  std::optional<int>* variationsPos = nullptr);

    void onSceneLoad(const Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void handleNLBootRes(const CommonMessage::NLBootResponse& response) override;
    void showNotEnoughChipsPopup() override;
    void addPlayNowButtons() override;
    void playNowButtonClicked(const std::string& btnName) override;
    void handleAvatarList(const CommonMessage::AvatarList& list) override;
    void selectedNoLimitTemplate(const CommonMessage::TemplateDetailResponse& stakeTemplate,
                                 bool isEligible) override;

    void gotoGameTable(int32_t tableIndex);
    void gotoGameTable(int32_t tableIndex, bool isPremium, bool showUserOption, int32_t tableType,
                       bool showBootOptions, int32_t templateId);
    void sendNLBootRequest(bool isVariation, bool recon);
    int64_t getMinChipsRequired(int32_t templateType, bool isPremium, bool isNolimit, int32_t templateId);
    std::optional<CommonMessage::TemplateDetailResponse> getTemplateDetail(int32_t tableType, bool isPremium,
                                                                           bool isNolimit,
                                                                           int32_t templateId);
    int variationsButtonPosIndex() const { return variationsButtonPosIndex_; }

  protected:
    void onEnable() override;

  private:
    int variationsButtonPosIndex_ = -1;
};

}  // namespace lobby
