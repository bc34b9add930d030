/*
 * Stateless helpers that turn a deal's numbers, times and names into display text, remaining
 * milliseconds and picture addresses, and set up a picture for showing.
 */
#include "store/promotions/DealFormat.h"

#include <algorithm>
#include <cctype>

#include "engine/AmountMath.h"
#include "engine/Clock.h"
#include "engine/Image.h"
#include "shell/util/CommonData.h"
#include "shell/util/ConversionUtility.h"

namespace store {

// "25%" becomes "+25%", while "0" gives nullopt, meaning no badge.
std::optional<std::string> DealFormat::badge(const std::optional<std::string>& badgeMessage) {
    std::string text = badgeMessage.value_or("");
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "0")
        return std::nullopt;
    return "+" + text;
}

// Negative once the moment has passed; both times must count local milliseconds from year 1.
int64_t DealFormat::millisUntil(const engine::Clock& clock, int64_t absoluteMillis) {
    return engine::AmountMath::sub(absoluteMillis, clock.localMillisSince0001());
}

// Elapsed time counts in whole seconds, the pause in milliseconds: 90.5 s, 12.9 s and 3000 give
// 90500 - 12000 - 3000 = 75500.
int64_t DealFormat::resumedMillis(float durationSeconds, float elapsedSeconds, int64_t pauseTime) {
    const auto duration = static_cast<int64_t>(static_cast<double>(durationSeconds) * 1000);
    const auto elapsed = static_cast<int64_t>(elapsedSeconds);
    return duration - elapsed * 1000 - pauseTime;
}

std::string DealFormat::dealChips(int64_t chips) {
    // 999,999,999 is still written by getLocalizedNumber; one more goes through
    // getNormalizedNumber.
    if (chips > 999'999'999)
        return shell::ConversionUtility::getNormalizedNumber(chips, 2, 4);
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chips));
}

std::string DealFormat::price(double rupees, const std::string& separator) {
    return "Rs." + separator + shell::ConversionUtility::getLocalizedNumber(rupees);
}

std::string DealFormat::artworkUrl(const char* folder, const std::string& prefix, const std::string& name) {
    return "http://" + shell::CommonData::IMAGE_LOAD_URL + folder + prefix + name + "_nqz_en.png";
}

void DealFormat::showPicture(engine::Image& image) {
    // White leaves the picture's own colours untinted.
    image.setColor({1, 1, 1, 1});
    image.setNativeSize();
}

}  // namespace store
