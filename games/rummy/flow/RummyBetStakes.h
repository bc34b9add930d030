#pragma once

#include <cstdint>
#include <vector>

#include "games/rummy/flow/RummyTableFlowBase.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"

namespace rummy {

// The bet-rummy stake ladder: the server's stake updates, the raise and lower arrows, the seats'
// stakes and the raise notices.
class RummyBetStakes : private RummyTableFlowBase {
  public:
    explicit RummyBetStakes(RummyTable& table);

    void onStakeUpdate(RummyMessage::StakeUpdate update);
    void updateWithStakesMessage(bool tick);
    void onBetsRummyUpArrowClicked();
    void onBetsRummyDownArrowClicked();
    void incrementStake(int64_t stake);
    void showPlayerExtreamStakeInfo(int64_t playerId, int64_t currentBet);
    void initiatePlayerStake();
    void showStakeIncreaseAnnoucement(int64_t playerId, int64_t chips);
    void hideHSNextButton();

  private:
    void updateNewStake(int64_t chipValue, bool tick);
    static std::vector<int64_t> storedLadder(const RummyMessage::StakeUpdate& update);
};

}  // namespace rummy
