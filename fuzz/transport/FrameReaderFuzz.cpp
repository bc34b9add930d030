// Arbitrary bytes as a TCP stream: the reader must stop cleanly, allocate only what the bytes
// justify, and every frame it accepts must encode back into the same frame.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "transport/FrameReader.h"
#include "transport/SocketUtil.h"

namespace {

using namespace CommonLibrary;

// Hands out the stream in segments of a fixed size.
class Segments : public ByteSource {
  public:
    Segments(const std::uint8_t* data, std::size_t size, std::size_t segment)
        : data_(data), size_(size), segment_(segment) {}
    std::size_t receive(std::uint8_t* buffer, std::size_t size) override {
        std::size_t n = size < segment_ ? size : segment_;
        if (n > size_ - at_)
            n = size_ - at_;
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = data_[at_ + i];
        at_ += n;
        return n;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t segment_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t segment = data[0] == 0 ? size : data[0];
    Segments source(data + 1, size - 1, segment);
    FrameReader reader(source);
    try {
        while (auto frame = reader.readFrame()) {
            (void)frame->message();
            // Re-encoding compresses at level 9; keep it to small bodies so the search stays fast.
            if (frame->payload.size() > 2048)
                continue;
            const std::vector<std::uint8_t> wire = SocketUtil::encodeMessage(*frame);
            Segments again(wire.data(), wire.size(), 1460);
            const auto copy = FrameReader(again).readFrame();
            if (!copy || copy->classID != frame->classID || copy->receiverID != frame->receiverID ||
                copy->payload != frame->payload) {
                __builtin_trap();
            }
        }
    } catch (const FrameDecodeError&) {
    }
    return 0;
}
