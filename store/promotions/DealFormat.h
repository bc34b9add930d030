#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Clock;
class Image;
}  // namespace engine

namespace store {

// What the bonus and deal views share: the badge, the amounts, the artwork address and the
// countdown arithmetic, in one place so every deal counts time the same way.
class DealFormat {
  public:
    // None for "0" in any case (no badge); otherwise "+" and the text.
    static std::optional<std::string> badge(const std::optional<std::string>& badgeMessage);
    // An auto-close the server gives in milliseconds, in the whole seconds the popup applies.
    static float autoCloseSeconds(int32_t autoCloserMillis) {
        return static_cast<float>(autoCloserMillis / 1000);
    }
    // Milliseconds from now to an absolute time on the device clock (milliseconds since 0001).
    static int64_t millisUntil(const engine::Clock& clock, int64_t absoluteMillis);
    // A running countdown after the app was away: its duration in whole milliseconds, less its
    // whole elapsed seconds and the time spent in the background.
    static int64_t resumedMillis(float durationSeconds, float elapsedSeconds, int64_t pauseTime);
    // Chips: the short form above 999,999,999, else with Indian digit grouping.
    static std::string dealChips(int64_t chips);
    // "Rs." and the price with Indian digit grouping, after the separator given.
    static std::string price(double rupees, const std::string& separator);
    // The artwork of a deal: the asset host, the folder, the scene's prefix and the name.
    static std::string artworkUrl(const char* folder, const std::string& prefix, const std::string& name);
    // Puts a downloaded picture on the image at its own size.
    static void showPicture(engine::Image& image);
};

}  // namespace store
