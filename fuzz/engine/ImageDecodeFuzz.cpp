#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ImageCodec.h"

// Any bytes decode to a texture or an error; a texture always re-encodes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto t = engine::ImageCodec::decode(std::span<const uint8_t>(data, size));
    if (t.ok()) {
        if (t->rgba.size() != std::size_t(t->width) * std::size_t(t->height) * 4)
            __builtin_trap();
        if (t->width <= 64 && t->height <= 64 && !engine::ImageCodec::encodePng(*t).ok())
            __builtin_trap();
    }
    return 0;
}
