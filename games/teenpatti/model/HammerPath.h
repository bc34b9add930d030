#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace teenpatti {

// The forced side show's hammer, apart from its drawing: the bend of its flight, which way it
// faces and where it rests beside the seat it hit. All of it is plain vector geometry, so a
// vertical or zero-length flight is as well defined as any other.
class HammerPath {
  public:
    // How far the flight bends away from the straight line at most.
    static constexpr float kMaxBend = 150;
    // The hammer starts this far right of the asker's seat.
    static constexpr float kStartOffsetX = 40;
    // Turns during the flight (past full turns) and at rest, in degrees about z.
    static constexpr float kFlightTurn = -1130;
    static constexpr float kRestTurn = 20;
    // The times of the animation, in seconds from its start.
    static constexpr float kFlightStart = 0.15f, kFlightSeconds = 2.0f, kWoosh = 1.15f, kStrike = 2.0f,
                           kRestStart = 2.4f, kRestSeconds = 0.5f, kRestGlow = 2.9f, kStrikeGlowOff = 4.4f;

    // The point the flight bends through: on the perpendicular through the midpoint, half the
    // distance away (at most kMaxBend), on the side of greater y; a vertical flight bends to
    // the side of greater x, a zero-length one not at all.
    static engine::Vec2 curvePoint(engine::Vec2 start, engine::Vec2 end);
    // The point at a fraction along the line from start to end.
    static engine::Vec2 pointOnLine(engine::Vec2 start, engine::Vec2 end, float fraction);
    static float distance(engine::Vec2 a, engine::Vec2 b);
    // The hammer is mirrored when its target card lies left of where it starts.
    static bool mirrored(float targetX, float askerX) { return targetX < askerX + kStartOffsetX; }
    // Where the hammer rests, in the hit seat's own space: on the table side of the seat.
    static engine::Vec2 restOffset(int32_t chair) { return {chair >= 2 ? -60.0f : 60.0f, -20.0f}; }
};

}  // namespace teenpatti
