#pragma once

#include <cstddef>

namespace CommonLibrary {

// Sizes and thresholds of the frame layout, and the reader's default bound.
struct FrameFormat {
    FrameFormat() = delete;

    static constexpr std::size_t FLAG_SIZE = 1;
    static constexpr std::size_t SHORT_SIZE = 2;
    static constexpr std::size_t INTEGER_SIZE = 4;
    static constexpr std::size_t LONG_SIZE = 8;
    // Flag bits: 4-byte length fields, compressed body.
    static constexpr unsigned WIDE_FLAG = 0x80;
    static constexpr unsigned COMPRESSED_FLAG = 0x40;
    // Payloads longer than this travel compressed.
    static constexpr std::size_t COMPRESS_THRESHOLD = 100;
    // From this payload length on the length fields are 4 bytes wide.
    static constexpr std::size_t WIDE_LENGTH_FROM = 32768;
    // Default bound on a frame's declared, compressed and inflated length. The largest real
    // message (a lobby of 300 stake templates) is about 77 KB; a frame past this is damaged,
    // and a small frame that inflates past it is refused before the heap grows further.
    static constexpr std::size_t MAX_FRAME_BYTES = 1024u * 1024u;
};

}  // namespace CommonLibrary
