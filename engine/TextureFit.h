#pragma once

#include "engine/Texture.h"

namespace engine {

// The picture shrunk, keeping its shape, so neither side exceeds `maxSide` (each new pixel the
// average of the ones it covers); one that fits, or a `maxSide` below 1, comes back as it is.
// A picture is kept in memory at the size it is drawn, not at the size it was sent.
Texture fitWithin(Texture texture, int maxSide);

}  // namespace engine
