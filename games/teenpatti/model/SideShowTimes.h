#pragma once

#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace teenpatti {

// The side show's timing and placement, apart from its drawing: the answer bars' start and
// length, their catch-up after the app was away, the flight time between two seats and where
// the accepted or rejected stamp sits beside the opponent's seat.
class SideShowTimes {
  public:
    static constexpr int32_t kMyChair = 2;
    static constexpr float kFlightSpeed = 600;
    static constexpr int kFrames = 5;
    static constexpr float kFrameStep = 0.06f;

    // A bar from `scale` (0 empty, 1 full) that fills linearly to 1 over `seconds`.
    struct Fill {
        float scale = 0;
        float seconds = 0;
    };

    // The answer bar of a request that reached the user late; a bar already past its time (or
    // an answer time under a second) is full at once.
    static Fill requestBar(int64_t receivedTimeDiffMs, int32_t answerSeconds);
    // After a pause, a bar with `elapsedSeconds` gone catches up; none once the pause reaches
    // past the answer time, and none for a bar that has not started.
    static std::optional<Fill> resumedBar(int64_t pauseMs, float elapsedSeconds, int32_t answerSeconds);
    // Seconds the request frames fly from one seat to the other (x and y only).
    static float flightSeconds(engine::Vec3 from, engine::Vec3 to);
    // The frames start at this scale and end at `frameEndScale`: larger at the user's chair.
    static float frameStartScale(int32_t fromChair);
    static float frameEndScale(int32_t fromChair, int32_t toChair);
    // The stamp's place in the opponent seat's own space.
    static engine::Vec2 stampOffset(int32_t chair, bool holdsHammer);
    static float stampBaseScale(int32_t chair) { return chair == kMyChair ? 0.7f : 0.6f; }
    static float stampFullScale(int32_t chair) { return chair == kMyChair ? 1.0f : 0.9f; }
    // How opaque each request frame is, the leading one 0.
    static float frameAlpha(int frame) { return 1.0f - 0.15f * static_cast<float>(frame); }
};

}  // namespace teenpatti
