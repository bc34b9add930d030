#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rummy {

// The stakes a bet-rummy player may choose on a turn, built from the server's stake update, and
// the moves of the display's raise and lower arrows along them. Pure arithmetic on the numbers
// the server sent; the server checks the stake that goes out with the discard.
class RummyStakeLadder {
  public:
    // Chips per point a player can cover: chips / 80 in single precision, truncated.
    static int64_t chipCap(int64_t chips);

    struct Update {
        int64_t currentStake = 0;
        int64_t maxStake = 0;
        int64_t incrementVal = 0;
        int32_t maxRaiseCnt = 0;
        std::vector<int64_t> stakeList;
    };
    // Longest ladder stepped by the server's increment; the last entry is always the maximum.
    static constexpr std::size_t kMaxSteps = 256;

    // The ladder. With the raise rules on it follows the server's list up to the lower of the
    // player's cap and the last raise allowed; without an account balance, or with no raise
    // allowed, it is the current stake alone. With the rules off it steps by the increment to
    // the maximum.
    static std::vector<int64_t> build(const Update& update, bool raiseRulesOn,
                                      std::optional<int64_t> accountChips);

    // The stake the display shows: the first entry, or on the player's turn the entry nearest
    // the stake chosen (a tie goes up). A chosen stake at or above the top shows the top.
    static int64_t shown(const std::vector<int64_t>& ladder, bool myTurn, int64_t myStake);
    // The raise arrow's next stake: the entry after the last one equal to `stake`; `stake`
    // itself when there is none above it.
    static int64_t raised(const std::vector<int64_t>& ladder, int64_t stake);
    // The lower arrow's stake: the entry before the first one at or above `stake`, never below
    // the table's current stake.
    static int64_t lowered(const std::vector<int64_t>& ladder, int64_t stake, int64_t currentStake);
};

}  // namespace rummy
