#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/AlphaTarget.h"
#include "engine/ColorTarget.h"
#include "engine/Math.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenDriver.h"
#include "engine/TweenHandle.h"

namespace engine {

class Engine;
class Node;
class TweenItem;

// Makes and runs every tween, once per frame on the frame's dt. A tween made during a frame
// starts at the next update of the manager; one made between frames counts the next frame
// whole. Start values are read when a tween starts after its delay. Tweens on a node (or on
// a target that is an engine object) stop silently once it is destroyed; several tweens may
// drive one property, and the last one to write wins. Every tween ends on its exact goal.
class TweenManager {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void update(float dt);

    // --- moves: local to the parent, or world (scene) positions ---
    TweenHandle moveLocal(Node& node, Vec3 to, float seconds) {
        return moveOn(node, to, kAxisAll, false, seconds);
    }
    TweenHandle moveLocalX(Node& node, float x, float seconds) {
        return moveOn(node, {x, 0, 0}, kAxisX, false, seconds);
    }
    TweenHandle moveLocalY(Node& node, float y, float seconds) {
        return moveOn(node, {0, y, 0}, kAxisY, false, seconds);
    }
    TweenHandle moveLocalZ(Node& node, float z, float seconds) {
        return moveOn(node, {0, 0, z}, kAxisZ, false, seconds);
    }
    TweenHandle move(Node& node, Vec3 to, float seconds) { return moveOn(node, to, kAxisAll, true, seconds); }
    TweenHandle moveX(Node& node, float x, float seconds) {
        return moveOn(node, {x, 0, 0}, kAxisX, true, seconds);
    }
    TweenHandle moveY(Node& node, float y, float seconds) {
        return moveOn(node, {0, y, 0}, kAxisY, true, seconds);
    }
    TweenHandle moveZ(Node& node, float z, float seconds) {
        return moveOn(node, {0, 0, z}, kAxisZ, true, seconds);
    }
    // Arcs of the given height (upwards in y) on the way to the goal, jumps of them.
    TweenHandle jumpLocal(Node& node, Vec3 to, float height, int jumps, float seconds);
    TweenHandle jump(Node& node, Vec3 to, float height, int jumps, float seconds);
    // A smooth curve from the start through each point, at even speed.
    TweenHandle pathLocal(Node& node, std::vector<Vec3> points, float seconds, int resolution = 10);
    TweenHandle path(Node& node, std::vector<Vec3> points, float seconds, int resolution = 10);

    // --- scale, rotation about z, shake ---
    TweenHandle scale(Node& node, float to, float seconds) {
        return scaleOn(node, {to, to, to}, kAxisAll, seconds);
    }
    TweenHandle scale(Node& node, Vec3 to, float seconds) { return scaleOn(node, to, kAxisAll, seconds); }
    TweenHandle scaleX(Node& node, float x, float seconds) {
        return scaleOn(node, {x, 0, 0}, kAxisX, seconds);
    }
    TweenHandle scaleY(Node& node, float y, float seconds) {
        return scaleOn(node, {0, y, 0}, kAxisY, seconds);
    }
    TweenHandle scaleZ(Node& node, float z, float seconds) {
        return scaleOn(node, {0, 0, z}, kAxisZ, seconds);
    }
    TweenHandle rotateLocal(Node& node, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    TweenHandle rotate(Node& node, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    // Shakes the local position and returns to it. Linear unless an ease is set.
    TweenHandle shake(Node& node, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

    // --- colour, alpha, plain values ---
    TweenHandle color(ColorTarget& target, Color to, float seconds);
    // The colour's alpha only; the other channels keep what they hold at each frame.
    TweenHandle fade(ColorTarget& target, float alpha, float seconds);
    TweenHandle fade(AlphaTarget& target, float alpha, float seconds);
    // From get() at the start to `to`, written through set.
    TweenHandle value(std::function<float()> get, std::function<void(float)> set, float to, float seconds);

    // --- timelines ---
    SequenceHandle sequence();
    // Calls fn once after seconds; a tween, so it stops with the tweens of its group or id.
    TweenHandle delayedCall(float seconds, std::function<void()> fn);

    // --- stopping; with complete, each tween first jumps to its end and runs its completion ---
    // Each returns how many tweens it stopped.
    int kill(const TweenId& id, bool complete = false);
    template <class T>
    int killTarget(const T* target, bool complete = false) {
        return killTargetKey(tweenTargetKey(target), complete);
    }
    int killAll(bool complete = false);
    // Only the tweens of one group (the default group is "").
    int killGroup(std::string_view group, bool complete = false);

    // Tweens running or waiting to start (not those inside sequences).
    std::size_t activeCount() const;
    // Seeds the randomness of shakes, for repeatable runs.
    void setRandomSeed(uint32_t seed) { rng_.seed(seed); }

  private:
    int killTargetKey(const void* key, bool complete);
    template <class Pred>
    int killWhere(Pred pred, bool complete);
    TweenHandle add(std::shared_ptr<TweenItem> tween);
    TweenHandle nodeTween(Node& node, std::unique_ptr<TweenDriver> driver, float seconds);
    TweenHandle targetTween(const void* key, std::unique_ptr<TweenDriver> driver, float seconds);
    TweenHandle moveOn(Node& node, Vec3 to, unsigned axes, bool world, float seconds);
    TweenHandle scaleOn(Node& node, Vec3 to, unsigned axes, float seconds);

    Engine& engine_;
    std::vector<std::shared_ptr<TweenItem>> active_;
    std::vector<std::shared_ptr<TweenItem>> pending_;  // made since the last update
    int killing_ = 0;                                  // kills under way (a callback may kill too)
    std::mt19937 rng_{0x7ea5e};
};

}  // namespace engine
