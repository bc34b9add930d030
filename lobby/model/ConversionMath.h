#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lobby {

// The arithmetic of the coin and chip notices: the coins-to-chips ratio shown in the popups, the
// coin figure of a chip balance, and the order of the summary's rows.
class ConversionMath {
  public:
    struct Ratio {
        int64_t coins = 1;
        int64_t chips = 1;
        bool operator==(const Ratio&) const = default;
    };

    // The rate times 1000, truncated, reduced against 1000. A rate of 0 or below (or not a number)
    // is 1 : 1; one below 0.001 has no whole chip per 1000 coins and reads 1 : 0; one too large for
    // 64 bits keeps the largest chip figure.
    static Ratio ratio(double exchangeRate);
    // The coin figure of a chip balance; a rate of 0 or below counts as 1.
    static int64_t coinsFor(int64_t chips, double exchangeRate);

    // The two rows of the summary in layout order: the teen patti row (gid 1) leads when it comes
    // first, otherwise the server's second row does. None for fewer than two rows.
    struct RowOrder {
        std::size_t first = 0, second = 1;
    };
    static std::optional<RowOrder> twoRowOrder(const std::vector<int32_t>& gids);
};

// The player's name as the profile bar shows it: over 15 characters, the first 14 and "...".
// Characters, not bytes: a name in any script is cut between whole characters.
std::string profileName(const std::string& firstName);

}  // namespace lobby
