#pragma once

#include <cstdint>

namespace lobby {

// The parts of a server stake template that the strip's arrows and the pickers read.
struct StakeTemplate {
    int32_t templateID = 0;
    int32_t ante = 0;
    int32_t minBuyin = 0;
    int32_t maxBuyin = 0;
    int32_t maxPlayer = 0;
    int32_t fixedLimit = 0;
};

}  // namespace lobby
