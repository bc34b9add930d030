/*
 * Pins down the wire format of encoded frames and the byte, compression and text helpers beneath
 * it. Frame tests encode a payload and take the result apart at fixed offsets: flag, class ID,
 * receiver ID, one or two length fields, then the body. The helper tests run conversions both ways
 * and feed in malformed zlib and UTF-8 input. Bad zlib data must throw FrameDecodeError, while bad
 * UTF-8 is replaced and never rejected.
 */
#include "transport/SocketUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "transport/FrameReader.h"

namespace CommonLibrary {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Repeats the unit and stops at exactly n bytes, so the text may break off mid-object; a size of 0
// gives an empty payload.
Bytes textOf(std::size_t n) {
    // JSON-like text that compresses well, as real payloads do.
    Bytes out;
    const std::string unit = "{\"classID\":2097153,\"name\":\"player\",\"chips\":125000},";
    while (out.size() < n)
        out.push_back(static_cast<std::uint8_t>(unit[out.size() % unit.size()]));
    return out;
}

// The fixed seed yields the same bytes on every run, so the compressed sizes that the layout cases
// rely on do not vary.
Bytes noiseOf(std::size_t n) {
    std::mt19937 rng(7);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
    return out;
}

// The range must lie inside the vector, as nothing here checks it; callers assert the frame size
// first where it matters.
Bytes slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + count));
}

TEST(SocketUtil, SmallFrameIsByteExact) {
    Bytes payload(20, 'x');
    const Bytes frame = SocketUtil::encodeMessage(Frame(0x200001, 5, "AccountDetail", payload));
    // Flag, 4-byte class ID, 8-byte receiver ID and the 2-byte length 0x0014, which is 20. With
    // the payload that makes 35 bytes, so the message name is not sent.
    const Bytes expected = {0x00, 0x00, 0x20, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x14};
    ASSERT_EQ(frame.size(), expected.size() + payload.size());
    EXPECT_EQ(slice(frame, 0, expected.size()), expected);
    EXPECT_EQ(slice(frame, expected.size(), payload.size()), payload);
}

TEST(SocketUtil, NegativeReceiverIsEightFFBytes) {
    const Bytes frame = SocketUtil::encodeMessage(Frame(0x100007, -1, "HeartBeatRequest", textOf(10)));
    // Offset 5 follows the flag and the class ID; -1 in two's complement sets all 64 bits.
    EXPECT_EQ(slice(frame, 5, 8), Bytes(8, 0xFF));
}

// Flag, field widths and body form chosen by the payload length.
struct LayoutCase {
    const char* name;
    std::size_t length;
    bool noise;  // incompressible payload
    std::uint8_t flag;
    // Bytes per length field, 2 or 4. In a compressed frame both fields share this width, even if
    // only one of them needs it.
    std::size_t lengthWidth;
};

class FrameLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FrameLayout, HeaderAndBodyFollowTheLayout) {
    const LayoutCase& c = GetParam();
    const Bytes payload = c.noise ? noiseOf(c.length) : textOf(c.length);
    const Bytes frame = SocketUtil::encodeMessage(Frame(0x300004, 77, "GetAllTemplateResponse", payload));

    ASSERT_GE(frame.size(), 13u);
    EXPECT_EQ(frame[0], c.flag);
    EXPECT_EQ(slice(frame, 1, 4), (Bytes{0x00, 0x30, 0x00, 0x04}));
    EXPECT_EQ(slice(frame, 5, 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 77}));

    // Reads a length of either width as a signed value and widens it, so both forms go through the
    // same comparisons.
    const auto readLength = [&](std::size_t at) -> std::int64_t {
        if (c.lengthWidth == 2)
            return SocketUtil::byteArrayToShort(std::span<const std::uint8_t, 2>(&frame[at], 2));
        return SocketUtil::byteArrayToInt(std::span<const std::uint8_t, 4>(&frame[at], 4));
    };
    EXPECT_EQ(readLength(13), static_cast<std::int64_t>(c.length));
    if (c.flag & 0x40) {
        // A compressed frame holds the original length and then the compressed one, so the body
        // starts at 13 + 2 * 2 = 17 or 13 + 2 * 4 = 21.
        const std::size_t bodyAt = 13 + 2 * c.lengthWidth;
        const std::int64_t compressed = readLength(13 + c.lengthWidth);
        ASSERT_EQ(static_cast<std::int64_t>(frame.size() - bodyAt), compressed);
        const Bytes body = slice(frame, bodyAt, static_cast<std::size_t>(compressed));
        EXPECT_EQ(body[0], 0x78) << "a zlib stream starts with its header";
        EXPECT_EQ(SocketUtil::decompressBytes(body), payload);
    } else {
        // A raw body follows its single length directly; with an empty payload the frame is just
        // 15 bytes.
        EXPECT_EQ(slice(frame, 13 + c.lengthWidth, c.length), payload);
        EXPECT_EQ(frame.size(), 13 + c.lengthWidth + c.length);
    }
}

// The cases sit on both sides of each switch: 100 bytes go raw and 101 compressed, while 32767 is
// the largest length a signed short holds and 32768 needs the wide form. noise20000 still has the
// compressed flag although noise does not shrink, so payload length decides, not the space gained.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FrameLayout,
    ::testing::Values(LayoutCase{"empty", 0, false, 0x00, 2}, LayoutCase{"raw100", 100, false, 0x00, 2},
                      LayoutCase{"zipped101", 101, false, 0x40, 2},
                      LayoutCase{"short32767", 32767, false, 0x40, 2},
                      LayoutCase{"wide32768", 32768, false, 0xC0, 4},
                      // Incompressible and just short of 32768: the compressed length needs the wide fields.
                      LayoutCase{"noise32767", 32767, true, 0xC0, 4},
                      LayoutCase{"noise20000", 20000, true, 0x40, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SocketUtil, BigEndianHelpers) {
    EXPECT_EQ(SocketUtil::shortToByteArray(0x1234), (std::array<std::uint8_t, 2>{0x12, 0x34}));
    EXPECT_EQ(SocketUtil::shortToByteArray(-2), (std::array<std::uint8_t, 2>{0xFF, 0xFE}));
    EXPECT_EQ(SocketUtil::intToByteArray(0x200001), (std::array<std::uint8_t, 4>{0x00, 0x20, 0x00, 0x01}));
    EXPECT_EQ(SocketUtil::intToByteArray(INT32_MIN), (std::array<std::uint8_t, 4>{0x80, 0, 0, 0}));
    EXPECT_EQ(SocketUtil::longToByteArray(0x0102030405060708),
              (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The extremes and -1 would expose a lost sign bit or a wrong shift in either direction.
    for (std::int64_t v : {INT64_MIN, std::int64_t{-1}, std::int64_t{0}, std::int64_t{5}, INT64_MAX}) {
        EXPECT_EQ(SocketUtil::byteArrayToLong(SocketUtil::longToByteArray(v)), v);
    }
    for (std::int32_t v : {INT32_MIN, -1, 0, 0x7FFF, INT32_MAX}) {
        EXPECT_EQ(SocketUtil::byteArrayToInt(SocketUtil::intToByteArray(v)), v);
    }
    // The top bit is the sign, so 0x8000 reads as -32768 and not 32768. This is why lengths from
    // 32768 up need the 4-byte fields.
    const std::array<std::uint8_t, 2> above = {0x80, 0x00};
    EXPECT_EQ(SocketUtil::byteArrayToShort(above), -32768);
}

TEST(SocketUtil, CompressIsOneLevelNineZlibStream) {
    const Bytes payload = textOf(5000);
    const Bytes z = SocketUtil::compressBytes(payload);
    // Two header bytes and a 4-byte checksum are the least a zlib stream can have around its data.
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ(z[0], 0x78);
    EXPECT_EQ(z[1], 0xDA) << "header of the best-compression level";
    // The zlib format requires the two header bytes, read as one number, to be a multiple of 31;
    // here 0x78DA is 30938, or 31 * 998.
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);
    EXPECT_EQ(SocketUtil::decompressBytes(z), payload);
    // Empty input still round-trips, because it compresses to a real stream with no content.
    EXPECT_EQ(SocketUtil::decompressBytes(SocketUtil::compressBytes({})), Bytes{});
}

TEST(SocketUtil, DecompressRejectsBadStreams) {
    const Bytes good = SocketUtil::compressBytes(textOf(4000));
    Bytes damaged = good;
    damaged[good.size() / 2] ^= 0x55;
    damaged[good.size() - 1] ^= 0x01;  // the Adler-32 no longer matches either way
    struct Case {
        const char* name;
        Bytes input;
        std::size_t limit;
    };
    // The truncated case loses three of the four checksum bytes, so a stream whose data is
    // complete but whose end is missing must fail too. The last case is a valid stream of 4000
    // bytes that exceeds its limit by one.
    const Case cases[] = {
        {"empty", {}, 1 << 20},
        {"truncated", slice(good, 0, good.size() - 3), 1 << 20},
        {"header only", slice(good, 0, 2), 1 << 20},
        {"damaged", damaged, 1 << 20},
        {"not zlib", textOf(50), 1 << 20},
        {"over the limit", good, 3999},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(SocketUtil::decompressBytes(c.input, c.limit), FrameDecodeError) << c.name;
    }
    EXPECT_EQ(SocketUtil::decompressBytes(good, 4000).size(), 4000u) << "exactly the limit is fine";
}

TEST(SocketUtil, StringBytesAreUtf8) {
    struct Case {
        Bytes bytes;
        std::string text;
    };
    // A cut but valid prefix becomes one replacement, while bytes that cannot begin or continue a
    // legal sequence get one each: two for the overlong form, three for the surrogate. The literal
    // before "b" is split because a hex escape would otherwise take in the b as another digit.
    const Case cases[] = {
        {{'a', 'b'}, "ab"},
        {{0xE2, 0x82, 0xB9}, "\xE2\x82\xB9"},  // rupee sign kept
        {{'a', 0xFF, 'b'},
         "a\xEF\xBF\xBD"
         "b"},                                                         // stray byte
        {{0xE2, 0x82}, "\xEF\xBF\xBD"},                                // cut sequence: one replacement
        {{0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong form
        {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {{0xF0, 0x9F, 0x83, 0x8F}, "\xF0\x9F\x83\x8F"},                // playing-card joker
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocketUtil::byteArrayToString(c.bytes), c.text);
    }
    EXPECT_EQ(SocketUtil::stringToByteArray("\xE2\x82\xB9"
                                            "5"),
              (Bytes{0xE2, 0x82, 0xB9, '5'}));
    // Encoding repairs text as well, so a stray byte in a string leaves as a valid three-byte
    // replacement.
    EXPECT_EQ(SocketUtil::stringToByteArray("x\xFF"), (Bytes{'x', 0xEF, 0xBF, 0xBD}));
}

}  // namespace
}  // namespace CommonLibrary
