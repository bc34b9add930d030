// Frame encode and decode against bare zlib, message decode against a bare Boost.JSON parse.
// Each pair runs on the same input; the program ends with the ratios (of the medians when run
// with --benchmark_repetitions, which a busy machine wants).

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <boost/json/parse.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/RunTimes.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "transport/FrameReader.h"
#include "transport/SocketUtil.h"

namespace {

using namespace CommonLibrary;
using Bytes = std::vector<std::uint8_t>;

// A store answer with `packs` chip packs: the kind of message that fills a frame.
std::string shopJson(int packs) {
    CommonMessage::PaymentShopResponse shop;
    shop.receiverID = 1203344;
    shop.status = 1;
    // The list has to exist before the loop appends through the arrow, so it is created empty
    // first.
    shop.shopDetails.emplace();
    for (int i = 0; i < packs; ++i) {
        CommonMessage::PaymentShopDetails d;
        d.chipType = 1;
        // Values follow the index, so every run builds the same text while the packs still differ.
        // The LL suffix keeps the product in 64 bits; pack 2 gets 300000 + 74 = 300074 chips.
        d.chips = 100000LL * (i + 1) + i * 37;
        d.price = 49.0f + static_cast<float>(i) * 50.0f;
        d.offerType = i % 3;
        d.offerPrice = 59.99 + i * 61.5;
        d.productId = 3000 + i;
        d.gameId = 1 + i % 3;
        d.paymentSkinType = 1;
        d.discount = (i * 7) % 40;
        // The product is taken before the remainder: pack 1 gives partner_919 and pack 2 gives
        // partner_838.
        d.partnerId = "partner_" + std::to_string(i * 7919 % 1000);
        d.statusPoints = i * 11;
        d.comboPack = i % 4 == 0;
        d.tabId = i % 2;
        shop.shopDetails->emplace_back(d);
    }
    return shop.toJSON();
}

std::string templatesJson(int count) {
    CommonMessage::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    for (int i = 0; i < count; ++i) {
        CommonMessage::TemplateDetailResponse t;
        t.templateID = 1000 + i;
        t.ante = 10 * (i + 1);
        t.minBuyin = 100 * (i + 1);
        t.maxBuyin = 10000 * (i + 1);
        t.fixedLimit = i % 3;
        t.permium = i % 5 == 0;
        t.maxPlayer = i % 2 ? 5 : 2;
        t.smallBlind = 5 * (i + 1);
        // The last entry cycles through 3, 4, 5 and 6, so template 5 carries {1, 2, 4}.
        t.variationList = std::vector<std::int32_t>{1, 2, 3 + i % 4};
        all.getAllTemplate->emplace_back(t);
    }
    return all.toJSON();
}

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The argument is a nominal size that picks 8 or 80 packs; at() throws for any key but 2 and 20.
// Both inputs are built on the first call and live until the program ends, so callers may hold the
// reference.
const Bytes& payload(int kb) {
    static const std::map<int, Bytes> payloads = {{2, bytesOf(shopJson(8))}, {20, bytesOf(shopJson(80))}};
    return payloads.at(kb);
}

// Hands out a byte vector once, from front to back, then returns 0. It keeps a reference, so the
// vector must outlive it.
class OneShotSource : public ByteSource {
  public:
    explicit OneShotSource(const Bytes& bytes) : bytes_(bytes) {}
    std::size_t receive(std::uint8_t* buffer, std::size_t size) override {
        // With 100 bytes and a 64-byte buffer the calls return 64, 36 and then 0.
        const std::size_t n = std::min(size, bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, n, buffer);
        at_ += n;
        return n;
    }

  private:
    const Bytes& bytes_;
    std::size_t at_ = 0;
};

void BM_BareDeflate(benchmark::State& state) {
    const Bytes& in = payload(static_cast<int>(state.range(0)));
    // compressBound covers the worst case, so the output always fits, and one buffer serves all
    // iterations without a timed allocation.
    Bytes out(compressBound(in.size()));
    for (auto _ : state) {
        // zlib reads n as the room available and overwrites it with the compressed length, so it
        // is reset on each pass.
        uLongf n = out.size();
        compress2(out.data(), &n, in.data(), in.size(), Z_BEST_COMPRESSION);
        benchmark::DoNotOptimize(out.data());
    }
    // The label shows the true input size, as the benchmark argument is only nominal.
    state.SetLabel(std::to_string(in.size()) + " B");
}

void BM_FrameEncode(benchmark::State& state) {
    const Frame frame(0x200054, 1203344, "PaymentShopResponse", payload(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(SocketUtil::encodeMessage(frame));
}

void BM_BareInflate(benchmark::State& state) {
    const Bytes& in = payload(static_cast<int>(state.range(0)));
    const Bytes z = SocketUtil::compressBytes(in);
    // The inflated length is known to equal the input's, so this buffer is exactly large enough.
    Bytes out(in.size());
    for (auto _ : state) {
        uLongf n = out.size();
        uncompress(out.data(), &n, z.data(), z.size());
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_FrameDecode(benchmark::State& state) {
    const Bytes wire =
        SocketUtil::encodeMessage(Frame(0x200054, 1203344, "", payload(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        // Reading uses the source up, so each iteration needs a new one that starts at byte 0 of
        // the same encoded frame.
        OneShotSource source(wire);
        FrameReader reader(source);
        benchmark::DoNotOptimize(reader.readFrame());
    }
}

// Both JSON benchmarks read this one text of 300 templates, which keeps their ratio meaningful.
const std::string& templates() {
    static const std::string text = templatesJson(300);
    return text;
}

void BM_BareJsonParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(templates()));
    state.SetLabel(std::to_string(templates().size()) + " B");
}

void BM_MessageDecode(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(JavaWrapper::read<CommonMessage::GetAllTemplateResponse>(templates()));
    }
}

// The argument becomes part of the run name, as in BM_BareDeflate/2, and printRatios looks results
// up by exactly those names.
BENCHMARK(BM_BareDeflate)->Arg(2)->Arg(20);
BENCHMARK(BM_FrameEncode)->Arg(2)->Arg(20);
BENCHMARK(BM_BareInflate)->Arg(2)->Arg(20);
BENCHMARK(BM_FrameDecode)->Arg(2)->Arg(20);
BENCHMARK(BM_BareJsonParse);
BENCHMARK(BM_MessageDecode);

void printRatios(const benchsupport::RunTimes& times) {
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_FrameEncode/2", "BM_BareDeflate/2"}, {"BM_FrameEncode/20", "BM_BareDeflate/20"},
        {"BM_FrameDecode/2", "BM_BareInflate/2"}, {"BM_FrameDecode/20", "BM_BareInflate/20"},
        {"BM_MessageDecode", "BM_BareJsonParse"},
    };
    std::printf("\nratio to the bare library (aim: frames <= 1.2, message decode <= 2.0)\n");
    for (const auto& [ours, bare] : pairs) {
        const double a = times.realTime(ours);
        // A pair lacking a positive time on either side is skipped, which also avoids dividing by
        // zero. The units cancel: 1.2 ms against 1.0 ms prints 1.200.
        const double b = times.realTime(bare);
        if (a <= 0 || b <= 0)
            continue;
        std::printf("  %-20s / %-20s %6.3f\n", ours, bare, a / b);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
