#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded pixels, 8-bit RGBA, rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t byteSize() const { return rgba.size(); }
};

}  // namespace engine
