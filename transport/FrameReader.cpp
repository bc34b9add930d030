/*
 * Cuts a byte stream into frames, reading in wire order a flag byte, a 4-byte class id, an 8-byte
 * receiver id, one or two length fields and the body. readFixed and readLength take the header
 * from the shared buffer, and readBytes gathers the body, bypassing that buffer when much is
 * missing. The position between begin_ and end_ carries over from one frame to the next, so bytes
 * received beyond a frame are kept for the following call. A stream that ends inside a frame gives
 * no frame, just like one that ends between two.
 */
#include "transport/FrameReader.h"

#include <algorithm>
#include <string>

#include "transport/SocketUtil.h"

namespace CommonLibrary {

namespace {
// Bytes asked for in one receive while a long body is gathered; it grows only as data arrives.
constexpr std::size_t kReceiveChunk = 64 * 1024;
// How far ahead of its compressed size the first inflate buffer is sized; it grows from there.
constexpr std::size_t kFirstInflateRatio = 16;
}  // namespace

FrameReader::FrameReader(ByteSource& source, std::size_t limit)
    : source_(source), limit_(limit), buffer_(BUFFER_SIZE) {}

bool FrameReader::fill() {
    // An empty buffer starts again at 0 at no cost; otherwise the unread bytes are moved to the
    // front only when the free end is used up. Callers come here with fewer unread bytes than the
    // buffer holds, so there is room and 0 received bytes really mean the end.
    if (begin_ == end_) {
        begin_ = end_ = 0;
    } else if (end_ == buffer_.size()) {
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
        end_ -= begin_;
        begin_ = 0;
    }
    const std::size_t room = buffer_.size() - end_;
    // Clamped so that a source reporting more than it was asked for cannot push end_ past the
    // buffer.
    const std::size_t got = std::min(source_.receive(buffer_.data() + end_, room), room);
    end_ += got;
    return got > 0;
}

bool FrameReader::readBytes(std::size_t n, std::vector<std::uint8_t>& out) {
    std::size_t missing = n;
    while (missing > 0) {
        if (buffered() > 0) {
            // For a body of 100000 bytes with 4000 buffered, these 4000 go first, the next receive
            // asks for 65536 straight into the output, and once fewer than 16384 are missing the
            // rest comes through the buffer.
            const std::size_t take = std::min(missing, buffered());
            const auto from = buffer_.begin() + static_cast<std::ptrdiff_t>(begin_);
            out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(take));
            begin_ += take;
            missing -= take;
        } else if (missing >= buffer_.size()) {
            // A long body skips the buffer; its storage grows by what each receive brings.
            const std::size_t ask = std::min(missing, kReceiveChunk);
            const std::size_t at = out.size();
            out.resize(at + ask);
            const std::size_t got = std::min(source_.receive(out.data() + at, ask), ask);
            // Cut back to what arrived before the end is tested, so no unfilled bytes stay in the
            // output.
            out.resize(at + got);
            if (got == 0)
                return false;
            missing -= got;
        } else if (!fill()) {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
bool FrameReader::readFixed(std::array<std::uint8_t, N>& out) {
    // N is at most 8 here, far below the buffer size, so the field fits in one piece once fill has
    // moved the bytes.
    while (buffered() < N)
        if (!fill())
            return false;
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), N, out.begin());
    begin_ += N;
    return true;
}

bool FrameReader::readLength(bool wide, const char* what, std::size_t& out) {
    std::int64_t value = 0;
    if (wide) {
        std::array<std::uint8_t, FrameFormat::INTEGER_SIZE> b;
        if (!readFixed(b))
            return false;
        value = SocketUtil::byteArrayToInt(b);
    } else {
        std::array<std::uint8_t, FrameFormat::SHORT_SIZE> b;
        if (!readFixed(b))
            return false;
        value = SocketUtil::byteArrayToShort(b);
    }
    // Checked on the signed value: cast to an unsigned type first, a negative length would look
    // like a huge one.
    if (value < 0)
        throw FrameDecodeError(std::string("negative ") + what);
    if (static_cast<std::uint64_t>(value) > limit_)
        throw FrameDecodeError(std::string(what) + " exceeds the frame limit");
    out = static_cast<std::size_t>(value);
    return true;
}

std::optional<Frame> FrameReader::readFrame() {
    std::array<std::uint8_t, FrameFormat::FLAG_SIZE> flag;
    std::array<std::uint8_t, FrameFormat::INTEGER_SIZE> classID;
    std::array<std::uint8_t, FrameFormat::LONG_SIZE> receiverID;
    if (!readFixed(flag) || !readFixed(classID) || !readFixed(receiverID))
        return std::nullopt;
    const bool wide = (flag[0] & FrameFormat::WIDE_FLAG) != 0;
    const bool compressed = (flag[0] & FrameFormat::COMPRESSED_FLAG) != 0;

    std::size_t length = 0;
    if (!readLength(wide, "length", length))
        return std::nullopt;
    std::vector<std::uint8_t> payload;
    if (compressed) {
        std::size_t compressedLength = 0;
        if (!readLength(wide, "compressed length", compressedLength))
            return std::nullopt;
        std::vector<std::uint8_t> body;
        if (!readBytes(compressedLength, body))
            return std::nullopt;
        // The stated length only sizes the first buffer, and only as far as the body is likely to inflate.
        const std::size_t hint = std::min(length, compressedLength * kFirstInflateRatio + 1024);
        payload = SocketUtil::decompressBytes(body, limit_, hint);
    } else if (!readBytes(length, payload)) {
        return std::nullopt;
    }
    return Frame(SocketUtil::byteArrayToInt(classID), SocketUtil::byteArrayToLong(receiverID),
                 std::move(payload));
}

}  // namespace CommonLibrary
