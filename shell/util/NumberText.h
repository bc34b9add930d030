#pragma once

#include <cstdint>
#include <string_view>

namespace shell {

// Numbers read from texts that come from devices and servers; text that is not a number reads 0.
class NumberText {
  public:
    // Surrounding spaces are allowed; a value that is not finite reads 0.
    static double toDouble(std::string_view text);
    static int32_t toInt32(std::string_view text);
};

}  // namespace shell
