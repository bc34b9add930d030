#pragma once

#include <string_view>

#include "engine/Math.h"

namespace engine {
struct Sprite;
}

namespace lobby {

// The play buttons' looks by button name. The pictures are asset data (the common bundle's set
// "playNowButtons", by sprite index); without them each sprite index has its own colour.
class LobbySprites {
  public:
    // The sprite index of a button name; 0 for a name not in the table.
    static int spriteIndex(std::string_view buttonName);
    static engine::Color colorAt(int index);
    // The button's picture, none before the common bundle is loaded. Two names share a sprite
    // index (NO LIMIT and HIGH STAKES, PRIVATE TABLE and BET RUMMY), yet each picture carries its
    // button's text, so a name with a picture of its own gets that one.
    static const engine::Sprite* getSprite(std::string_view buttonName);
};

}  // namespace lobby
