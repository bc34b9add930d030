// The custom-message configuration as the asset server may send it: any bytes must either read
// as the document or be refused, and the show rule must answer for any version code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "login/notices/CustomMessageDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto details = login::CustomMessageDetails::parse(text);
    if (!details)
        return 0;
    for (int32_t version : {0, 1, 15, 200, -1, INT32_MAX, INT32_MIN})
        (void)details->isDue(version);
    (void)login::CustomMessageDetails::isTrue(details->is_img_msg);
    return 0;
}
