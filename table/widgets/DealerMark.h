#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace table {

// The dealer's button beside a seat, the same at every table: the drawn disc with its D, or,
// without the common bundle's picture, a light square carrying the letter.
class DealerMark {
  public:
    static engine::Image& create(engine::Node& parent, std::string name, engine::Vec2 at, float size);
};

}  // namespace table
