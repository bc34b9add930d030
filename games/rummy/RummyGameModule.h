#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/rummy/ShellRummyPort.h"
#include "shell/game/GameModuleBase.h"

namespace rummy {

class RummyMessageHandler;

// The rummy game as the layers below it see it: its lobby and table scenes, the card rules the
// shared card view reads (the wild-joker test and the card height of the game data), the card
// code of a card view for the automation hook, the switch-game offer and request.
class RummyGameModule : public shell::GameModuleBase {
  public:
    // Fills the shared card rules for the module's lifetime.
    RummyGameModule();
    ~RummyGameModule() override;
    RummyGameModule(const RummyGameModule&) = delete;
    RummyGameModule& operator=(const RummyGameModule&) = delete;

    void registerScenes(engine::Engine& engine) override;
    // The rummy popups built in code, each in its bundle.
    void registerTemplates(engine::Templates& templates) override;
    CommonLibrary::GameMessageHandler* messageHandler() override;
    std::optional<std::string> cardCode(const engine::Node& node) const override;
    // The chair that shows the player, for the hook's "playerid".
    std::optional<std::string> seatViewName(int64_t playerId) const override;
    // The player's turn at the rummy table holds a due contextual deal back until it ends.
    bool isMyTurn() const override;
    // The game number the table's tracking carries: the stored deal's.
    int32_t storedGameSetupGameId() const override;
    // The automation hook's taps on the player's hand: by card code, or by place in the hand.
    void touchCard(const std::string& cardCode) override;
    void touchHandCard(int index) override;
    void sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) override;
    void sendSwitchPopUpRequest(int64_t playerId, int32_t templateId) override;
    std::optional<std::vector<shell::SwitchTableDetailCommon>> storedSwitchOffer() const override;
    std::optional<shell::SwitchPopUpResponseCommon> storedSwitchPopUp() const override;
    void removeStoredSwitchOffer() override;
    std::optional<int64_t> dealTrackingFigure() const override;
    // "R_Lobby" in the lobby; elsewhere "R_BR" while the table is a bet-rummy table, else "R_PR".
    std::string trackGameID(int sceneIndex) const override;
    bool upgradeOfferStored() const override;

  private:
    std::unique_ptr<RummyMessageHandler> routes_;
    // The running client under the rummy utilities, for as long as the module lives.
    ShellRummyPort port_;
};

}  // namespace rummy
