#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "messages/Frame.h"
#include "transport/FrameFormat.h"

namespace CommonLibrary {

// Where a reader gets its bytes: the socket, or a script of segments in tests.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Receives between 1 and `size` bytes into `buffer`; 0 means the stream has ended.
    virtual std::size_t receive(std::uint8_t* buffer, std::size_t size) = 0;
};

// Reads frames one after another from a byte stream. It never asks the source for bytes past
// the end of the current frame, and a length it is told is only believed up to `limit`.
class FrameReader {
  public:
    explicit FrameReader(ByteSource& source, std::size_t limit = FrameFormat::MAX_FRAME_BYTES);

    // The next frame, or nothing once the stream has ended. A frame that cannot be decoded
    // throws FrameDecodeError; errors of the source pass through.
    std::optional<Frame> readFrame();

  private:
    // Exactly n bytes appended to `out`; false when the stream ended first.
    bool readBytes(std::size_t n, std::vector<std::uint8_t>& out);
    template <std::size_t N>
    bool readFixed(std::array<std::uint8_t, N>& out);
    bool readLength(bool wide, const char* what, std::size_t& out);

    ByteSource& source_;
    std::size_t limit_;
    // Receive buffer of the body, sized by what frames needed so far (at most one chunk).
    std::vector<std::uint8_t> chunk_;
};

}  // namespace CommonLibrary
