#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/game/GameModuleBase.h"

namespace poker {

class PokerMessageHandler;

// The poker game as the layers below it see it: the table scene with its session controller,
// the message handler and its pause trim, the stored table records the shell asks about, the
// seats for the automation hook, the switch-game offer and request, and the poker lobby.
class PokerGameModule : public shell::GameModuleBase {
  public:
    PokerGameModule();
    ~PokerGameModule() override;
    PokerGameModule(const PokerGameModule&) = delete;
    PokerGameModule& operator=(const PokerGameModule&) = delete;

    void registerScenes(engine::Engine& engine) override;
    void registerTemplates(engine::Templates& templates) override;
    CommonLibrary::GameMessageHandler* messageHandler() override;
    int32_t storedGameSetupGameId() const override;
    std::optional<int32_t> storedTableTemplateId() const override;
    std::optional<std::string> seatViewName(int64_t playerId) const override;
    std::optional<std::string> cardCode(const engine::Node& node) const override;
    void setAutoRefill(bool on) override;
    void sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) override;
    void sendSwitchPopUpRequest(int64_t playerId, int32_t templateId) override;
    std::optional<std::vector<shell::SwitchTableDetailCommon>> storedSwitchOffer() const override;
    std::optional<shell::SwitchPopUpResponseCommon> storedSwitchPopUp() const override;
    void removeStoredSwitchOffer() override;
    // The table's template, which the deal tracking reports.
    std::optional<int64_t> dealTrackingFigure() const override;

  private:
    std::unique_ptr<PokerMessageHandler> handler_;
};

}  // namespace poker
