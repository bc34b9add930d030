#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace CommonLibrary {

// Maps the last five heartbeat results to a signal level.
class SignalStrengthLogic {
  public:
    enum class SignalStrengthStates : std::int32_t {
        DISCONNECTED = 0,
        POOR = 1,
        MODERATE = 2,
        GOOD = 3,
    };

    static constexpr const char* CLASSNAME = "SignalStrengthLogic";

    // Indexed by the history value: the newest entry is bit 0, the oldest bit 4.
    static const std::array<SignalStrengthStates, 32> STRENGTH_LOGIC;

    // History oldest first, newest last. A longer history whose value reaches 32 reads as 0.
    static SignalStrengthStates getSignalStrength(const std::vector<bool>& pingList);
    static std::uint32_t historyValue(const std::vector<bool>& pingList);
};

const char* toString(SignalStrengthLogic::SignalStrengthStates state);

}  // namespace CommonLibrary
