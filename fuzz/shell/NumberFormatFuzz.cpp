// Amounts as the server sends them: any int64 and any length formats without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is cut at fixed places: 8 bytes of number, 4 of length and 1 of flags, so 13 is
    // the least that can be read.
    if (size < 13)
        return 0;
    int64_t number = 0;
    int32_t length = 0;
    std::memcpy(&number, data, sizeof number);
    std::memcpy(&length, data + 8, sizeof length);
    const bool flags = data[12] & 1;
    // The remainder keeps its sign, so length ends between -63 and 63 and negative lengths are
    // tried too.
    length = length % 64;
    const std::string text =
        shell::ConversionUtility::getNormalizedNumber(number, 2, length, flags, data[12] & 2);
    if (number < 0 && text.front() != '-')
        std::abort();
    shell::GamePlayUtils::getZeroTrimmedValue(text);
    // The double reuses the number's eight bytes, so NaN and infinities can occur.
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    shell::ConversionUtility::getLocalizedNumber(value, flags);
    shell::GamePlayUtils::createTimeString(number, flags);
    shell::GamePlayUtils::doesIDFallInPath(number, length);
    shell::ConversionUtility::GCD(number, length);
    return 0;
}
