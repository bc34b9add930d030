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

// Reads frames one after another from a byte stream. Small frames are cut from one buffered
// receive (a segment full of frames costs one receive, not five per frame); a body longer than
// the buffer is received straight into its own storage. A length it is told is only believed up
// to `limit`, and nothing is sized by a length before the bytes arrive.
class FrameReader {
  public:
    // Bytes asked for in one buffered receive.
    static constexpr std::size_t BUFFER_SIZE = 16 * 1024;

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
    // One receive into the free end of the buffer; false at the end of the stream.
    bool fill();
    std::size_t buffered() const { return end_ - begin_; }

    ByteSource& source_;
    std::size_t limit_;
    // Bytes received and not yet taken: buffer_[begin_, end_).
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace CommonLibrary
