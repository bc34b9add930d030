#include "games/teenpatti/model/HammerPath.h"

#include <algorithm>
#include <cmath>

namespace teenpatti {

float HammerPath::distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

engine::Vec2 HammerPath::pointOnLine(engine::Vec2 start, engine::Vec2 end, float fraction) {
    return start + (end - start) * fraction;
}

engine::Vec2 HammerPath::curvePoint(engine::Vec2 start, engine::Vec2 end) {
    const engine::Vec2 mid = pointOnLine(start, end, 0.5f);
    const float length = distance(start, end);
    if (length <= 0)
        return mid;
    const float bend = std::min(length / 2, kMaxBend);
    // The unit normal of the flight, no slope needed: it never divides by a zero run.
    engine::Vec2 normal{-(end.y - start.y) / length, (end.x - start.x) / length};
    if (normal.y < 0 || (normal.y == 0 && normal.x < 0))
        normal = normal * -1.0f;
    return mid + normal * bend;
}

}  // namespace teenpatti
