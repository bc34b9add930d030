#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyParentController.h"
#include "lobby/widgets/PlayButtonData.h"

namespace lobby {

// The twenty-nine lobby (scene 10): the server's items as plain play buttons, of which only
// "PLAY NOW" acts: the twenty-nine table, once the chips test against the first fixed-limit
// template's minimum buy-in passed.
class TwentyNineLobbyController : public LobbyParentController {
  public:
    static constexpr const char* kRootName = "TwentyNineLobbyController";

    explicit TwentyNineLobbyController(std::string className, Layers layers = {})
        : LobbyParentController(std::move(className), std::move(layers)) {}
    static TwentyNineLobbyController* Instance();

    static std::vector<PlayButtonData> buttonsFor(const std::vector<int32_t>& items);

    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void addPlayNowButtons() override;
    void playNowButtonClicked(const std::string& btnName) override;

    void gotoGameTable(int32_t tableIndex);
    void gotoGameTable(int32_t tableIndex, bool isPremium, bool showUserOption, int32_t tableType,
                       bool showBootOptions, int32_t templateId);
    std::optional<CommonMessage::TemplateDetailResponse> getTemplateDetail(int32_t tableType, bool isPremium,
                                                                           bool isNolimit,
                                                                           int32_t templateId) const;
};

}  // namespace lobby
