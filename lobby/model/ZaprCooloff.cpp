/*
 * Decides whether the popup may show again from its stored time and its show count.
 */
#include "lobby/model/ZaprCooloff.h"

#include <charconv>

namespace lobby {

std::optional<int64_t> ZaprCooloff::parseStored(std::string_view stored) {
    int64_t value = 0;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(stored.data(), end, value);
    // The whole string must be a number: "12x" stops before the end and is refused.
    if (stored.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

double ZaprCooloff::hoursSince(std::string_view stored, int64_t nowUtcSeconds, int32_t coolOffHours) {
    const auto shownAt = parseStored(stored);
    // One hour past the cool-off passes the strict comparison in decide, so only the show count
    // can still refuse.
    if (!shownAt)
        return static_cast<double>(coolOffHours) + 1.0;
    return static_cast<double>(nowUtcSeconds - *shownAt) / 3600.0;
}

ZaprCooloff::Decision ZaprCooloff::decide(std::string_view stored, int32_t shownCount, int64_t nowUtcSeconds,
                                          const Limits& limits) {
    const double hours = hoursSince(stored, nowUtcSeconds, limits.coolOffHours);
    // Exactly 24 hours under a 24-hour limit is still too early.
    if (hours > limits.coolOffHours && shownCount < limits.displayCount)
        return Decision::Show;
    if (shownCount >= limits.displayCount)
        return Decision::Denied;
    return Decision::Nothing;
}

}  // namespace lobby
