#pragma once

// Reading a screenshot the way a player looks at it: a pixel's colour, and the runs of columns
// on a row that stand out from what is around them.
#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Texture.h"

namespace shotpixels {

using Rgb = std::array<int, 3>;

inline Rgb at(const engine::Texture& t, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
}

// Runs wider than minWidth of the columns on row y whose pixel passes the test.
inline std::vector<std::pair<int, int>> runs(const engine::Texture& t, int y,
                                             const std::function<bool(Rgb)>& on, int minWidth = 20) {
    std::vector<std::pair<int, int>> found;
    int start = -1;
    for (int x = 0; x <= t.width; ++x) {
        const bool hit = x < t.width && on(at(t, x, y));
        if (hit && start < 0)
            start = x;
        if (!hit && start >= 0) {
            if (x - start > minWidth)
                found.emplace_back(start, x);
            start = -1;
        }
    }
    return found;
}

}  // namespace shotpixels
