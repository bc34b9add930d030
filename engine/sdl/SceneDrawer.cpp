#include "engine/sdl/SceneDrawer.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine::sdl {

void SceneDrawer::build(const Engine& engine, DrawList& out) const {
    const Frame top{{}, engine.designSize(), {0.5f, 0.5f}, 1.0f};
    for (const Node* root : engine.roots())
        if (root)
            visit(*root, top, out);
}

void SceneDrawer::visit(const Node& node, const Frame& parent, DrawList& out) const {
    if (!node.activeSelf() || node.isDestroying())
        return;
    // The same placement as Node::localToWorld, accumulated top-down so a frame costs one pass.
    const Vec2 amin = node.anchorMin(), amax = node.anchorMax(), pivot = node.pivot(),
               delta = node.sizeDelta();
    const Vec2 size{parent.size.x * (amax.x - amin.x) + delta.x, parent.size.y * (amax.y - amin.y) + delta.y};
    const Vec2 offset{(lerp(amin.x, amax.x, pivot.x) - parent.pivot.x) * parent.size.x,
                      (lerp(amin.y, amax.y, pivot.y) - parent.pivot.y) * parent.size.y};
    const Vec3 p = node.localPosition(), s = node.localScale();
    Frame here{
        parent.world * Affine2::trs({offset.x + p.x, offset.y + p.y}, node.localRotation(), {s.x, s.y}), size,
        pivot, parent.alpha};
    const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    const Placement at{letterbox_.toPixels() * here.world, min, {min.x + size.x, min.y + size.y}};
    emit(node, at, here.alpha, out);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        visit(*node.child(i), here, out);
}

void SceneDrawer::emit(const Node& /*node*/, const Placement& /*at*/, float /*alpha*/,
                       DrawList& /*out*/) const {}

}  // namespace engine::sdl
