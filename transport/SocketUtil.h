#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "messages/Frame.h"
#include "transport/FrameFormat.h"

namespace CommonLibrary {

// A frame that cannot be decoded: the reader stops instead of waiting for more input.
class FrameDecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The byte layout of a frame: big-endian header, body compressed with zlib when it is long.
class SocketUtil {
  public:
    SocketUtil() = delete;

    // The complete frame, header and body.
    static std::vector<std::uint8_t> encodeMessage(const Frame& frame);

    // One zlib stream (header, deflate level 9, Adler-32 trailer) of the whole input.
    static std::vector<std::uint8_t> compressBytes(std::span<const std::uint8_t> bytes);
    // Inflates one complete zlib stream. Output beyond `limit` bytes, a damaged stream or one that
    // ends early is a FrameDecodeError. `expectedSize` only sizes the first buffer.
    static std::vector<std::uint8_t> decompressBytes(std::span<const std::uint8_t> bytes,
                                                     std::size_t limit = FrameFormat::MAX_FRAME_BYTES,
                                                     std::size_t expectedSize = 0);

    static std::array<std::uint8_t, 2> shortToByteArray(std::int16_t value);
    static std::array<std::uint8_t, 4> intToByteArray(std::int32_t value);
    static std::array<std::uint8_t, 8> longToByteArray(std::int64_t value);
    static std::int16_t byteArrayToShort(std::span<const std::uint8_t, 2> bytes);
    static std::int32_t byteArrayToInt(std::span<const std::uint8_t, 4> bytes);
    static std::int64_t byteArrayToLong(std::span<const std::uint8_t, 8> bytes);

    static std::vector<std::uint8_t> stringToByteArray(std::string_view text);
    // Ill-formed UTF-8 turns into U+FFFD.
    static std::string byteArrayToString(std::span<const std::uint8_t> bytes);
};

}  // namespace CommonLibrary
