#pragma once

#include <string>
#include <string_view>

namespace CommonLibrary {

// Message JSON as it may appear in a log line: the values of secret fields (access and business
// tokens, push registration ids, one-time passwords, phone numbers, purchase tokens and
// signatures) are replaced by "***". Text that is not JSON passes through unchanged.
class PayloadMask {
  public:
    PayloadMask() = delete;
    static std::string mask(std::string_view json);
    static bool isSecretKey(std::string_view key);
};

}  // namespace CommonLibrary
