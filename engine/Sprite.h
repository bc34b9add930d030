#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// A named region of a texture, in pixels from the texture's top-left corner.
struct Sprite {
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(Region, Region) = default;
    };

    std::string name;
    std::shared_ptr<const Texture> texture;
    Region region;
    Vec2 pivot{0.5f, 0.5f};

    // The size the sprite is drawn at by default, in design units (one per pixel).
    Vec2 nativeSize() const { return {float(region.width), float(region.height)}; }

    static Sprite wholeTexture(std::string name, std::shared_ptr<const Texture> texture,
                               Vec2 pivot = {0.5f, 0.5f}) {
        Sprite s{std::move(name), std::move(texture), {}, pivot};
        if (s.texture)
            s.region = {0, 0, s.texture->width, s.texture->height};
        return s;
    }
};

// An ordered, named list of sprites (card faces, chip icons), looked up by name or index.
struct SpriteSet {
    std::string name;
    std::vector<Sprite> sprites;

    const Sprite* find(std::string_view spriteName) const {
        for (const auto& s : sprites)
            if (s.name == spriteName)
                return &s;
        return nullptr;
    }
    // nullptr outside the set, so an index from elsewhere can never read past it.
    const Sprite* at(long long index) const {
        return index >= 0 && std::size_t(index) < sprites.size() ? &sprites[std::size_t(index)] : nullptr;
    }
    std::size_t size() const { return sprites.size(); }
};

}  // namespace engine
