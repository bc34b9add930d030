#pragma once

#include "engine/Math.h"
#include "engine/sdl/DrawItem.h"
#include "engine/sdl/Letterbox.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::sdl {

// Turns the node tree into a draw list, in drawing order (roots in order, each node before its
// children, siblings by index). Inactive nodes and their subtrees are left out. It knows the
// widgets and nothing of SDL, so what a frame shows can be checked without a window.
class SceneDrawer {
  public:
    explicit SceneDrawer(const Letterbox& letterbox) : letterbox_(letterbox) {}

    void build(const Engine& engine, DrawList& out) const;
    // Where a node lands in the tree walk: its local-to-pixels transform and local rect.
    struct Placement {
        Affine2 toPixels;
        Vec2 min, max;
    };

  private:
    struct Frame {
        Affine2 world;
        Vec2 size;
        Vec2 pivot;
        float alpha;
    };
    void visit(const Node& node, const Frame& parent, DrawList& out) const;
    void emit(const Node& node, const Placement& at, float alpha, DrawList& out) const;

    Letterbox letterbox_;
};

}  // namespace engine::sdl
