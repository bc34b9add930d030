#pragma once

#include <string_view>

#include "engine/Math.h"

namespace lobby {

// The play buttons' looks by button name. The pictures are asset data; the built-in look gives
// each sprite index its own colour.
class LobbySprites {
  public:
    // The sprite index of a button name; 0 for a name not in the table.
    static int spriteIndex(std::string_view buttonName);
    static engine::Color colorAt(int index);
};

}  // namespace lobby
