#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// Sums and products of amounts the server sends. Any int64 may arrive, and signed overflow is
// undefined, so a result that does not fit stops at the nearest end of the range; exactMul
// refuses it instead, for a figure that must be right or not shown. Header-only: the pure models
// use it without linking the engine.
struct AmountMath {
    AmountMath() = delete;

    static constexpr int64_t add(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_add_overflow(a, b, &out))
            return b > 0 ? kMax : kMin;
        return out;
    }
    static constexpr int64_t sub(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_sub_overflow(a, b, &out))
            return b < 0 ? kMax : kMin;
        return out;
    }
    static constexpr int64_t mul(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_mul_overflow(a, b, &out))
            return (a < 0) != (b < 0) ? kMin : kMax;
        return out;
    }
    static constexpr int64_t neg(int64_t a) { return a == kMin ? kMax : -a; }
    static constexpr std::optional<int64_t> exactMul(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_mul_overflow(a, b, &out))
            return std::nullopt;
        return out;
    }

  private:
    static constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
};

}  // namespace engine
