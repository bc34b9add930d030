/*
 * Builds the bytes of an outgoing frame and converts integers, text and zlib streams to and from
 * bytes. Encoding settles the width of the length fields, places the body behind the space kept
 * for the header, and fills in the header last, because compression can still change that width.
 * Inflating grows its buffer step by step up to a limit given by the caller. The functions share
 * no state; failures surface as exceptions, with FrameDecodeError kept for bad compressed input.
 */
#include "transport/SocketUtil.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "messages/Utf8.h"

namespace CommonLibrary {

namespace {

// Takes the lowest byte first and fills the array from its end. Negative values are sign-extended
// to 64 bits and cut to N bytes, so -2 with N = 2 gives FF FE.
template <std::size_t N, class T>
std::array<std::uint8_t, N> toBigEndian(T value) {
    std::array<std::uint8_t, N> out{};
    auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < N; ++i) {
        out[N - 1 - i] = static_cast<std::uint8_t>(bits & 0xFF);
        bits >>= 8;
    }
    return out;
}

// Shifts earlier bytes up as each new one arrives: FF FE becomes 65534, which the cast through the
// unsigned type of the same width turns into -2 for a 16-bit T.
template <class T, std::size_t N>
T fromBigEndian(std::span<const std::uint8_t, N> bytes) {
    std::uint64_t bits = 0;
    for (std::uint8_t b : bytes)
        bits = (bits << 8) | b;
    // Two's complement reinterpretation of the low N bytes.
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(bits));
}

template <std::size_t N>
void put(std::uint8_t* out, const std::array<std::uint8_t, N>& bytes) {
    std::memcpy(out, bytes.data(), N);
}

// Deflates `in` into `out` (which has room for deflateBound bytes); returns the stream's length.
std::size_t deflateInto(std::span<const std::uint8_t> in, std::uint8_t* out, std::size_t room) {
    // Zeroed allocator fields make zlib use its default allocation functions.
    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateInit failed");
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(room);
    // One call is enough because the caller supplies room for the worst case; with less room the
    // result would not be Z_STREAM_END.
    const int rc = deflate(&zs, Z_FINISH);
    const std::size_t produced = zs.total_out;
    // Runs before the result check so that the throw below cannot leak the zlib state.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    return produced;
}

// Worst-case stream length for the default window and memory level, which deflateInit uses.
std::size_t boundFor(std::size_t n) {
    // Half the unsigned range leaves headroom for the bound's small overhead, so both the input
    // length and the bound fit zlib's uInt counters.
    if (n > UINT_MAX / 2)
        throw std::length_error("payload too large to compress");
    return compressBound(static_cast<uLong>(n));
}

}  // namespace

std::vector<std::uint8_t> SocketUtil::compressBytes(std::span<const std::uint8_t> bytes) {
    const std::size_t bound = boundFor(bytes.size());
    std::vector<std::uint8_t> out(bound);
    out.resize(deflateInto(bytes, out.data(), bound));
    return out;
}

std::vector<std::uint8_t> SocketUtil::decompressBytes(std::span<const std::uint8_t> bytes, std::size_t limit,
                                                      std::size_t expectedSize) {
    if (bytes.size() > UINT_MAX)
        throw FrameDecodeError("compressed block too large");
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw std::runtime_error("inflateInit failed");
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());

    // One byte beyond the limit tells an over-long stream from one that fills it exactly.
    const std::size_t cap = limit == SIZE_MAX ? limit : limit + 1;
    // The size hint is capped at 1 MiB, so a huge claimed length cannot force a huge allocation up
    // front. A hint of 0 gives 1024 bytes, one of 5000 gives 5001.
    const std::size_t first = std::max<std::size_t>(1024, std::min<std::size_t>(expectedSize, 1u << 20) + 1);
    std::vector<std::uint8_t> out(std::min(cap, first));
    std::size_t produced = 0;
    int rc = Z_OK;
    while (true) {
        // A full buffer doubles until it reaches cap: with a limit of 3000 the sizes run 1024,
        // 2048, 3001.
        if (produced == out.size()) {
            if (out.size() >= cap)
                break;
            out.resize(std::min(cap, out.size() * 2));
        }
        const std::size_t room = std::min<std::size_t>(out.size() - produced, UINT_MAX);
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(room);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (rc == Z_STREAM_END)
            break;
        // Z_BUF_ERROR with output room left means the input ran out; without room it only means
        // the buffer must grow, so the loop goes on.
        if (rc == Z_BUF_ERROR && zs.avail_out != 0)
            break;  // input used up before the end
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
    }
    inflateEnd(&zs);
    // Checked before rc, because an over-long stream leaves the loop with rc still Z_OK and would
    // otherwise be reported as ending early.
    if (produced > limit)
        throw FrameDecodeError("inflated body exceeds the frame limit");
    if (rc != Z_STREAM_END) {
        throw FrameDecodeError(rc == Z_DATA_ERROR || rc == Z_NEED_DICT ? "compressed body is damaged"
                                                                       : "compressed body ends early");
    }
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> SocketUtil::encodeMessage(const Frame& frame) {
    const std::size_t n = frame.payload.size();
    // The length fields are signed, so the widest one holds at most INT32_MAX.
    if (n > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("payload too large for a frame");
    bool wide = n >= FrameFormat::WIDE_LENGTH_FROM;
    const bool compressed = n > FrameFormat::COMPRESS_THRESHOLD;
    const std::size_t fixed = FrameFormat::FLAG_SIZE + FrameFormat::INTEGER_SIZE + FrameFormat::LONG_SIZE;
    const auto width = [&] { return wide ? FrameFormat::INTEGER_SIZE : FrameFormat::SHORT_SIZE; };

    std::vector<std::uint8_t> out;
    // A compressed frame carries two length fields, the original and the compressed size; a plain
    // one carries only the first.
    std::size_t bodyAt = fixed + width() * (compressed ? 2 : 1);
    std::size_t bodySize = n;
    if (compressed) {
        // Room for the widest header, so a narrow header can widen without reallocating.
        const std::size_t bound = boundFor(n);
        out.resize(fixed + 2 * FrameFormat::INTEGER_SIZE + bound);
        bodySize = deflateInto(frame.payload, out.data() + bodyAt, bound);
        if (!wide && bodySize > static_cast<std::size_t>(INT16_MAX)) {
            // A short payload that does not shrink cannot state its compressed length in two bytes:
            // this frame uses the 4-byte fields instead.
            wide = true;
            const std::size_t newAt = fixed + 2 * FrameFormat::INTEGER_SIZE;
            // The body moves up by only the few bytes the wider fields add, so source and target
            // overlap and memcpy would not do. It must happen before the lengths are written.
            std::memmove(out.data() + newAt, out.data() + bodyAt, bodySize);
            bodyAt = newAt;
        }
        // Cuts off the unused part of the worst-case allocation.
        out.resize(bodyAt + bodySize);
    } else {
        out.resize(bodyAt + n);
        // An empty payload may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (n)
            std::memcpy(out.data() + bodyAt, frame.payload.data(), n);
    }

    // Written only now because wide may have changed during compression.
    out[0] = static_cast<std::uint8_t>((compressed ? FrameFormat::COMPRESSED_FLAG : 0) |
                                       (wide ? FrameFormat::WIDE_FLAG : 0));
    put(out.data() + 1, intToByteArray(frame.classID));
    put(out.data() + 5, longToByteArray(frame.receiverID));
    std::uint8_t* p = out.data() + fixed;
    // Advances p past each field, so a second call writes directly behind the first and the last
    // field ends at bodyAt.
    const auto putLength = [&](std::size_t value) {
        if (wide) {
            put(p, intToByteArray(static_cast<std::int32_t>(value)));
            p += FrameFormat::INTEGER_SIZE;
        } else {
            put(p, shortToByteArray(static_cast<std::int16_t>(value)));
            p += FrameFormat::SHORT_SIZE;
        }
    };
    putLength(n);
    if (compressed)
        putLength(bodySize);
    return out;
}

std::array<std::uint8_t, 2> SocketUtil::shortToByteArray(std::int16_t value) {
    return toBigEndian<2>(value);
}
std::array<std::uint8_t, 4> SocketUtil::intToByteArray(std::int32_t value) {
    return toBigEndian<4>(value);
}
std::array<std::uint8_t, 8> SocketUtil::longToByteArray(std::int64_t value) {
    return toBigEndian<8>(value);
}

// The fixed span extents in these readers make the caller supply exactly as many bytes as the
// integer has.
std::int16_t SocketUtil::byteArrayToShort(std::span<const std::uint8_t, 2> bytes) {
    return fromBigEndian<std::int16_t>(bytes);
}
std::int32_t SocketUtil::byteArrayToInt(std::span<const std::uint8_t, 4> bytes) {
    return fromBigEndian<std::int32_t>(bytes);
}
std::int64_t SocketUtil::byteArrayToLong(std::span<const std::uint8_t, 8> bytes) {
    return fromBigEndian<std::int64_t>(bytes);
}

// Copies the sanitized text, not the input, so the byte count can differ from text.size().
std::vector<std::uint8_t> SocketUtil::stringToByteArray(std::string_view text) {
    const std::string valid = Utf8::sanitize(text);
    return {valid.begin(), valid.end()};
}

std::string SocketUtil::byteArrayToString(std::span<const std::uint8_t> bytes) {
    return Utf8::decode(bytes);
}

}  // namespace CommonLibrary
