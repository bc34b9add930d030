#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Result.h"
#include "engine/Texture.h"

namespace engine {

// PNG and JPEG decode, PNG encode. Bad or oversized input is an error value.
class ImageCodec {
  public:
    // Images larger than this on either side are refused before any pixel is allocated.
    static constexpr int kMaxSide = 4096;

    static Result<Texture> decode(std::span<const uint8_t> bytes);
    static Result<std::vector<uint8_t>> encodePng(const Texture& texture);
};

}  // namespace engine
