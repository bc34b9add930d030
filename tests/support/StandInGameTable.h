#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "table/flow/GameParentController.h"

namespace shell {
class ChipsFlying;
}

namespace table {

class CardView;
class SeatView;
using shell::ChipsFlying;

// A table on the shared table base alone, for pictures of what every table shares: the player's
// seat with its turn ring running, five cards face up and chips flying from the pot to the seat,
// and one log line for each message it is handed and each scene load.
class StandInGameTable : public GameParentController {
  public:
    static constexpr std::array<const char*, 5> kCodes{"1s", "10h", "13c", "12d", "j"};
    static constexpr float kTurnSeconds = 20;
    static constexpr float kChipsEverySeconds = 3;
    static constexpr float kChipsFlightSeconds = 1;

    using GameParentController::GameParentController;

    void onSceneLoad(const Dictionary& loadData) override;
    void showChatMessage(const CommonMessage::ChatResponse& chatResponse) override;
    void setSignalStrength(CommonLibrary::SignalStrengthLogic::SignalStrengthStates state) override;
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) override;

    SeatView* seat() const { return seat_.get(); }
    ChipsFlying* chips() const { return chips_.get(); }
    CardView* card(std::size_t index) const;
    engine::Node* pot() const { return pot_.get(); }
    // Sends the chips from the pot to the seat now.
    void flyChips();

  protected:
    void start() override;

  private:
    void logReceived(const std::string& what) const;
    void startTurn();

    engine::Ref<SeatView> seat_;
    engine::Ref<ChipsFlying> chips_;
    engine::Ref<engine::Node> pot_;
    std::array<engine::Ref<CardView>, kCodes.size()> cards_;
};

}  // namespace table
