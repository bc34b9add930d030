/*
 * Stateless helpers that turn exchange rates, balances, row ids and names into what the lobby
 * displays, with guards for values that would not convert.
 */
#include "lobby/model/ConversionMath.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace lobby {

ConversionMath::Ratio ConversionMath::ratio(double exchangeRate) {
    // Written as a negation because every comparison with NaN is false, so NaN lands here too.
    if (!(exchangeRate > 0))
        return {1, 1};
    constexpr int64_t kCoins = 1000;
    const double product = exchangeRate * static_cast<double>(kCoins);
    // 2^63 as a double; anything at or above it would not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Converting a double beyond the int64_t range is undefined, hence the test before the cast.
    const int64_t chips =
        product >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(product);
    // A rate of 2.5 gives 2500 chips, a divisor of 500 and the ratio 2 : 5. The divisor is never
    // 0, since kCoins is not.
    const int64_t g = std::gcd(kCoins, chips);
    return {kCoins / g, chips / g};
}

int64_t ConversionMath::coinsFor(int64_t chips, double exchangeRate) {
    const double rate = exchangeRate > 0 ? exchangeRate : 1.0;
    const double coins = static_cast<double>(chips) / rate;
    constexpr double kLimit = 9223372036854775808.0;
    if (coins >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (coins <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(coins);
}

std::optional<ConversionMath::RowOrder> ConversionMath::twoRowOrder(const std::vector<int32_t>& gids) {
    if (gids.size() < 2)
        return std::nullopt;
    if (gids[0] == 1)
        return RowOrder{0, 1};
    return RowOrder{1, 0};
}

std::string profileName(const std::string& firstName) {
    constexpr std::size_t kWhole = 15, kKept = 14;
    // Byte offsets where each character starts (continuation bytes are 10xxxxxx).
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < firstName.size(); ++i)
        if ((static_cast<unsigned char>(firstName[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    if (starts.size() <= kWhole)
        return firstName;
    // Cuts at the byte where the fifteenth character starts, so no multi-byte character is split.
    return firstName.substr(0, starts[kKept]) + "...";
}

}  // namespace lobby
