#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "games/poker/views/PokerPlayerView.h"

namespace poker {

class PokerSeatView;
class PokerTableBoard;

// A developer's driver of the poker table's views, without a server: from its start it walks
// every seat through the states of its list, one every two seconds, with dummy cards of a new
// suit at each face-up step, and shows a long chat line on every seat; the U key sits five
// players, deals them, lays a board and four pots.
class PokerDummySetup : public engine::Component {
  public:
    static constexpr float kStateSeconds = 2;
    static constexpr float kChatSeconds = 2;
    static constexpr float kDealAfterSeconds = 1;
    static constexpr float kWinnersAfterSeconds = 1.5f;
    static constexpr float kDealDelaySeconds = 1;
    static constexpr int32_t NoOfPalyersToActivate = 5;
    static constexpr int32_t NoOfPots = 4;
    static constexpr int64_t kDummyPot = 2345;
    static constexpr const char* kDummyChat =
        "A long line of table chat to see how the bubble wraps and where it ends on every seat";

    struct Parts {
        PokerTableBoard* board = nullptr;
        std::array<PokerSeatView*, 5> seats{};
        std::function<void(const std::string&)> log;
    };
    explicit PokerDummySetup(Parts parts) : parts_(std::move(parts)) {}

    // Two cards of the suit letter ("c" when empty), a rank pair per chair: 1 and 2, 4 and 5,
    // 7 and 8, 10 and 11, 12 and 13.
    static std::vector<std::string> dummyCards(int32_t chair, std::string suit);
    // The suit the next face-up step deals.
    const std::string& currentSuit() const;

    void TriggerWinningAnimations();

    std::vector<PokerPlayerView::PlayerStates> statesArray{
        PokerPlayerView::PlayerStates::BLIND, PokerPlayerView::PlayerStates::OPENCARDS,
        PokerPlayerView::PlayerStates::OPENCARDS, PokerPlayerView::PlayerStates::OPENCARDS,
        PokerPlayerView::PlayerStates::OPENCARDS};

  protected:
    void start() override;
    void update(float dt) override;

  private:
    void nextState();
    void log(const std::string& line) const;

    Parts parts_;
    std::size_t step_ = 0;
    std::size_t counter_ = 0;
};

}  // namespace poker
