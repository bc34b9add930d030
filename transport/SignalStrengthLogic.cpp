/*
 * Turns a heartbeat history into a signal level by packing the results into the bits of an integer
 * and using that as a table index, with nothing kept between calls.
 */
#include "transport/SignalStrengthLogic.h"

namespace CommonLibrary {

namespace {
using S = SignalStrengthLogic::SignalStrengthStates;
constexpr S D = S::DISCONNECTED, P = S::POOR, M = S::MODERATE, G = S::GOOD;
}  // namespace

// The newest result weighs more than the oldest: four hits after a miss give 15 and GOOD, while
// four hits before a miss give 30 and only MODERATE.
const std::array<S, 32> SignalStrengthLogic::STRENGTH_LOGIC = {
    D, P, P, M, P, M, P, M,  // 0-7
    P, M, P, M, P, M, M, G,  // 8-15
    P, P, P, M, P, M, M, G,  // 16-23
    P, M, M, G, M, G, M, G,  // 24-31
};

std::uint32_t SignalStrengthLogic::historyValue(const std::vector<bool>& pingList) {
    // Any entry five or more places back makes the value 32 or more: past the table.
    std::uint32_t value = 0;
    const std::size_t n = pingList.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!pingList[n - 1 - i])
            continue;
        if (i >= 5)
            return 32;
        // For the history hit, miss, hit this sets bits 0 and 2, so the value is 5, which the
        // table maps to MODERATE.
        value |= 1u << i;
    }
    return value;
}

S SignalStrengthLogic::getSignalStrength(const std::vector<bool>& pingList) {
    const std::uint32_t value = historyValue(pingList);
    return value < STRENGTH_LOGIC.size() ? STRENGTH_LOGIC[value] : STRENGTH_LOGIC[0];
}

const char* toString(S state) {
    switch (state) {
        case S::DISCONNECTED:
            return "DISCONNECTED";
        case S::POOR:
            return "POOR";
        case S::MODERATE:
            return "MODERATE";
        case S::GOOD:
            return "GOOD";
    }
    return "UNKNOWN";
}

}  // namespace CommonLibrary
