#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lobby {

// The rate limit of the audio-recognition information popup. The time it was last shown is kept
// as UTC seconds since 1970 in decimal, so it reads back the same whatever the locale or time
// zone; anything else stored there counts as never shown.
class ZaprCooloff {
  public:
    static constexpr int32_t kDefaultDisplayCount = 3;
    static constexpr int32_t kDefaultCoolOffHours = 24;

    struct Limits {
        int32_t displayCount = kDefaultDisplayCount;
        int32_t coolOffHours = kDefaultCoolOffHours;
    };
    enum class Decision { Show, Denied, Nothing };

    static std::optional<int64_t> parseStored(std::string_view stored);
    static std::string storedForm(int64_t utcSeconds) { return std::to_string(utcSeconds); }
    // Hours since the stored time; cool-off + 1 when nothing usable is stored.
    static double hoursSince(std::string_view stored, int64_t nowUtcSeconds, int32_t coolOffHours);
    // shownCount: how often the popup was shown so far.
    static Decision decide(std::string_view stored, int32_t shownCount, int64_t nowUtcSeconds,
                           const Limits& limits);
};

}  // namespace lobby
