#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A simple shape client code paints with: a filled rectangle or a line of text, in the local
// rectangle of the node it paints.
struct PaintPiece {
    enum class Kind : uint8_t { Fill, Text };
    enum class Align : uint8_t { Start, Centre, End };  // left/top, centre/middle, right/bottom
    Kind kind = Kind::Fill;
    Vec2 min, max;
    Color color;
    std::string text;
    float fontSize = 0;
    bool bold = false;
    Align hAlign = Align::Centre, vAlign = Align::Centre;
};

// Painters for images whose sprite has no pixels, chosen by the sprite's name: the way client
// code gives a window backend something to draw without knowing the backend. The backend asks
// paints() while it walks the scene and paint() when it draws (it may cache what a name and a
// size give). Main thread only.
class NodePainters {
  public:
    struct Painter {
        // Whether the painter has a picture for that sprite name.
        std::function<bool(std::string_view spriteName)> paints;
        // Appends the pieces for the local rectangle [min, max] (y up).
        std::function<void(std::string_view spriteName, Vec2 min, Vec2 max, std::vector<PaintPiece>& out)>
            paint;
    };

    // Replaces a painter of the same key.
    static void add(const std::string& key, Painter painter);
    static void remove(const std::string& key);
    static bool paints(std::string_view spriteName);
    // False when no painter has a picture for the name.
    static bool paint(std::string_view spriteName, Vec2 min, Vec2 max, std::vector<PaintPiece>& out);

  private:
    struct Entry {
        std::string key;
        Painter painter;
    };
    static std::vector<Entry>& painters();
};

}  // namespace engine
