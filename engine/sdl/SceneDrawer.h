#pragma once

#include "engine/Math.h"
#include "engine/Selectable.h"
#include "engine/sdl/DrawItem.h"
#include "engine/sdl/Letterbox.h"

namespace engine {
class Engine;
class Node;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine

namespace engine::sdl {

// Turns the node tree into a draw list, in drawing order (roots in order, each node before its
// children, siblings by index). Inactive nodes and their subtrees are left out. It knows the
// widgets and nothing of SDL, so what a frame shows can be checked without a window.
//
// Without art a frame is still readable: an image without pixels draws its colour as a plain
// rectangle, or what a client painter gives for its sprite's name (engine::NodePainters: the
// tables' card faces); a button without a graphic of its own draws as a plain button. A particle
// effect's live particles draw as its picture (small squares without one) after the node's own
// graphic.
class SceneDrawer {
  public:
    explicit SceneDrawer(const Letterbox& letterbox) : letterbox_(letterbox) {}

    void build(const Engine& engine, DrawList& out) const;

    // Colour of a button drawn without art.
    static constexpr Color kPlainButton{0.85f, 0.55f, 0.15f, 1};
    // Multiplies the colour of a button that is not interactable, unless the button sets its own
    // disabled tint.
    static constexpr float kDisabledShade = Selectable::kDisabledShade;

  private:
    struct Frame {
        Affine2 world;
        Vec2 size;
        Vec2 pivot;
        float alpha;
        bool clipped;
        Vec2 clipMin, clipMax;
    };
    struct Placement {
        Affine2 toPixels;
        Vec2 min, max;
        float alpha;
    };
    void visit(const Node& node, const Frame& parent, DrawList& out) const;
    void emitImage(const Image& image, const Placement& at, Color tint, DrawList& out) const;
    void emitText(const Text& text, const Placement& at, DrawList& out) const;
    void emitParticles(const ParticleEffect& effect, const Placement& at, DrawList& out) const;

    Letterbox letterbox_;
};

}  // namespace engine::sdl
