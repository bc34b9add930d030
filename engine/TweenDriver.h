#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;
class ColorTarget;
class AlphaTarget;

// How a z rotation travels: the short way round, or through the whole angle asked for
// (a turn to -1440 degrees spins four times).
enum class RotateMode { Shortest, Beyond360 };

// Axes a move or scale touches; the others keep whatever they hold at each frame.
enum TweenAxis : unsigned { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisXY = 3, kAxisAll = 7 };

// Reads and writes the one property a tween drives.
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    // False once the target is destroyed (or its node is being destroyed).
    virtual bool alive() const { return true; }
    // Reads the start value; called when the tween starts after its delay.
    virtual void capture() = 0;
    // Writes the value at eased progress t (0 start, 1 end; Back and Elastic go beyond).
    virtual void apply(float t, bool snap) = 0;
};

std::unique_ptr<TweenDriver> makeMoveDriver(Node& node, Vec3 to, unsigned axes, bool world);
std::unique_ptr<TweenDriver> makeJumpDriver(Node& node, Vec3 to, float height, int jumps, bool world);
// A Catmull-Rom curve from the start through every point, travelled at even speed.
// resolution is the number of samples per segment used to measure it.
std::unique_ptr<TweenDriver> makePathDriver(Node& node, std::vector<Vec3> points, bool world, int resolution);
std::unique_ptr<TweenDriver> makeScaleDriver(Node& node, Vec3 to, unsigned axes);
std::unique_ptr<TweenDriver> makeRotateDriver(Node& node, float degrees, RotateMode mode, bool world);
// Shakes the local position around where it started and ends there. vibrato is the number of
// direction changes per second; randomness (0..180 degrees) bends each change.
std::unique_ptr<TweenDriver> makeShakeDriver(Node& node, float seconds, Vec3 strength, int vibrato,
                                             float randomness, bool fadeOut, std::mt19937& rng);
std::unique_ptr<TweenDriver> makeColorDriver(ColorTarget& target, Color to);
std::unique_ptr<TweenDriver> makeColorAlphaDriver(ColorTarget& target, float alpha);
std::unique_ptr<TweenDriver> makeAlphaDriver(AlphaTarget& target, float alpha);
std::unique_ptr<TweenDriver> makeValueDriver(std::function<float()> get, std::function<void(float)> set,
                                             float to);

}  // namespace engine
