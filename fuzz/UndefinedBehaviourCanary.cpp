#include <climits>
#include <cstddef>
#include <cstdint>

// Not a fuzz target: it proves the fuzz build stops on undefined behaviour. Any non-empty input
// overflows a signed int, and the run must end as it does on a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t size) {
    volatile int sum = INT_MAX;
    sum = sum + static_cast<int>(size);
    return sum == 0 ? 1 : 0;
}
