/*
 * Computes the side show's bar fills, flight time, scales and stamp position from plain numbers,
 * keeping no state.
 */
#include "games/teenpatti/model/SideShowTimes.h"

#include <cmath>

namespace teenpatti {

SideShowTimes::Fill SideShowTimes::requestBar(int64_t receivedTimeDiffMs, int32_t answerSeconds) {
    // A zero answer time must not divide: the bar is simply full.
    if (answerSeconds <= 0)
        return {1, 0};
    // A negative delay counts as none. With 3000 ms gone of 10 seconds the bar starts at 0.3 and
    // fills in 7.
    const float gone = static_cast<float>(receivedTimeDiffMs < 0 ? 0 : receivedTimeDiffMs) / 1000.0f;
    const float total = static_cast<float>(answerSeconds);
    if (gone >= total)
        return {1, 0};
    return {gone / total, total - gone};
}

std::optional<SideShowTimes::Fill> SideShowTimes::resumedBar(int64_t pauseMs, float elapsedSeconds,
                                                             int32_t answerSeconds) {
    if (elapsedSeconds <= 0 || answerSeconds <= 0)
        return std::nullopt;
    // The pause is added to what had run before it: 2000 ms after 3 of 10 seconds resumes at 0.5
    // with 5 seconds left.
    const float t = static_cast<float>(pauseMs < 0 ? 0 : pauseMs) / 1000.0f + elapsedSeconds;
    const float total = static_cast<float>(answerSeconds);
    if (t >= total)
        return std::nullopt;
    return Fill{t / total, total - t};
}

float SideShowTimes::flightSeconds(engine::Vec3 from, engine::Vec3 to) {
    // Constant speed: seats 300 by 400 apart are 500 units away, about 0.83 seconds.
    return std::hypot(to.x - from.x, to.y - from.y) / kFlightSpeed;
}

float SideShowTimes::frameStartScale(int32_t fromChair) {
    return fromChair == kMyChair ? 1.11f : 1.0f;
}

float SideShowTimes::frameEndScale(int32_t fromChair, int32_t toChair) {
    if (fromChair == kMyChair)
        return 1.0f;
    return toChair == kMyChair ? 1.11f : 1.0f;
}

// Chairs from the user's upwards get the stamp on their left, lower ones on their right; a held
// hammer raises it.
engine::Vec2 SideShowTimes::stampOffset(int32_t chair, bool holdsHammer) {
    return {chair >= kMyChair ? -70.0f : 70.0f, holdsHammer ? 40.0f : 5.0f};
}

}  // namespace teenpatti
