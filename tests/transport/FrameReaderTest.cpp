/*
 * Checks that a reader cuts a byte stream back into the frames that went into it, however the
 * stream is split, and that it tells a malformed frame from a stream that merely ends. Tests build
 * bytes with SocketUtil::encodeMessage or by hand, load them into SegmentSource and call
 * readFrame. A malformed frame must throw FrameDecodeError, while an end of stream, even inside a
 * frame, must give an empty optional. SegmentSource also records what the reader asks for, which
 * lets tests bound the cost of reading. The last test covers the age of a received frame.
 */
#include "transport/FrameReader.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "transport/SocketUtil.h"

namespace CommonLibrary {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A TCP stream as segments: one receive never crosses a segment boundary.
class SegmentSource : public ByteSource {
  public:
    explicit SegmentSource(std::deque<Bytes> segments) : segments_(std::move(segments)) {}

    // Hands out at most the rest of the front segment: a request for 100 bytes against a 30-byte
    // segment returns 30, and the caller must ask again. For a nonzero size, a result of zero
    // means the stream has ended.
    std::size_t receive(std::uint8_t* buffer, std::size_t size) override {
        ++receives;
        largestAsk = std::max(largestAsk, size);
        // Empty segments, which cut can produce, are dropped first; a zero-byte read from one of
        // them would look like the end of the stream.
        while (!segments_.empty() && segments_.front().empty())
            segments_.pop_front();
        if (segments_.empty())
            return 0;
        Bytes& front = segments_.front();
        const std::size_t n = std::min(size, front.size());
        std::copy(front.begin(), front.begin() + static_cast<long>(n), buffer);
        front.erase(front.begin(), front.begin() + static_cast<long>(n));
        consumed += n;
        return n;
    }

    std::size_t receives = 0;
    // The largest size requested, not the bytes delivered, so it exposes a read sized from a
    // length field even when the source has little to give.
    std::size_t largestAsk = 0;
    std::size_t consumed = 0;

  private:
    std::deque<Bytes> segments_;
};

// Repeatable lowercase text, so a test can rebuild the expected payload from the same size and
// seed. With seed 1, index 0 gives 'b', index 1 gives 'i' and index 13 gives 'p'; the i / 13 term
// keeps the pattern from repeating every 26 bytes.
Bytes payloadOf(std::size_t n, char seed) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>('a' + (seed + i * 7 + i / 13) % 26);
    return out;
}

Bytes concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The whole stream cut into pieces of the given sizes (the last piece takes the rest).
std::deque<Bytes> cut(const Bytes& stream, const std::vector<std::size_t>& sizes) {
    std::deque<Bytes> out;
    std::size_t at = 0;
    for (std::size_t s : sizes) {
        // Clamping to what remains keeps the position inside the stream; sizes listed past the end
        // become empty segments.
        const std::size_t n = std::min(s, stream.size() - at);
        out.emplace_back(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n));
        at += n;
    }
    if (at < stream.size())
        out.emplace_back(stream.begin() + static_cast<long>(at), stream.end());
    return out;
}

struct Sent {
    std::int32_t classID;
    std::int64_t receiverID;
    Bytes payload;
};

// The payloads cover three wire forms: 20 bytes travel raw, 5000 compressed with 2-byte lengths
// and 40000 compressed with 4-byte lengths. The receiver IDs cover a small value, a negative one
// and one too large for 32 bits.
std::vector<Sent> threeFrames() {
    return {{0x200001, 5, payloadOf(20, 1)},
            {0x300004, -1, payloadOf(5000, 2)},
            {0x20006B, 123456789012, payloadOf(40000, 3)}};
}

Bytes streamOf(const std::vector<Sent>& frames) {
    std::vector<Bytes> parts;
    for (const Sent& s : frames)
        parts.push_back(SocketUtil::encodeMessage(Frame(s.classID, s.receiverID, "", s.payload)));
    return concat(parts);
}

struct SegmentCase {
    const char* name;
    std::vector<std::size_t> sizes;  // empty: the whole stream in one segment
};

class FrameReaderSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(FrameReaderSegments, EveryFrameDecodesOnceWhateverTheSegments) {
    const std::vector<Sent> frames = threeFrames();
    const Bytes stream = streamOf(frames);
    std::vector<std::size_t> sizes = GetParam().sizes;
    // A lone size of 1 stands for one-byte segments throughout; cut by itself would make one such
    // segment and put all the rest in a second.
    if (sizes.size() == 1 && sizes[0] == 1)
        sizes.assign(stream.size(), 1);
    SegmentSource source(sizes.empty() ? std::deque<Bytes>{stream} : cut(stream, sizes));
    FrameReader reader(source);

    for (const Sent& s : frames) {
        const std::optional<Frame> f = reader.readFrame();
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->classID, s.classID);
        EXPECT_EQ(f->receiverID, s.receiverID);
        EXPECT_EQ(f->payload, s.payload);
        EXPECT_TRUE(f->messageName.empty());
    }
    // An end on a frame boundary is a normal finish, and the consumed count confirms that no byte
    // was left unread.
    EXPECT_FALSE(reader.readFrame().has_value()) << "the stream has ended";
    EXPECT_EQ(source.consumed, stream.size());
}

// The first frame is 13 header bytes, a 2-byte length and 20 payload bytes. headerSplit breaks it
// at offsets 3, 12, 14 and 15: inside the class ID, the receiver ID and the length, then right
// before the payload. acrossFrames starts with 30 bytes, so its second segment carries the last 5
// bytes of that frame together with the start of the next.
INSTANTIATE_TEST_SUITE_P(Streams, FrameReaderSegments,
                         ::testing::Values(SegmentCase{"joined", {}}, SegmentCase{"byteByByte", {1}},
                                           SegmentCase{"headerSplit", {3, 9, 2, 1, 50, 7000}},
                                           SegmentCase{"acrossFrames", {30, 5000, 17, 16, 1}},
                                           SegmentCase{"mtuSized", {1460, 1460, 1460, 1460, 1460}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameReader, FramesAreCutFromBufferedReceives) {
    // Many small frames in one segment cost one receive (and one more to see the end), not one
    // receive per header field; a long body is gathered in few receives.
    std::vector<Bytes> parts;
    // Payloads grow from 30 to 225 bytes, so the first 15 frames travel raw and the other 25
    // compressed, and buffered leftovers must carry over between both forms.
    for (int i = 0; i < 40; ++i)
        parts.push_back(SocketUtil::encodeMessage(Frame(i, i, "", payloadOf(30 + i * 5, char(i)))));
    SegmentSource small({concat(parts)});
    FrameReader reader(small);
    for (int i = 0; i < 40; ++i) {
        auto f = reader.readFrame();
        ASSERT_TRUE(f.has_value()) << i;
        EXPECT_EQ(f->classID, i);
        EXPECT_EQ(f->payload, payloadOf(30 + std::size_t(i) * 5, char(i))) << i;
    }
    EXPECT_FALSE(reader.readFrame().has_value());
    EXPECT_LE(small.receives, 2u);

    const Bytes wide = SocketUtil::encodeMessage(Frame(7, 7, "", Bytes(300 * 1024, 'x')));
    SegmentSource big({wide});
    FrameReader bigReader(big);
    ASSERT_TRUE(bigReader.readFrame().has_value());
    EXPECT_LE(big.receives, 3u) << "the body's few kilobytes compressed, in one or two receives";
}

TEST(FrameReader, UncompressedBodyKeepsItsBytes) {
    // Twelve bytes are few enough to travel raw. The payload must keep the stray 0xFF as received;
    // message(), which turns the bytes into text, replaces it with the UTF-8 form of U+FFFD.
    const Bytes body = {'{', '"', 'n', '"', ':', '"', 0xE0, 0xA4, 0xB9, 0xFF, '"', '}'};
    SegmentSource source({SocketUtil::encodeMessage(Frame(7, 8, "", body))});
    const std::optional<Frame> f = FrameReader(source).readFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->payload, body);
    EXPECT_EQ(f->message(), "{\"n\":\"\xE0\xA4\xB9\xEF\xBF\xBD\"}");
}

// The fixed 13 bytes of a frame: flag, class ID 0x200001 in big-endian order and a zero receiver
// ID. Callers append length fields in the width the flag announces.
Bytes header(std::uint8_t flag) {
    Bytes h = {flag, 0x00, 0x20, 0x00, 0x01};
    for (int i = 0; i < 8; ++i)
        h.push_back(0);
    return h;
}

// Turns the fixed-size array of the SocketUtil helpers into the vector that concat takes.
template <std::size_t N>
Bytes be(const std::array<std::uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}

TEST(FrameReader, RejectsFramesItCannotBelieve) {
    const std::size_t limit = 64 * 1024;
    const Bytes zeros(limit + 1, 0);
    const Bytes bomb = SocketUtil::compressBytes(zeros);  // small on the wire, over the limit inflated
    const Bytes fine = SocketUtil::compressBytes(payloadOf(500, 4));
    struct Case {
        const char* name;
        Bytes stream;
    };
    // Flag bit 0x80 selects 4-byte lengths, and 0x40 a compressed body with a second length. As
    // signed shorts, 0x80 0x00 is -32768, 0x01 0xF4 is 500 and 0xFF 0xFF is -1. In the case cut
    // short, the compressed length matches the shortened body, so the frame arrives whole and only
    // its zlib stream is incomplete; that makes it an error instead of an end of stream.
    const Case cases[] = {
        {"negative short length", concat({header(0x00), {0x80, 0x00}})},
        {"negative wide length", concat({header(0x80), be(SocketUtil::intToByteArray(-5))})},
        {"declared over the limit", concat({header(0x80), be(SocketUtil::intToByteArray(limit + 1))})},
        {"compressed, declared over the limit",
         concat(
             {header(0xC0), be(SocketUtil::intToByteArray(limit + 1)), be(SocketUtil::intToByteArray(20))})},
        {"negative compressed length", concat({header(0x40), {0x01, 0xF4, 0xFF, 0xFF}})},
        {"compressed over the limit", concat({header(0xC0), be(SocketUtil::intToByteArray(500)),
                                              be(SocketUtil::intToByteArray(limit + 1))})},
        {"inflates over the limit",
         concat({header(0xC0), be(SocketUtil::intToByteArray(100)),
                 be(SocketUtil::intToByteArray(static_cast<std::int32_t>(bomb.size()))), bomb})},
        {"body not zlib", concat({header(0x40), {0x01, 0xF4, 0x00, 0x05}, {'h', 'e', 'l', 'l', 'o'}})},
        {"stream cut short",
         concat({header(0x40),
                 {0x01, 0xF4},
                 be(SocketUtil::shortToByteArray(static_cast<std::int16_t>(fine.size() - 4))),
                 Bytes(fine.begin(), fine.end() - 4)})},
        {"empty compressed body", concat({header(0x40), {0x01, 0xF4, 0x00, 0x00}})},
    };
    for (const Case& c : cases) {
        // The extra 1000 bytes keep the source from running dry right after a bad header, since an
        // early end would give an empty optional in place of the exception.
        SegmentSource source({c.stream, payloadOf(1000, 9)});
        FrameReader reader(source, limit);
        EXPECT_THROW(reader.readFrame(), FrameDecodeError) << c.name;
        EXPECT_LT(source.largestAsk, limit) << c.name << ": nothing sized by an untrusted length";
    }
}

// Without a limit of its own the reader takes what the largest real message needs, with room to
// spare, and refuses a small frame that inflates to megabytes, whatever length it declares.
TEST(FrameReader, TheDefaultBoundTakesRealMessagesAndRefusesBombs) {
    const Bytes big = payloadOf(600 * 1024, 6);
    const Bytes zeros(15u << 20, '0');
    const Bytes bomb = SocketUtil::compressBytes(zeros);
    ASSERT_LT(bomb.size(), 32u * 1024u);
    {
        SegmentSource source({SocketUtil::encodeMessage(Frame(7, 1, "", big))});
        FrameReader reader(source);
        auto frame = reader.readFrame();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->payload, big);
    }
    // The first length is the true inflated size, 15728640. The other two understate it and lie
    // below the 614400 bytes accepted above, so checking the declared length alone could not
    // refuse them.
    const std::int32_t declared[] = {static_cast<std::int32_t>(zeros.size()), 200000, 500};
    for (std::int32_t length : declared) {
        SegmentSource source(
            {concat({header(0xC0), be(SocketUtil::intToByteArray(length)),
                     be(SocketUtil::intToByteArray(static_cast<std::int32_t>(bomb.size()))), bomb})});
        FrameReader reader(source);
        EXPECT_THROW(reader.readFrame(), FrameDecodeError) << "declared " << length;
    }
}

TEST(FrameReader, EndOfStreamInsideAFrameEndsTheReader) {
    const Bytes frame = SocketUtil::encodeMessage(Frame(9, 9, "", payloadOf(3000, 5)));
    // The body is compressed with 2-byte lengths, so the cuts fall before the flag, after it, one
    // byte short of the full receiver ID, halfway through each length and one byte before the end
    // of the body.
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{14},
                             std::size_t{16}, frame.size() - 1}) {
        SegmentSource source({Bytes(frame.begin(), frame.begin() + static_cast<long>(keep))});
        FrameReader reader(source);
        EXPECT_FALSE(reader.readFrame().has_value()) << keep;
    }
}

TEST(Frame, ReceivedTimeDiff) {
    engine::ManualClock clock;
    Frame frame(1, 2, Bytes{});
    EXPECT_EQ(frame.receivedTimeDiff(clock), 0) << "never stamped";
    clock.advance(4.0);
    EXPECT_EQ(frame.receivedTimeDiff(clock), 0);
    frame.setReceivedTime(clock);
    EXPECT_TRUE(frame.receivedTimeSet);
    EXPECT_EQ(frame.receivedTimeDiff(clock), 0);
    clock.advance(0.3);
    EXPECT_EQ(frame.receivedTimeDiff(clock), 300);
    // The stamp was taken at 4.0 s, so the age is now 0.3 + 1.2347 = 1.5347 s, reported as 1534.
    clock.advance(1.2347);
    EXPECT_EQ(frame.receivedTimeDiff(clock), 1534) << "whole milliseconds, truncated";
    clock.jumpWallClock(-3600000);
    EXPECT_EQ(frame.receivedTimeDiff(clock), 1534) << "a clock change does not age a frame";
}

}  // namespace
}  // namespace CommonLibrary
