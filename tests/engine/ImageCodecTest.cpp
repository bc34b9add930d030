/*
 * Checks that the codec turns PNG bytes into raw RGBA and back without changing a value, and that
 * bad input comes back as an error result. One small PNG serves both sides: decoded whole it must
 * give known pixels, while cut or altered copies of it must be refused. The round trip covers
 * encoding, with the decoder as its judge.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ImageCodec.h"

using namespace engine;

namespace {

// 3 x 2 RGBA PNG written by an independent encoder: red, half-green, clear blue / dark, white, black.
const std::vector<uint8_t> kTinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00,
    0x00, 0x00, 0x1a, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b,
    0x40, 0x14, 0x03, 0x97, 0x88, 0xdc, 0x7f, 0x10, 0x60, 0x00, 0xf2, 0x00, 0x81, 0x24, 0x0a, 0xb3, 0x7e,
    0x40, 0xd8, 0x61, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

TEST(ImageCodec, DecodesPngFixtureToRgba) {
    auto t = ImageCodec::decode(kTinyPng);
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    // The third pixel keeps blue 255 under alpha 0, so colours must come back straight, not
    // multiplied by their alpha.
    const std::vector<uint8_t> expected = {255, 0,  0,  255, 0,   255, 0,   128, 0, 0, 255, 0,
                                           10,  20, 30, 255, 255, 255, 255, 255, 0, 0, 0,   255};
    EXPECT_EQ(t->rgba, expected);
}

TEST(ImageCodec, EncodeDecodeRoundTrip) {
    Texture src;
    src.width = 17;  // odd sizes catch row-stride mistakes
    src.height = 5;
    for (int i = 0; i < src.width * src.height; ++i) {
        src.rgba.push_back(uint8_t(i * 7));
        src.rgba.push_back(uint8_t(255 - i));
        src.rgba.push_back(uint8_t(i * 13));
        src.rgba.push_back(uint8_t(i % 2 ? 255 : 40));
    }
    auto png = ImageCodec::encodePng(src);
    ASSERT_TRUE(png.ok()) << png.error();
    auto back = ImageCodec::decode(*png);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->width, src.width);
    EXPECT_EQ(back->height, src.height);
    EXPECT_EQ(back->rgba, src.rgba);
}

TEST(ImageCodec, BadInputIsAnErrorValue) {
    // The cut falls inside the compressed data, after a complete and valid header.
    std::vector<uint8_t> truncated(kTinyPng.begin(), kTinyPng.begin() + 50);
    std::vector<uint8_t> headerOnly(kTinyPng.begin(), kTinyPng.begin() + 8);
    std::vector<uint8_t> hugeHeader = kTinyPng;
    hugeHeader[16] = 0x7f;  // width 2^31 - ish; refused before allocating
    // A chunk declaring more bytes than there are (stb would reserve them before reading).
    std::vector<uint8_t> longChunk = kTinyPng;
    // The 8-byte signature and 25-byte header chunk fill bytes 0 to 32, so byte 33 is the top byte
    // of the next chunk's length. 0x44 there claims over a billion bytes.
    longChunk[33] = 0x44;
    // The same false length, with the data ending two bytes into that chunk.
    std::vector<uint8_t> cutHeader(kTinyPng.begin(), kTinyPng.begin() + 43);
    cutHeader[33] = 0x44;
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    const std::vector<uint8_t> cases[] = {{}, truncated, headerOnly, hugeHeader, longChunk, cutHeader, text};
    for (const auto& bytes : cases) {
        auto t = ImageCodec::decode(bytes);
        EXPECT_FALSE(t.ok()) << "size " << bytes.size();
        EXPECT_FALSE(t.error().empty());
    }
}

TEST(ImageCodec, EncodeRefusesMismatchedBuffer) {
    Texture t;
    t.width = 4;
    t.height = 4;
    // 4 x 4 RGBA needs 64 bytes, so 10 cannot describe the picture.
    t.rgba.resize(10);
    EXPECT_FALSE(ImageCodec::encodePng(t).ok());
    EXPECT_FALSE(ImageCodec::encodePng(Texture{}).ok());
}
