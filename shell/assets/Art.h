#pragma once

#include <string_view>

namespace engine {
class Image;
struct Sprite;
struct SpriteSet;
}  // namespace engine

namespace shell {

// The pictures of the loaded bundles, by name, for widgets whose look is asset data. Before the
// bundle that holds a picture is loaded (or in a scene built without the loader) there is none,
// and a widget keeps its plain colour.
class Art {
  public:
    static const engine::Sprite* sprite(std::string_view name);
    static const engine::SpriteSet* spriteSet(std::string_view name);
    // Shows the named picture untinted on the image; false, and the image unchanged, without it.
    static bool show(engine::Image& image, std::string_view name);
    // Shows the sprite untinted, or nothing changes when there is none.
    static bool show(engine::Image& image, const engine::Sprite* sprite);
};

}  // namespace shell
