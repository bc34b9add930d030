#pragma once

#include <string>
#include <string_view>

namespace CommonLibrary {

// Message JSON as it may appear in a log line: the values of secret fields (access and business
// tokens, push registration ids, one-time passwords, phone numbers, purchase tokens and
// signatures) are replaced by "***", and so is the client's own session id wherever it appears.
// Keys are read with their escapes decoded, so "\u0074oken" is a token too. Text that is not
// JSON passes through unchanged. A long text is cut after LOG_BYTES, on a character's boundary,
// and says how long it was. Safe on any thread.
class PayloadMask {
  public:
    static constexpr std::size_t LOG_BYTES = 4096;

    PayloadMask() = delete;
    static std::string mask(std::string_view json);
    // `key` as decoded: one of the known secret names, or a name containing a secret word.
    static bool isSecretKey(std::string_view key);
    // The session id of this run; "" masks none.
    static void setSessionId(std::string sessionId);
};

}  // namespace CommonLibrary
