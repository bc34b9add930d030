/*
 * Shrinks a picture by mapping each output pixel back to a block of source pixels and averaging
 * the four channels separately in integer arithmetic.
 */
#include "engine/TextureFit.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Texture fitWithin(Texture texture, int maxSide) {
    const int longest = std::max(texture.width, texture.height);
    // The byte count must match the dimensions, since the loops below index rgba by width and
    // height alone; a mismatch returns the picture untouched.
    if (maxSide < 1 || texture.empty() || longest <= maxSide ||
        texture.rgba.size() != std::size_t(texture.width) * std::size_t(texture.height) * 4)
        return texture;
    // The product is 64-bit so it cannot overflow, and a thin side stays at least 1: 1000x2 with
    // maxSide 100 becomes 100x1.
    const auto scaled = [&](int side) { return std::max(1, int(int64_t(side) * maxSide / longest)); };
    Texture out;
    out.width = scaled(texture.width);
    out.height = scaled(texture.height);
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Adjacent blocks share a boundary, so no source row is skipped or counted twice: 5 rows
        // into 2 gives 0-1 and 2-4.
        const int y0 = int(int64_t(y) * texture.height / out.height);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * texture.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = int(int64_t(x) * texture.width / out.width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * texture.width / out.width));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] +=
                            texture
                                .rgba[(std::size_t(sy) * std::size_t(texture.width) + std::size_t(sx)) * 4 +
                                      std::size_t(c)];
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            for (int c = 0; c < 4; ++c)
                out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4 + std::size_t(c)] =
                    uint8_t(sum[c] / n);
        }
    }
    return out;
}

}  // namespace engine
