#include "engine/ImageCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace engine {

namespace {

// A progressive picture may carry any number of scans, each a pass over the whole image; real
// ones have about ten.
constexpr int kMaxJpegScans = 100;
// What the JPEG decoder may allocate for one picture: a progressive 4096 x 4096 one needs ~100 MB.
constexpr long kMaxJpegMemory = 192L * 1024 * 1024;

bool isPng(std::span<const uint8_t> b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

bool isJpeg(std::span<const uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool sideFits(unsigned long w, unsigned long h) {
    return w > 0 && h > 0 && w <= unsigned(ImageCodec::kMaxSide) && h <= unsigned(ImageCodec::kMaxSide);
}

Result<Texture> decodePng(std::span<const uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail(std::string("image: ") + image.message);
    // The size is read from the header; refuse before any pixel is allocated.
    if (!sideFits(image.width, image.height)) {
        png_image_free(&image);
        return fail("image: size out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    Texture t;
    t.width = int(image.width);
    t.height = int(image.height);
    t.rgba.resize(PNG_IMAGE_SIZE(image));
    // finish_read frees the decoder whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, t.rgba.data(), 0, nullptr))
        return fail(std::string("image: ") + image.message);
    return t;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// decodeJpeg. Only plain C objects live between the two, so nothing is skipped on the way.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    error->manager.format_message(info, error->message);
    std::longjmp(error->back, 1);
}

// Warnings (a damaged segment, data after the end) leave what could be decoded; nothing is printed.
void jpegQuiet(j_common_ptr, int) {}

void jpegLimitScans(j_common_ptr info) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > kMaxJpegScans) {
        std::snprintf(reinterpret_cast<JpegError*>(info->err)->message, JMSG_LENGTH_MAX, "too many scans");
        std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
    }
}

// Decodes into `out`; false with `message` filled when the picture is refused. The jump lands
// here, so this frame holds plain C objects only.
bool runJpeg(std::span<const uint8_t> bytes, Texture* out, char* message) {
    jpeg_decompress_struct decoder{};
    JpegError error{};
    jpeg_progress_mgr progress{};
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegQuiet;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&decoder);
        std::memcpy(message, error.message, JMSG_LENGTH_MAX);
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = kMaxJpegMemory;
    progress.progress_monitor = jpegLimitScans;
    decoder.progress = &progress;
    jpeg_mem_src(&decoder, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    // The size is read from the header; refuse before any pixel is allocated.
    if (!sideFits(decoder.image_width, decoder.image_height)) {
        jpeg_destroy_decompress(&decoder);
        std::snprintf(message, JMSG_LENGTH_MAX, "size out of range");
        return false;
    }
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    const std::size_t w = decoder.output_width;
    const std::size_t h = decoder.output_height;
    if (decoder.output_components != 4 || !sideFits(w, h)) {
        jpeg_destroy_decompress(&decoder);
        std::snprintf(message, JMSG_LENGTH_MAX, "unexpected output layout");
        return false;
    }
    out->width = int(w);
    out->height = int(h);
    out->rgba.resize(w * h * 4);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = out->rgba.data() + std::size_t(decoder.output_scanline) * w * 4;
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1)
            break;  // cannot happen with a memory source; never loop on it
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

Result<Texture> decodeJpeg(std::span<const uint8_t> bytes) {
    Texture t;
    char message[JMSG_LENGTH_MAX] = {};
    if (!runJpeg(bytes, &t, message))
        return fail(std::string("image: ") + message);
    return t;
}

}  // namespace

Result<Texture> ImageCodec::decode(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return fail("image: no data");
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return fail("image: too large");
    if (isPng(bytes))
        return decodePng(bytes);
    if (isJpeg(bytes))
        return decodeJpeg(bytes);
    return fail("image: neither PNG nor JPEG");
}

Result<std::vector<uint8_t>> ImageCodec::encodePng(const Texture& texture) {
    if (texture.empty() || texture.width > kMaxSide || texture.height > kMaxSide)
        return fail("png: size out of range");
    if (texture.rgba.size() != std::size_t(texture.width) * std::size_t(texture.height) * 4)
        return fail("png: pixel buffer does not match the size");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(texture.width);
    image.height = png_uint_32(texture.height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.rgba.data(), 0, nullptr))
        return fail(std::string("png: ") + image.message);
    out.resize(size);
    return out;
}

}  // namespace engine
