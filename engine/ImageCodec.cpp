#include "engine/ImageCodec.h"

#include <cstring>
#include <limits>
#include <string>

// The stb implementations are compiled here, from the system headers, with our own limits.
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

// stb grows its buffer to each chunk's declared length before reading it; a chunk must fit
// in the bytes we actually have.
bool pngChunksFit(std::span<const uint8_t> b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0)
        return true;  // not a PNG
    std::size_t at = 8;
    while (b.size() - at >= 8) {
        const uint64_t len =
            uint64_t(b[at]) << 24 | uint64_t(b[at + 1]) << 16 | uint64_t(b[at + 2]) << 8 | b[at + 3];
        if (b.size() - at < 12 || len > b.size() - at - 12)
            return false;
        if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + std::size_t(len);
    }
    return true;  // a truncated tail is stb's to refuse
}

}  // namespace

Result<Texture> ImageCodec::decode(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return fail("image: no data");
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return fail("image: too large");
    if (!pngChunksFit(bytes))
        return fail("image: png chunk runs past the end of the data");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels))
        return fail(std::string("image: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail("image: size out of range");
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels)
        return fail(std::string("image: ") + stbi_failure_reason());
    Texture t;
    t.width = w;
    t.height = h;
    t.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return t;
}

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

Result<std::vector<uint8_t>> ImageCodec::encodePng(const Texture& texture) {
    if (texture.empty() || texture.width > kMaxSide || texture.height > kMaxSide)
        return fail("png: size out of range");
    if (texture.rgba.size() != std::size_t(texture.width) * std::size_t(texture.height) * 4)
        return fail("png: pixel buffer does not match the size");
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(appendBytes, &out, texture.width, texture.height, 4, texture.rgba.data(),
                                texture.width * 4))
        return fail("png: encode failed");
    return out;
}

}  // namespace engine
