#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/game/GameModuleBase.h"

namespace teenpatti {

class TeenpattiMessageHandler;

// The teen patti game as the layers below it see it: its table scene (scene 5, the teen patti
// table controller on the shared table scene), its message handler, the stored table record the
// shell and the other games read, and what the automation hook asks of its table. The lobby
// scene comes from the lobbies.
class TeenpattiGameModule : public shell::GameModuleBase {
  public:
    // Fills the shared teen patti game data's table hook for the module's lifetime.
    TeenpattiGameModule();
    ~TeenpattiGameModule() override;
    TeenpattiGameModule(const TeenpattiGameModule&) = delete;
    TeenpattiGameModule& operator=(const TeenpattiGameModule&) = delete;

    void registerScenes(engine::Engine& engine) override;
    // The table's popups: the help in its own bundle, the others in the game's.
    void registerTemplates(engine::Templates& templates) override;
    CommonLibrary::GameMessageHandler* messageHandler() override;
    std::string trackGameID(int sceneIndex) const override;
    int32_t storedGameSetupGameId() const override;
    std::optional<int32_t> storedTableTemplateId() const override;
    std::optional<std::string> seatViewName(int64_t playerId) const override;
    bool isMyTurn() const override;
    // A card's code for the automation hook.
    std::optional<std::string> cardCode(const engine::Node& node) const override;
    void sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) override;
    void sendSwitchPopUpRequest(int64_t playerId, int32_t templateId) override;
    std::optional<std::vector<shell::SwitchTableDetailCommon>> storedSwitchOffer() const override;
    std::optional<shell::SwitchPopUpResponseCommon> storedSwitchPopUp() const override;
    void removeStoredSwitchOffer() override;
    // The table's template, which the deal tracking reports.
    std::optional<int64_t> dealTrackingFigure() const override;

  private:
    std::unique_ptr<TeenpattiMessageHandler> handler_;
};

}  // namespace teenpatti
